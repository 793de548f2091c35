#include "effects/SporadicRepeatingFSpriteAnimator.h"

#include "platform/util/Random.h"

namespace tavix {

SporadicRepeatingFSpriteAnimator::SporadicRepeatingFSpriteAnimator(
    std::shared_ptr<const FSpriteAnimation> animation, float pauseMinSeconds, float pauseMaxSeconds)
    : FSpriteAnimator(std::move(animation), 1),
      rand(pauseMaxSeconds - pauseMinSeconds),
      add(pauseMinSeconds) {}

void SporadicRepeatingFSpriteAnimator::Update(float seconds) {
    if (!IsFinished()) {
        FSpriteAnimator::Update(seconds);
        return;
    }
    if (restartAnimationCountdown == -1) {
        // The pause is drawn when the pass is first seen to be over; this call's time does
        // not count against it.
        restartAnimationCountdown = Random::Shared().Range(0.0f, rand) + add;
        return;
    }
    restartAnimationCountdown -= seconds;
    if (restartAnimationCountdown < 0) {
        Rewind();
        restartAnimationCountdown = -1;
    }
}

}  // namespace tavix
