/*
 * Turns the vector from the tower to its target into an angle and rotates the turret sprite to it.
 */
#include "towers/AimingTower.h"

#include "board/Vector2Utils.h"
#include "creeps/Creep.h"

namespace tavix {

void AimingTower::Aim() {
    if (!_selectedTarget) return;
    aimingAngleDegrees = Vector2Utils::AngleFromUp(
        Vector2Utils::VectorBetweenPoints(_centrePoint, _selectedTarget->GetCentrePoint()));
    if (turretSprite) turretSprite->SetRotation(aimingAngleDegrees);
}

void AimingTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    // Comes first, because aiming needs the loaded centre point and target.
    BaseTower::Load(serializer, keyPrefix);
    Aim();
}

}  // namespace tavix
