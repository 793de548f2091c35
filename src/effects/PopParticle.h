#pragma once
// A burst that plays the pop animation once.
#include <memory>

#include "effects/FSpriteAnimatorParticle.h"

namespace tavix {

class PopParticle : public FSpriteAnimatorParticle {
  public:
    // "pop1" to "pop10", 0.05 s each.
    static const std::shared_ptr<const FSpriteAnimation>& POP_ANIMATION();

    PopParticle()
        : FSpriteAnimatorParticle(std::make_unique<FSpriteAnimator>(POP_ANIMATION(), 1)) {}
};

}  // namespace tavix
