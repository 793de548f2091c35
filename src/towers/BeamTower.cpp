/*
 * Ties the beam to the tower's life: state changes switch its visibility, while Show and Hide
 * attach and detach it.
 */
#include "towers/BeamTower.h"

namespace tavix {

BeamTower::BeamTower(const std::string& beamElement, const std::string& splashElement)
    : beam(beamElement, splashElement) {}

void BeamTower::SetState(int newState) {
    if (newState == state) return;
    BaseTower::SetState(newState);
    beam.SetVisible(newState == STATE_FIRING);
}

void BeamTower::Show() {
    BaseTower::Show();
    beam.AddTo(firingEffectsLayer);
}

void BeamTower::Hide() {
    BaseTower::Hide();
    beam.Remove();
}

void BeamTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    AimingTower::Load(serializer, keyPrefix);
    // Reads the state just loaded, so the base load has to come first.
    beam.SetVisible(state == STATE_FIRING);
}

}  // namespace tavix
