#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/util/Log.h"

namespace tavix {

namespace {

constexpr int ONE_SHOT_GROUP = 1;

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assetRoot) : _resources(std::move(assetRoot)) {
    std::fill(std::begin(_loopOfChannel), std::end(_loopOfChannel), -1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No audio device, playing silent: ") + SDL_GetError());
        return;
    }
    _subsystemStarted = true;
    // SDL's dummy device (headless, or asked for) sleeps a chunk's length between mixes, and
    // closing it waits out that sleep: short chunks there keep the program's end quick.
    const char* driver = SDL_GetCurrentAudioDriver();
    const int chunk = driver && std::string(driver) == "dummy" ? 256 : 1024;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, chunk) != 0) {
        Log::Write(std::string("No audio device, playing silent: ") + Mix_GetError());
        return;
    }
    _open = true;
    Mix_AllocateChannels(LOOP_CHANNELS + ONE_SHOT_CHANNELS);
    // Loops keep the first channels to themselves; one-shots share the rest.
    Mix_ReserveChannels(LOOP_CHANNELS);
    Mix_GroupChannels(LOOP_CHANNELS, LOOP_CHANNELS + ONE_SHOT_CHANNELS - 1, ONE_SHOT_GROUP);
    Mix_MasterVolume(MixVolume(_master));
}

SdlAudio::~SdlAudio() {
    if (_open) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : _chunks) {
            if (c) Mix_FreeChunk(c);
        }
        Mix_CloseAudio();
    }
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipId SdlAudio::LoadClip(const std::string& resourcePath) {
    if (auto it = _clipsByPath.find(resourcePath); it != _clipsByPath.end()) return it->second;
    AudioClipId id = -1;
    auto file = _resources.AudioFile(resourcePath);
    if (!file) {
        // The resolver has said why.
    } else if (!_open) {
        id = static_cast<AudioClipId>(_chunks.size());
        _chunks.push_back(nullptr);
    } else {
        // Read whole first, as every loaded file is: a FIFO or a device in its place would
        // otherwise stop the game mid-play. The mixer copies what it decodes.
        const auto bytes = Resources::ReadFileOf(*file, Resources::MAX_SOUND_BYTES, "sound");
        SDL_RWops* in =
            bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
        Mix_Chunk* chunk = in ? Mix_LoadWAV_RW(in, 0) : nullptr;
        if (chunk) {
            id = static_cast<AudioClipId>(_chunks.size());
            _chunks.push_back(chunk);
        } else if (bytes) {
            Log::Write("Unable to load sound " + file->string() + ": " + Mix_GetError());
        }
        if (in) SDL_RWclose(in);
    }
    _clipsByPath[resourcePath] = id;
    return id;
}

Mix_Chunk* SdlAudio::Chunk(AudioClipId clip) const {
    if (clip < 0 || clip >= static_cast<AudioClipId>(_chunks.size())) return nullptr;
    return _chunks[clip];
}

void SdlAudio::PlayOneShot(AudioClipId clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(ONE_SHOT_GROUP);
    if (channel < 0) {
        channel = Mix_GroupOldest(ONE_SHOT_GROUP);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

AudioLoopId SdlAudio::StartLoop(AudioClipId clip, float volume) {
    if (clip < 0 || clip >= static_cast<AudioClipId>(_chunks.size())) return -1;
    if (!_open) return _nextLoop++;
    for (int ch = 0; ch < LOOP_CHANNELS; ++ch) {
        if (_loopOfChannel[ch] >= 0) continue;
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, _chunks[clip], -1) < 0) {
            Log::Write(std::string("Unable to start a loop: ") + Mix_GetError());
            return -1;
        }
        _loopOfChannel[ch] = _nextLoop;
        return _nextLoop++;
    }
    Log::Write("All " + std::to_string(LOOP_CHANNELS) + " loop channels are busy");
    return -1;
}

int SdlAudio::LoopChannel(AudioLoopId loop) const {
    if (loop < 0) return -1;
    for (int ch = 0; ch < LOOP_CHANNELS; ++ch) {
        if (_loopOfChannel[ch] == loop) return ch;
    }
    return -1;
}

void SdlAudio::SetLoopVolume(AudioLoopId loop, float volume) {
    int ch = LoopChannel(loop);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudio::StopLoop(AudioLoopId loop) {
    int ch = LoopChannel(loop);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _loopOfChannel[ch] = -1;
}

void SdlAudio::SetMasterVolume(float volume) {
    _master = std::clamp(volume, 0.0f, 1.0f);
    if (_open) Mix_MasterVolume(MixVolume(_master));
}

}  // namespace tavix
