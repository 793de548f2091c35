#pragma once
// Audio through the browser's Web Audio (js/tavix_web.js): clips read from the packed asset
// files by resource path and cached, one-shots on up to 24 voices (the oldest is cut), loops
// and a master volume. Every sound file of the assets is decoded at start, so a clip's first
// use is heard at once. Sound starts with the page's first touch, click or key, as browsers
// allow; until then clips still load and loops keep their ids, so callers behave as with sound.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/audio/Audio.h"
#include "platform/storage/Resources.h"

namespace tavix {

class WebAudio : public Audio {
  public:
    explicit WebAudio(std::filesystem::path assetRoot);

    AudioClipId LoadClip(const std::string& resourcePath) override;
    void PlayOneShot(AudioClipId clip, float volume) override;
    AudioLoopId StartLoop(AudioClipId clip, float volume) override;
    void SetLoopVolume(AudioLoopId loop, float volume) override;
    void StopLoop(AudioLoopId loop) override;
    void SetMasterVolume(float volume) override;
    float GetMasterVolume() const override { return _master; }

    // A hidden page is silent; shown again, its loops carry on.
    void SetPaused(bool paused);
    // Once a frame: loops asked for before sound could start begin once it can.
    void Update();

  private:
    Resources _resources;
    float _master = 1;
    std::unordered_map<std::string, AudioClipId> _clipsByPath;  // failures cached as -1
};

}  // namespace tavix
