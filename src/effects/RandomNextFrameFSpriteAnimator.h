#pragma once
// Loops forever, but each time a frame's display time runs out the next frame is drawn at
// random from all frames.
#include "effects/FSpriteAnimator.h"

namespace tavix {

class RandomNextFrameFSpriteAnimator : public FSpriteAnimator {
  public:
    explicit RandomNextFrameFSpriteAnimator(std::shared_ptr<const FSpriteAnimation> animation);

    void Update(float seconds) override;
    // Back to the start of its first pass, on a frame drawn at random, as a new one begins.
    void Restart();
};

}  // namespace tavix
