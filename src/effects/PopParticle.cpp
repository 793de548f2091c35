/*
 * Builds the ten-frame pop animation on the first call and hands the same shared, read-only
 * instance to each PopParticle made afterwards.
 */
#include "effects/PopParticle.h"

#include <string>

namespace tavix {

const std::shared_ptr<const FSpriteAnimation>& PopParticle::POP_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto pop = std::make_shared<FSpriteAnimation>();
        for (int i = 1; i <= 10; ++i)
            pop->AddFrame("pop" + std::to_string(i), 0.05f);
        return pop;
    }();
    return animation;
}

}  // namespace tavix
