/*
 * Sets up the slow creep and splits it when it is killed. Hit leaves the damage to the base and
 * acts only on the killing blow, when it builds two half-level children, places them behind and
 * ahead on the same path, and adds them to the board. Their bounties are zero, so the split itself
 * adds no further reward.
 */
#include "creeps/TrojanCreep.h"

#include "board/Board.h"
#include "board/PathFinderPath.h"
#include "creeps/TrojanCreepFContainerVisual.h"
#include "creeps/VirusCreep.h"

namespace tavix {

TrojanCreep::TrojanCreep(Board* parentBoard, int creepLevel, float lifeMultiplier,
                         float bountyMultiplier)
    : BaseCreep(parentBoard, creepLevel, lifeMultiplier, bountyMultiplier) {
    SetStats();
}

void TrojanCreep::SetStats() {
    SetDefaultLifeAmount(BASE_LIFE);
    maxSpeed = 0.75f;
    armour = 0;
    healRate = 0;
    SetDefaultPowerBounty();
    scale = GetDefaultScale(level);
}

std::shared_ptr<Creep> TrojanCreep::Duplicate() const {
    auto copy =
        std::make_shared<TrojanCreep>(parent, level, maxLifeMultiplier, powerBountyMultiplier);
    copy->SetMaxLife(maxLife);
    copy->SetScoreBounty(scoreBounty);
    copy->SetPowerBounty(powerBounty);
    copy->SetScale(scale);
    return copy;
}

void TrojanCreep::CreateContainer() {
    InstallVisual(std::make_shared<TrojanCreepFContainerVisual>());
}

namespace {
// Halfway between the creep and the tile of the given step, or the creep's own spot when the
// step lies outside the path.
FVector2 HalfwayTowardsStep(FVector2 from, const PathFinderPath* path, int step) {
    // With the creep at (4, 3) and the step's tile at (5, 3), the result is (4.5, 3).
    if (!path || step < 0 || step >= path->getLength()) return from;
    FVector2 tile{static_cast<float>(path->getX(step)), static_cast<float>(path->getY(step))};
    return (from + tile) * 0.5f;
}
}  // namespace

bool TrojanCreep::Hit(float damage, float armourPiercingFraction) {
    // The base reports true only for the hit that kills, so a creep splits once.
    if (!BaseCreep::Hit(damage, armourPiercingFraction)) return false;
    // Integer division: level 19 gives two viruses of level 9, level 20 two trojans of level 10,
    // which in turn leave viruses of level 5.
    const int childLevel = level / 2;
    auto makeChild = [&]() -> std::shared_ptr<Creep> {
        if (level >= 20)
            return std::make_shared<TrojanCreep>(parent, childLevel, maxLifeMultiplier,
                                                 powerBountyMultiplier);
        return std::make_shared<VirusCreep>(parent, childLevel, maxLifeMultiplier,
                                            powerBountyMultiplier);
    };
    // Step i - 1 is behind and i + 1 ahead. At either end of the path the child stays at the
    // parent's position, and SetPath clamps the step, so -1 becomes 0.
    const int i = currentPathStepIndex;
    const int length = path ? path->getLength() : 0;

    std::shared_ptr<Creep> first = makeChild();
    FVector2 firstPosition = i >= 1 ? HalfwayTowardsStep(position, path.get(), i - 1) : position;
    first->SetPosition(firstPosition.x, firstPosition.y);
    first->SetPath(path, i - 1);
    first->SetPowerBounty(0);
    first->SetScoreBounty(0);
    first->CreateContainer();
    if (parent) parent->AddCreep(first);

    // Duplicate gives the same kind, level and life but no position, path or picture, so those are
    // set separately below.
    std::shared_ptr<Creep> second = first->Duplicate();
    FVector2 secondPosition =
        i < length - 1 ? HalfwayTowardsStep(position, path.get(), i + 1) : position;
    second->SetPosition(secondPosition.x, secondPosition.y);
    second->SetPath(path, i + 1);
    second->SetPowerBounty(0);
    second->SetScoreBounty(0);
    second->CreateContainer();
    if (parent) parent->AddCreep(second);
    return true;
}

}  // namespace tavix
