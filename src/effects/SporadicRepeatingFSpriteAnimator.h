#pragma once
// Plays one pass, rests on the last frame for a random pause, rewinds and plays again.
#include "effects/FSpriteAnimator.h"

namespace tavix {

class SporadicRepeatingFSpriteAnimator : public FSpriteAnimator {
  public:
    SporadicRepeatingFSpriteAnimator(std::shared_ptr<const FSpriteAnimation> animation,
                                     float pauseMinSeconds, float pauseMaxSeconds);

    void Update(float seconds) override;

    // Seconds left of the running pause, or exactly -1 while none runs.
    float GetRestartAnimationCountdown() const { return restartAnimationCountdown; }

  private:
    float rand;
    float add;
    float restartAnimationCountdown = -1;
};

}  // namespace tavix
