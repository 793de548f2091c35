#pragma once
// A sound effect waiting to be played: its resource path, its volume and the seconds left.
#include <string>

namespace tavix {

class DelayedAudioClip {
  public:
    DelayedAudioClip() = default;
    DelayedAudioClip(std::string soundResourceId, float delaySeconds, float volume = 1)
        : _soundResourceId(std::move(soundResourceId)),
          _volume(volume),
          _delaySeconds(delaySeconds) {}

    const std::string& GetSoundResourceId() const { return _soundResourceId; }
    void SetSoundResourceId(const std::string& id) { _soundResourceId = id; }
    float GetVolume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    float GetDelaySeconds() const { return _delaySeconds; }
    void SetDelaySeconds(float seconds) { _delaySeconds = seconds; }

  private:
    std::string _soundResourceId;
    float _volume = 1;
    float _delaySeconds = 0;
};

}  // namespace tavix
