#pragma once
// The worm's picture, which also runs the worm's curl cycle: it crawls for unturtleInterval
// seconds, curls into its shell for turtleInterval seconds, and uncurls again.
#include <memory>

#include "creeps/BaseCreepFContainerVisual.h"

namespace tavix {

class WormCreepFContainerVisual : public BaseCreepFContainerVisual {
  public:
    // "creep4_1" to "creep4_7", 0.1 s each, and the same backwards.
    static const std::shared_ptr<const FSpriteAnimation>& WORM_TURTLE_ANIMATION();
    static const std::shared_ptr<const FSpriteAnimation>& WORM_UNTURTLE_ANIMATION();

    void CreateBodySprite() override;
    void UpdateAnimations(float seconds) override;

    bool IsTurtled() const { return isTurtled; }
    // Puts a restored worm's picture back at its stored point of the curl cycle: curled or
    // not, and the seconds spent in that phase.
    void RestoreCurlState(bool turtled, float elapsed);
    float GetElapsed() const { return _elapsed; }
    float GetTurtleInterval() const { return turtleInterval; }
    void SetTurtleInterval(float seconds) { turtleInterval = seconds; }
    float GetUnturtleInterval() const { return unturtleInterval; }
    void SetUnturtleInterval(float seconds) { unturtleInterval = seconds; }

  private:
    std::unique_ptr<FSpriteAnimator> turtleAnimator;
    std::unique_ptr<FSpriteAnimator> unturtleAnimator;
    bool isTurtled = false;
    float _elapsed = 0;
    // The worm copies its own intervals in before every update.
    float turtleInterval = 2;
    float unturtleInterval = 5;
};

}  // namespace tavix
