#pragma once
// Audio through an SDL audio device: clips loaded by resource path and cached, one-shots on a
// pool of channels (the oldest is cut when all are busy), looping channels of their own and a
// master volume, mixed by ClipMixer in the device's callback. If the device cannot be opened
// it stays silent after one log line, and clips still "load" so that callers behave as with
// sound.
#include <SDL_audio.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/sdl/ClipMixer.h"
#include "platform/storage/Resources.h"

namespace tavix {

class SdlAudio : public Audio {
  public:
    static constexpr int LOOP_CHANNELS = 8;
    static constexpr int ONE_SHOT_CHANNELS = 24;
    // What the device is fed: the rate and layout the clips are converted to on loading.
    static constexpr int RATE = 44100;

    explicit SdlAudio(std::filesystem::path assetRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    AudioClipId LoadClip(const std::string& resourcePath) override;
    void PlayOneShot(AudioClipId clip, float volume) override;
    AudioLoopId StartLoop(AudioClipId clip, float volume) override;
    void SetLoopVolume(AudioLoopId loop, float volume) override;
    void StopLoop(AudioLoopId loop) override;
    void SetMasterVolume(float volume) override;
    float GetMasterVolume() const override { return _master; }

    bool IsOpen() const { return _device != 0; }
    int LoadedClipCount() const { return static_cast<int>(_clips.size()); }
    // What a channel does now (loops have channels 0 … LOOP_CHANNELS - 1), the mixer's
    // volumes (0 … ClipMixer::MAX_VOLUME) and the memory the loaded clips' samples take.
    bool ChannelPlaying(int channel) const;
    int ChannelVolume(int channel) const;
    int MixerMasterVolume() const;
    size_t ClipBytes() const;

  private:
    static void SDLCALL MixInto(void* self, Uint8* stream, int bytes);
    // The sound file's samples at RATE, 16-bit, in its own channel count (1 or 2); null, with
    // the reason in the message, when it cannot be read.
    static std::unique_ptr<AudioClip> DecodeClip(const std::string& bytes, std::string& message);
    const AudioClip* Clip(AudioClipId clip) const;
    int LoopChannel(AudioLoopId loop) const;

    Resources _resources;
    SDL_AudioDeviceID _device = 0;
    bool _subsystemStarted = false;
    float _master = 1;
    ClipMixer _mixer{LOOP_CHANNELS + ONE_SHOT_CHANNELS};        // under the device's lock
    std::unordered_map<std::string, AudioClipId> _clipsByPath;  // failures cached as -1
    std::vector<std::unique_ptr<AudioClip>> _clips;             // by clip id; null when silent
    AudioLoopId _loopOfChannel[LOOP_CHANNELS];
    AudioLoopId _nextLoop = 0;
};

}  // namespace tavix
