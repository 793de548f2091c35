/*
 * Plays clips by resource path through an Audio, with tweens serving both as delay timers and as
 * volume fades. Each play or loop start first gets its clip from a cache of two parallel lists.
 * Delayed plays and loops are known by id, and tween callbacks look the id up again when they run,
 * because the entry may have been cancelled or moved by then. The callbacks also use the player
 * itself, so they are guarded by a weak token and removed on destruction.
 */
#include "app/SoundPlayer.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/tween/FTween.h"

namespace tavix {

SoundPlayer::SoundPlayer()
    : SoundPlayer(Platform::Current().GetAudio(), Platform::Current().Tweens()) {}

SoundPlayer::SoundPlayer(Audio& audio, FTweenManager& tweens) : _audio(audio), _tweens(tweens) {}

SoundPlayer::~SoundPlayer() {
    // The tween manager is only referenced here and can outlive the player, so timers and fades
    // are taken out of it before the members go.
    for (auto& timer : _timers)
        _tweens.Remove(timer.get());
    for (auto& loop : _loops) {
        if (loop.fade) _tweens.Remove(loop.fade.get());
        _audio.StopLoop(loop.channel);
    }
}

AudioClipId SoundPlayer::GetAudioClip(const std::string& audioClipResourceId) {
    auto it = std::find(_audioClipResourceIdList.begin(), _audioClipResourceIdList.end(),
                        audioClipResourceId);
    // The position found in the path list is also the clip's position in the clip list, so the two
    // must always grow together.
    if (it != _audioClipResourceIdList.end())
        return _audioClipList[static_cast<size_t>(it - _audioClipResourceIdList.begin())];
    AudioClipId clip = _audio.LoadClip(audioClipResourceId);
    if (clip >= 0) {
        _audioClipResourceIdList.push_back(audioClipResourceId);
        _audioClipList.push_back(clip);
    }
    return clip;
}

void SoundPlayer::Play(const std::string& audioClipResourceId, float volume) {
    AudioClipId clip = GetAudioClip(audioClipResourceId);
    if (clip >= 0) _audio.PlayOneShot(clip, _soundEffectVolume * volume);
}

void SoundPlayer::PlayDelayed(const std::string& audioClipResourceId, float delaySeconds,
                              float volume) {
    PlayDelayed(DelayedAudioClip(audioClipResourceId, delaySeconds, volume));
}

void SoundPlayer::PlayDelayed(const DelayedAudioClip& clip) {
    // No delay means no timer: the clip plays within this call and never counts as pending.
    if (clip.GetDelaySeconds() == 0) {
        Play(clip.GetSoundResourceId(), clip.GetVolume());
        return;
    }
    const int id = _delayedAudioClipId++;
    // The tween counts the delay down in this copy, leaving the caller's clip unchanged: a delay
    // of 2 runs from 2 to 0 over 2 seconds.
    auto record = std::make_shared<DelayedAudioClip>(clip);
    _delayedClipTweenIdList.push_back(id);
    _delayedClipList.push_back(record);
    // Held weakly, so cancelling releases the record at once; the getter then gives 0 and the
    // setter does nothing.
    std::weak_ptr<DelayedAudioClip> weakRecord = record;
    std::weak_ptr<int> alive = _alive;
    // The completion callback needs its own tween, which exists only after To returns, so this box
    // is filled afterwards. It holds the tween weakly, or the tween would keep itself alive
    // through its callback.
    auto timer = std::make_shared<std::weak_ptr<FTweenable>>();
    auto tween = _tweens.To(
        clip.GetDelaySeconds(),
        FTweenConfig()
            .Float(
                [weakRecord] {
                    return weakRecord.expired() ? 0.0f : weakRecord.lock()->GetDelaySeconds();
                },
                [weakRecord](float v) {
                    if (auto r = weakRecord.lock()) r->SetDelaySeconds(v);
                },
                0)
            .Id(id)
            .Guard(alive)
            .OnComplete([this, alive, id, timer] {
                // This test has to come before any member is touched.
                if (alive.expired()) return;
                auto t = timer->lock();
                // Done before the lookup below, so that a cancelled play's timer is dropped as
                // well.
                _timers.erase(std::remove(_timers.begin(), _timers.end(), t), _timers.end());
                auto it =
                    std::find(_delayedClipTweenIdList.begin(), _delayedClipTweenIdList.end(), id);
                if (it == _delayedClipTweenIdList.end()) return;  // cancelled
                size_t index = static_cast<size_t>(it - _delayedClipTweenIdList.begin());
                // Keeps the record alive past the erase below, which drops the list's reference.
                std::shared_ptr<DelayedAudioClip> pending = _delayedClipList[index];
                _delayedClipTweenIdList.erase(it);
                _delayedClipList.erase(_delayedClipList.begin() + static_cast<long>(index));
                Play(pending->GetSoundResourceId(), pending->GetVolume());
            }));
    *timer = tween;
    _timers.push_back(tween);
}

void SoundPlayer::CancelAllDelayed() {
    // The timers run on and end silently.
    _delayedClipTweenIdList.clear();
    // Ids and records are cleared together to stay paired by index. Each timer stays in _timers
    // until it ends, finds its id gone and plays nothing.
    _delayedClipList.clear();
}

// The pointer holds only until a loop is added or erased, since the loops sit in a vector.
SoundPlayer::Loop* SoundPlayer::FindLoop(int id) {
    for (auto& loop : _loops) {
        if (loop.id == id) return &loop;
    }
    return nullptr;
}

const SoundPlayer::Loop* SoundPlayer::FindLoop(int id) const {
    for (const auto& loop : _loops) {
        if (loop.id == id) return &loop;
    }
    return nullptr;
}

float SoundPlayer::GetLoopVolume(int id) const {
    const Loop* loop = FindLoop(id);
    return loop ? loop->currentVolume : 0;
}

// The volume is the loop's own factor, kept for later changes of the looped volume; startVolume
// goes to the channel as it is. An id is used up only once the channel has started.
int SoundPlayer::StartLoopAt(const std::string& audioClipResourceId, float volume,
                             float startVolume) {
    AudioClipId clip = GetAudioClip(audioClipResourceId);
    if (clip < 0) return -1;
    AudioLoopId channel = _audio.StartLoop(clip, startVolume);
    if (channel < 0) return -1;
    const int id = _loopedAudioSourceId++;
    _loops.push_back({id, channel, volume, startVolume, nullptr});
    return id;
}

int SoundPlayer::StartLoop(const std::string& audioClipResourceId, float volume) {
    // With a looped volume of 0.5 and a volume of 0.8 the channel starts at 0.4.
    return StartLoopAt(audioClipResourceId, volume, _loopedVolume * volume);
}

int SoundPlayer::StartLoopFade(const std::string& audioClipResourceId, float fadeInDuration,
                               float volume) {
    int id = StartLoopAt(audioClipResourceId, volume, 0);
    if (id < 0) return -1;
    // The loop was added just above, so the lookup finds it.
    FindLoop(id)->fade = FadeLoop(id, 0, _loopedVolume * volume, fadeInDuration, false);
    return id;
}

void SoundPlayer::SetChannelVolume(int id, float volume) {
    if (Loop* loop = FindLoop(id)) {
        loop->currentVolume = volume;
        _audio.SetLoopVolume(loop->channel, volume);
    }
}

// Moves the loop's volume to the end value through GetLoopVolume and SetChannelVolume, both by id,
// so a step for a loop that has gone changes nothing. The caller stores the returned tween in the
// loop.
std::shared_ptr<FTweenable> SoundPlayer::FadeLoop(int id, float from, float to, float duration,
                                                  bool stopWhenDone) {
    std::weak_ptr<int> alive = _alive;
    (void)from;
    FTweenConfig config;
    config
        .Float([this, id] { return GetLoopVolume(id); },
               [this, id](float v) { SetChannelVolume(id, v); }, to)
        .Guard(alive)
        .OnComplete([this, alive, id, stopWhenDone] {
            if (alive.expired()) return;
            // The fade is let go first, so that StopLoop does not stop and remove the tween whose
            // completion is running.
            if (Loop* loop = FindLoop(id)) loop->fade.reset();
            if (stopWhenDone) StopLoop(id);
        });
    return _tweens.To(duration, config);
}

void SoundPlayer::StopLoop(int id) {
    for (auto it = _loops.begin(); it != _loops.end(); ++it) {
        if (it->id != id) continue;
        if (it->fade) {
            // A running fade ends with its loop; an unknown id falls through the search without
            // effect.
            it->fade->Stop();
            _tweens.Remove(it->fade.get());
        }
        _audio.StopLoop(it->channel);
        // Erasing invalidates the iterator, so the search must return here.
        _loops.erase(it);
        return;
    }
}

void SoundPlayer::StopLoopFade(int id, float fadeOutDuration) {
    Loop* loop = FindLoop(id);
    if (!loop) return;
    // Two fades at once would both set this channel's volume, so the earlier one ends first. The
    // new one carries on from the volume reached: a fade-in cut off at 0.3 fades out from 0.3.
    if (loop->fade) {
        loop->fade->Stop();
        _tweens.Remove(loop->fade.get());
    }
    loop->fade = FadeLoop(id, loop->currentVolume, 0, fadeOutDuration, true);
}

void SoundPlayer::StopAllLoops() {
    // StopLoop erases from _loops, so the ids are copied before the first one is stopped.
    std::vector<int> ids;
    for (const auto& loop : _loops)
        ids.push_back(loop.id);
    for (int id : ids)
        StopLoop(id);
}

void SoundPlayer::StopAllLoopsFade(float fadeOutDuration) {
    std::vector<int> ids;
    for (const auto& loop : _loops)
        ids.push_back(loop.id);
    for (int id : ids)
        StopLoopFade(id, fadeOutDuration);
}

// A loop whose fade-out is cancelled goes on running, because only that fade's completion would
// have stopped it.
void SoundPlayer::CancelLoopFadeInsAndFadeOuts() {
    for (auto& loop : _loops) {
        if (!loop.fade) continue;
        loop.fade->Stop();
        _tweens.Remove(loop.fade.get());
        loop.fade.reset();
    }
}

void SoundPlayer::SetLoopedVolume(float volume) {
    _loopedVolume = volume;
    for (auto& loop : _loops) {
        // Worked out from the factor given at the start, not from the current volume, so repeated
        // changes do not add up: a loop started at 0.8 goes to 0.4 at 0.5, and back to 0.8 at 1.
        loop.currentVolume = loop.volume * volume;
        _audio.SetLoopVolume(loop.channel, loop.currentVolume);
    }
}

}  // namespace tavix
