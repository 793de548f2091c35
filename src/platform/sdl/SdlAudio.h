#pragma once
// Audio through SDL2_mixer: clips loaded by resource path and cached, one-shots on a pool of
// channels (the oldest is cut when all are busy), looping channels of their own and a master
// volume. If the device cannot be opened it stays silent after one log line, and clips still
// "load" so that callers behave as with sound.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/storage/Resources.h"

struct Mix_Chunk;

namespace tavix {

class SdlAudio : public Audio {
  public:
    static constexpr int LOOP_CHANNELS = 8;
    static constexpr int ONE_SHOT_CHANNELS = 24;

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

    bool IsOpen() const { return _open; }
    int LoadedClipCount() const { return static_cast<int>(_chunks.size()); }

  private:
    Mix_Chunk* Chunk(AudioClipId clip) const;
    int LoopChannel(AudioLoopId loop) const;

    Resources _resources;
    bool _open = false;
    bool _subsystemStarted = false;
    float _master = 1;
    std::unordered_map<std::string, AudioClipId> _clipsByPath;  // failures cached as -1
    std::vector<Mix_Chunk*> _chunks;                            // by clip id; null when silent
    AudioLoopId _loopOfChannel[LOOP_CHANNELS];
    AudioLoopId _nextLoop = 0;
};

}  // namespace tavix
