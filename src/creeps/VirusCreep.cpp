/*
 * Sets up the plain creep, whose stats come from its level when it is constructed. Duplicate
 * passes on level and multipliers, then the actual life, bounties and scale.
 */
#include "creeps/VirusCreep.h"

#include "creeps/VirusCreepFContainerVisual.h"

namespace tavix {

VirusCreep::VirusCreep(Board* parentBoard, int creepLevel, float lifeMultiplier,
                       float bountyMultiplier)
    : BaseCreep(parentBoard, creepLevel, lifeMultiplier, bountyMultiplier) {
    SetStats();
}

void VirusCreep::SetStats() {
    SetDefaultLifeAmount(BASE_LIFE);
    maxSpeed = 1;
    // One percent of the base speed per level above 1, not compounded: level 11 gives 1.1.
    if (level > 1) maxSpeed = 1 * (1 + 0.01f * static_cast<float>(level - 1));
    armour = 0;
    healRate = 0;
    SetDefaultPowerBounty();
    scale = GetDefaultScale(level);
}

std::shared_ptr<Creep> VirusCreep::Duplicate() const {
    auto copy =
        std::make_shared<VirusCreep>(parent, level, maxLifeMultiplier, powerBountyMultiplier);
    // Overwrites the constructor's defaults, and fills the copy's current life even if this creep
    // is wounded.
    copy->SetMaxLife(maxLife);
    copy->SetScoreBounty(scoreBounty);
    copy->SetPowerBounty(powerBounty);
    copy->SetScale(scale);
    return copy;
}

void VirusCreep::CreateContainer() {
    InstallVisual(std::make_shared<VirusCreepFContainerVisual>());
}

}  // namespace tavix
