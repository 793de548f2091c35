/*
 * Runs the worm's curl cycle and shows it on the body. One sprite is the target of a curling and
 * an uncurling animator; UpdateAnimations swaps them when the time in the current state exceeds
 * its interval. The flag flips as the animation starts, so anything reading IsTurtled sees the new
 * state before the 0.7 s movement has finished.
 */
#include "creeps/WormCreepFContainerVisual.h"

#include <string>

namespace tavix {

const std::shared_ptr<const FSpriteAnimation>& WormCreepFContainerVisual::WORM_TURTLE_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto curl = std::make_shared<FSpriteAnimation>();
        for (int i = 1; i <= 7; ++i)
            curl->AddFrame("creep4_" + std::to_string(i), 0.1f);
        return curl;
    }();
    return animation;
}

const std::shared_ptr<const FSpriteAnimation>&
WormCreepFContainerVisual::WORM_UNTURTLE_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto uncurl = std::make_shared<FSpriteAnimation>();
        // The curl frames in reverse, so each movement starts on the frame where the other ends.
        for (int i = 7; i >= 1; --i)
            uncurl->AddFrame("creep4_" + std::to_string(i), 0.1f);
        return uncurl;
    }();
    return animation;
}

void WormCreepFContainerVisual::CreateBodySprite() {
    turtleAnimator = std::make_unique<FSpriteAnimator>(WORM_TURTLE_ANIMATION(), 1);
    unturtleAnimator = std::make_unique<FSpriteAnimator>(WORM_UNTURTLE_ANIMATION(), 1);
    isTurtled = false;
    _elapsed = 0;
    // Start stretched out: the uncurl animation already played to its end.
    bodyAnimator = unturtleAnimator.get();
    bodyAnimator->SkipToEnd();
    bodySprite = MakeAnimatedSprite(*unturtleAnimator);
    // The sprite was made with the uncurling animator, so the curling one must be aimed at it
    // separately.
    turtleAnimator->SetTarget(bodySprite);
}

void WormCreepFContainerVisual::UpdateAnimations(float seconds) {
    if (faceAnimator) faceAnimator->Update(seconds);
    _elapsed += seconds;
    if (bodyAnimator) {
        // The comparison is strict: with a 5 s interval and steps of 0.5 s, the tenth update
        // reaches 5 and changes nothing, and the eleventh starts the curl.
        if (isTurtled && _elapsed > turtleInterval) {
            isTurtled = false;
            _elapsed = 0;
            bodyAnimator = unturtleAnimator.get();
            bodyAnimator->Rewind();
        } else if (!isTurtled && _elapsed > unturtleInterval) {
            isTurtled = true;
            _elapsed = 0;
            bodyAnimator = turtleAnimator.get();
            bodyAnimator->Rewind();
        }
        bodyAnimator->Update(seconds);
    }
}

void WormCreepFContainerVisual::RestoreCurlState(bool turtled, float elapsed) {
    isTurtled = turtled;
    _elapsed = elapsed;
    if (!turtleAnimator || !unturtleAnimator) return;
    bodyAnimator = turtled ? turtleAnimator.get() : unturtleAnimator.get();
    // Replaying from the start by the stored time brings the body to the matching point of its
    // movement.
    bodyAnimator->Rewind();
    bodyAnimator->Update(elapsed);
}

}  // namespace tavix
