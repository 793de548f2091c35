#pragma once
// A tower whose turret turns instantly towards its selected target.
#include "towers/BaseTower.h"

namespace tavix {

class AimingTower : public BaseTower {
  public:
    // Points the turret at the selected target; does nothing without one.
    void Aim();

    float GetAimingAngleDegrees() const { return aimingAngleDegrees; }

    // The turret's direction is not saved: a loaded tower points at its target again.
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  protected:
    // The turret's direction: degrees from up, positive towards +x, −180 … 180.
    float aimingAngleDegrees = 0;
};

}  // namespace tavix
