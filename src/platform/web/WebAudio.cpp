/*
 * Passes sound requests to the page's script by integer id, with every volume clamped to 0 to 1
 * first. A negative id stands for a clip or loop that does not exist: loading and starting can
 * return one, and the calls that take an id ignore it, so callers need not check whether a sound
 * loaded.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>

#include "platform/util/Log.h"

extern "C" {
int tavix_audio_load(const char* path);
void tavix_audio_preload(const char* directory);
void tavix_audio_play(int clip, float volume);
int tavix_audio_loop_start(int clip, float volume);
void tavix_audio_loop_volume(int loop, float volume);
void tavix_audio_loop_stop(int loop);
void tavix_audio_update();
void tavix_audio_master(float volume);
void tavix_audio_pause(int paused);
}

namespace tavix {

WebAudio::WebAudio(std::filesystem::path assetRoot) : _resources(assetRoot) {
    tavix_audio_preload(assetRoot.string().c_str());
}

AudioClipId WebAudio::LoadClip(const std::string& resourcePath) {
    if (auto it = _clipsByPath.find(resourcePath); it != _clipsByPath.end()) return it->second;
    AudioClipId id = -1;
    if (auto file = _resources.AudioFile(resourcePath)) {
        id = tavix_audio_load(file->string().c_str());
        if (id < 0) Log::Write("Unable to load sound " + file->string());
    }
    // Failures are stored too, so a missing sound is looked up once and a failed load is logged
    // once per path.
    _clipsByPath[resourcePath] = id;
    return id;
}

void WebAudio::PlayOneShot(AudioClipId clip, float volume) {
    if (clip >= 0) tavix_audio_play(clip, std::clamp(volume, 0.0f, 1.0f));
}

AudioLoopId WebAudio::StartLoop(AudioClipId clip, float volume) {
    if (clip < 0) return -1;
    return tavix_audio_loop_start(clip, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::SetLoopVolume(AudioLoopId loop, float volume) {
    if (loop >= 0) tavix_audio_loop_volume(loop, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::StopLoop(AudioLoopId loop) {
    if (loop >= 0) tavix_audio_loop_stop(loop);
}

void WebAudio::SetMasterVolume(float volume) {
    // GetMasterVolume reports this clamped value: after a call with 1.5 it returns 1.
    _master = std::clamp(volume, 0.0f, 1.0f);
    tavix_audio_master(_master);
}

void WebAudio::SetPaused(bool paused) {
    tavix_audio_pause(paused ? 1 : 0);
}

void WebAudio::Update() {
    tavix_audio_update();
}

}  // namespace tavix
