#pragma once
// A still image behind the animator interface: updates neither advance time nor touch the sprite.
#include "effects/FSpriteAnimator.h"

namespace tavix {

class OneFrameFSpriteAnimator : public FSpriteAnimator {
  public:
    explicit OneFrameFSpriteAnimator(std::shared_ptr<const FSpriteAnimation> animation)
        : FSpriteAnimator(std::move(animation), LOOP_FOREVER) {}

    void Update(float) override {}
};

}  // namespace tavix
