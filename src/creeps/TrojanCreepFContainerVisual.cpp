/*
 * Gives the trojan its still body, using one single-frame animation shared by all trojan pictures
 * and an animator for each.
 */
#include "creeps/TrojanCreepFContainerVisual.h"

#include "effects/OneFrameFSpriteAnimator.h"

namespace tavix {

const std::shared_ptr<const FSpriteAnimation>& TrojanCreepFContainerVisual::BODY_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto body = std::make_shared<FSpriteAnimation>();
        body->AddFrame("creep2", 1);
        return body;
    }();
    return animation;
}

void TrojanCreepFContainerVisual::CreateBodySprite() {
    _bodyAnimator = std::make_unique<OneFrameFSpriteAnimator>(BODY_ANIMATION());
    // The base holds a plain pointer; _bodyAnimator owns the animator and keeps it alive.
    bodyAnimator = _bodyAnimator.get();
    bodySprite = MakeAnimatedSprite(*_bodyAnimator);
}

}  // namespace tavix
