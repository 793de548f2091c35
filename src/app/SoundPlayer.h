#pragma once
// Plays the game's audio clips, loaded by resource path on first use and kept: one-shot
// effects, effects after a delay, and loops that can fade in and out.
#include <memory>
#include <string>
#include <vector>

#include "app/DelayedAudioClip.h"
#include "platform/audio/Audio.h"

namespace tavix {

class FTweenable;
class FTweenManager;

class SoundPlayer {
  public:
    // Over the current platform's audio and tweens.
    SoundPlayer();
    SoundPlayer(Audio& audio, FTweenManager& tweens);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the clip once at the effect volume × volume; a clip that cannot be had plays nothing.
    void Play(const std::string& audioClipResourceId, float volume = 1);
    // The clip for a path, loaded and remembered on first use; negative when it cannot be had
    // (and then not remembered, so the next call tries again).
    AudioClipId GetAudioClip(const std::string& audioClipResourceId);

    void PlayDelayed(const DelayedAudioClip& clip);
    void PlayDelayed(const std::string& audioClipResourceId, float delaySeconds, float volume = 1);
    void CancelAllDelayed();

    // The loop's id, or -1 when the clip cannot be had.
    int StartLoop(const std::string& audioClipResourceId, float volume = 1);
    int StartLoopFade(const std::string& audioClipResourceId, float fadeInDuration,
                      float volume = 1);
    void StopLoop(int id);
    void StopLoopFade(int id, float fadeOutDuration);
    void StopAllLoops();
    void StopAllLoopsFade(float fadeOutDuration);
    // Stops every fade where it stands; loops keep the volume reached.
    void CancelLoopFadeInsAndFadeOuts();

    float GetSoundEffectVolume() const { return _soundEffectVolume; }
    void SetSoundEffectVolume(float volume) { _soundEffectVolume = volume; }
    float GetLoopedVolume() const { return _loopedVolume; }
    // Sets every running loop to its start volume × the new value.
    void SetLoopedVolume(float volume);

    size_t LoadedClipCount() const { return _audioClipResourceIdList.size(); }
    size_t PendingDelayedCount() const { return _delayedClipTweenIdList.size(); }
    size_t RunningLoopCount() const { return _loops.size(); }
    bool IsLoopRunning(int id) const { return FindLoop(id) != nullptr; }
    // The volume the loop's channel plays at now; 0 for a loop that is not running.
    float GetLoopVolume(int id) const;

  private:
    struct Loop {
        int id;
        AudioLoopId channel;
        float volume;         // as started
        float currentVolume;  // what the channel plays at now
        std::shared_ptr<FTweenable> fade;
    };
    Loop* FindLoop(int id);
    const Loop* FindLoop(int id) const;
    int StartLoopAt(const std::string& audioClipResourceId, float volume, float startVolume);
    void SetChannelVolume(int id, float volume);
    std::shared_ptr<FTweenable> FadeLoop(int id, float from, float to, float duration,
                                         bool stopWhenDone);

    // Ids shared by every player, only ever counting upwards.
    static inline int _loopedAudioSourceId = 1;
    static inline int _delayedAudioClipId = 1;

    Audio& _audio;
    FTweenManager& _tweens;
    float _soundEffectVolume = 1;
    float _loopedVolume = 1;
    std::vector<std::string> _audioClipResourceIdList;
    std::vector<AudioClipId> _audioClipList;
    std::vector<Loop> _loops;
    std::vector<int> _delayedClipTweenIdList;
    std::vector<std::shared_ptr<DelayedAudioClip>> _delayedClipList;
    std::vector<std::shared_ptr<FTweenable>> _timers;  // running delay timers, ended on destruction
    // Tweens hold this weakly, so none calls back into a player that is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace tavix
