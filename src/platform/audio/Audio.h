#pragma once
// Audio output: one-shot clips at a volume, looping channels and a master volume. Clips are
// named by resource path ("sounds/zap1"). The null implementation plays nothing.
#include <string>

namespace tavix {

// A loaded clip; negative means "none".
using AudioClipId = int;
// A running loop; negative means "none".
using AudioLoopId = int;

class Audio {
  public:
    virtual ~Audio() = default;

    // Loads (or finds in the cache) the clip for a resource path; negative when it cannot be had.
    virtual AudioClipId LoadClip(const std::string& resourcePath) = 0;
    // Plays a clip once at volume 0..1 (times the master volume).
    virtual void PlayOneShot(AudioClipId clip, float volume) = 0;
    // Starts a clip looping at volume 0..1; negative when it could not start.
    virtual AudioLoopId StartLoop(AudioClipId clip, float volume) = 0;
    virtual void SetLoopVolume(AudioLoopId loop, float volume) = 0;
    virtual void StopLoop(AudioLoopId loop) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float GetMasterVolume() const = 0;
};

// Silent audio: clips "load" (so callers behave as with sound) but nothing is heard.
class NullAudio : public Audio {
  public:
    AudioClipId LoadClip(const std::string& resourcePath) override;
    void PlayOneShot(AudioClipId, float) override {}
    AudioLoopId StartLoop(AudioClipId clip, float) override { return clip < 0 ? -1 : _nextLoop++; }
    void SetLoopVolume(AudioLoopId, float) override {}
    void StopLoop(AudioLoopId) override {}
    void SetMasterVolume(float volume) override { _master = volume; }
    float GetMasterVolume() const override { return _master; }

  private:
    int _nextClip = 0;
    int _nextLoop = 0;
    float _master = 1;
};

}  // namespace tavix
