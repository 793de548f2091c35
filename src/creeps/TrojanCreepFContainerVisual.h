#pragma once
// The picture of a trojan: a boxy body that stays still under its face.
#include <memory>

#include "creeps/BaseCreepFContainerVisual.h"

namespace tavix {

class TrojanCreepFContainerVisual : public BaseCreepFContainerVisual {
  public:
    // "creep2", one frame of 1 s.
    static const std::shared_ptr<const FSpriteAnimation>& BODY_ANIMATION();

    void CreateBodySprite() override;

  private:
    std::unique_ptr<FSpriteAnimator> _bodyAnimator;
};

}  // namespace tavix
