/*
 * Ties the worm's speed and armour to the curl cycle that its picture runs. The worm hands its two
 * intervals to the picture, and Update compares the curl flag before and after the base update,
 * scaling the stats only on a change. Save writes the curl phase along with the stats; Load keeps
 * it aside until CreateContainer has a picture to give it to.
 */
#include "creeps/WormCreep.h"

#include "creeps/WormCreepFContainerVisual.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

WormCreep::WormCreep(Board* parentBoard, int creepLevel, float lifeMultiplier,
                     float bountyMultiplier)
    : BaseCreep(parentBoard, creepLevel, lifeMultiplier, bountyMultiplier) {
    SetStats();
}

void WormCreep::SetStats() {
    SetDefaultLifeAmount(BASE_LIFE);
    maxSpeed = BASE_SPEED;
    armour = static_cast<float>(level);
    healRate = 0;
    SetDefaultPowerBounty();
    scale = GetDefaultScale(level);
    // This is the time spent curled, so higher levels stay in the shell longer: 2.5 s at level 10.
    // The time stretched out is the same 5 s at every level.
    turtleInterval = 2 + 0.05f * static_cast<float>(level);
    unturtleInterval = 5;
}

std::shared_ptr<Creep> WormCreep::Duplicate() const {
    auto copy =
        std::make_shared<WormCreep>(parent, level, maxLifeMultiplier, powerBountyMultiplier);
    copy->SetMaxLife(maxLife);
    copy->SetScoreBounty(scoreBounty);
    copy->SetPowerBounty(powerBounty);
    copy->SetScale(scale);
    return copy;
}

WormCreepFContainerVisual* WormCreep::GetWormVisual() const {
    // A cast of a null pointer yields null, so callers need just one check for a missing picture.
    return dynamic_cast<WormCreepFContainerVisual*>(visual.get());
}

bool WormCreep::IsTurtled() const {
    const WormCreepFContainerVisual* worm = GetWormVisual();
    return worm && worm->IsTurtled();
}

void WormCreep::CreateContainer() {
    auto worm = std::make_shared<WormCreepFContainerVisual>();
    InstallVisual(worm);
    worm->SetTurtleInterval(turtleInterval);
    worm->SetUnturtleInterval(unturtleInterval);
    // Restoring comes after InstallVisual because building the body resets the curl state. The
    // flag is cleared so that the stored phase is used once.
    if (_hasStoredCurlState) {
        worm->RestoreCurlState(_storedTurtled, _storedElapsed);
        _hasStoredCurlState = false;
    }
}

void WormCreep::UpdateContainer(float seconds) {
    if (WormCreepFContainerVisual* worm = GetWormVisual()) {
        worm->SetTurtleInterval(turtleInterval);
        worm->SetUnturtleInterval(unturtleInterval);
    }
    BaseCreep::UpdateContainer(seconds);
}

void WormCreep::Update(float seconds) {
    const bool wasTurtled = IsTurtled();
    BaseCreep::Update(seconds);
    const bool turtled = IsTurtled();
    // At level 4, curling takes speed from 1.5 to 0.15 and armour from 4 to 16; uncurling reverses
    // both. The 10 and 0.25 are the inverses of the two curl factors and must change with them.
    if (turtled && !wasTurtled) {
        maxSpeed *= CURLED_SPEED_FACTOR;
        armour *= CURLED_ARMOUR_FACTOR;
    } else if (!turtled && wasTurtled) {
        maxSpeed *= 10;
        armour *= 0.25f;
    }
}

void WormCreep::Save(Serializer& serializer, const std::string& keyPrefix) {
    BaseCreep::Save(serializer, keyPrefix);
    serializer.SaveFloat(keyPrefix, "ti", turtleInterval);
    serializer.SaveFloat(keyPrefix, "uti", unturtleInterval);
    // The speed and armour saved above already carry the curl; without its phase a restored
    // worm would curl again from the start and scale them a second time.
    if (const WormCreepFContainerVisual* worm = GetWormVisual()) {
        serializer.SaveBoolean(keyPrefix, "tt", worm->IsTurtled());
        serializer.SaveFloat(keyPrefix, "te", worm->GetElapsed());
    }
}

void WormCreep::Load(Serializer& serializer, const std::string& keyPrefix) {
    BaseCreep::Load(serializer, keyPrefix);
    using N = SavedNumbers;
    turtleInterval = N::LoadFloat(serializer, keyPrefix, "ti", 0, N::MAX_SECONDS, turtleInterval);
    unturtleInterval =
        N::LoadFloat(serializer, keyPrefix, "uti", 0, N::MAX_SECONDS, unturtleInterval);
    _storedTurtled = serializer.LoadBoolean(keyPrefix, "tt");
    _storedElapsed = N::LoadFloat(serializer, keyPrefix, "te", 0, N::MAX_SECONDS, 0);
    // Load makes no picture, so the phase has to wait here.
    _hasStoredCurlState = true;
}

}  // namespace tavix
