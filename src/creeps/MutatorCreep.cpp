/*
 * Sets up the self-healing creep: level-based stats, copies and its morphing picture. The
 * constructor calls SetStats itself, since a base constructor cannot reach a derived override.
 */
#include "creeps/MutatorCreep.h"

#include "creeps/MutatorCreepFContainerVisual.h"

namespace tavix {

MutatorCreep::MutatorCreep(Board* parentBoard, int creepLevel, float lifeMultiplier,
                           float bountyMultiplier)
    : BaseCreep(parentBoard, creepLevel, lifeMultiplier, bountyMultiplier) {
    SetStats();
}

void MutatorCreep::SetStats() {
    SetDefaultLifeAmount(BASE_LIFE);
    maxSpeed = 1;
    armour = 0;
    healRate = 0.005f;
    // Adds a tenth of the base rate per level above 1: level 11 gives 0.005 * 2 = 0.01.
    if (level > 1) healRate = 0.005f * (1 + 0.1f * static_cast<float>(level - 1));
    SetDefaultPowerBounty();
    scale = GetDefaultScale(level);
}

std::shared_ptr<Creep> MutatorCreep::Duplicate() const {
    auto copy =
        std::make_shared<MutatorCreep>(parent, level, maxLifeMultiplier, powerBountyMultiplier);
    // These follow the constructor because its SetStats has just filled in defaults.
    copy->SetMaxLife(maxLife);
    copy->SetScoreBounty(scoreBounty);
    copy->SetPowerBounty(powerBounty);
    copy->SetScale(scale);
    return copy;
}

void MutatorCreep::CreateContainer() {
    InstallVisual(std::make_shared<MutatorCreepFContainerVisual>());
}

}  // namespace tavix
