#pragma once
// A tower that holds a beam on its target while firing: the beam shows only in STATE_FIRING,
// is drawn on the firing effects layer and follows the loaded state.
#include <string>

#include "towers/AimingTower.h"
#include "towers/TowerBeam.h"

namespace tavix {

class BeamTower : public AimingTower {
  public:
    BeamTower(const std::string& beamElement, const std::string& splashElement);

    void SetState(int newState) override;
    void Show() override;
    void Hide() override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    const TowerBeam& GetBeam() const { return beam; }

  protected:
    TowerBeam beam;
};

}  // namespace tavix
