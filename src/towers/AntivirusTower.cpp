/*
 * Cycles through ready, firing and reloading, with the hit dealt at the moment firing begins and
 * the rest of the cycle spent waiting. Update changes state only through SetState, which also
 * swaps the turret picture and plays the shot sound. Load bypasses it and sets the picture by
 * itself.
 */
#include "towers/AntivirusTower.h"

#include "app/GameSounds.h"
#include "creeps/Creep.h"

namespace tavix {

AntivirusTower::AntivirusTower() {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
}

std::string AntivirusTower::TurretElementForState(int forState) const {
    if (forState == STATE_FIRING) return At(TURRET_FIRING_ATLAS_ELEMENTS, _level);
    // The upgrade has already raised the level: show the look of the level before it.
    if (forState == STATE_UPGRADING) return At(TURRET_ATLAS_ELEMENTS, _level - 1);
    return At(TURRET_ATLAS_ELEMENTS, _level);
}

void AntivirusTower::SetState(int newState) {
    if (newState == STATE_FIRING) GameSounds::PlayPop();
    // The state member still holds the old state here, so the picture is chosen from newState.
    turretSprite->SetElementByName(TurretElementForState(newState));
    BaseTower::SetState(newState);
}

void AntivirusTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    AimingTower::Load(serializer, keyPrefix);
    // BaseTower::Load assigns the state without SetState, so the picture has to be matched here,
    // and no shot is heard.
    turretSprite->SetElementByName(TurretElementForState(state));
}

float AntivirusTower::GetCurrentStateProportion() const {
    switch (state) {
        case STATE_RELOADING:
            return ProportionOf(At(RELOAD_TIME, _level));
        default:
            return BaseTower::GetCurrentStateProportion();
    }
}

void AntivirusTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_FIRING:
            if (stateElapsed > FIRING_TIME) SetState(STATE_RELOADING);
            break;
        case STATE_RELOADING:
            if (stateElapsed > At(RELOAD_TIME, _level)) SetState(STATE_READY);
            break;
        case STATE_UPGRADING:
            if (stateElapsed > At(UPGRADE_TIME, _level)) {
                SetState(STATE_READY);
                ShowTurretForLevel();
            }
            break;
        case STATE_SELLING:
            if (stateElapsed > SELL_TIME) SetState(STATE_SOLD);
            break;
        case STATE_SOLD:
            return;
        default:
            break;
    }
    // Tested after the switch, so a reload that ends in this frame can lead to a shot in the same
    // frame. While reloading, the old target is kept and followed; a new one is chosen only when
    // ready.
    if (state == STATE_READY) SelectTarget();
    if (state == STATE_READY || state == STATE_RELOADING) Aim();
    if (state == STATE_READY && _selectedTarget &&
        _selectedTarget->GetState() != Creep::STATE_DEAD) {
        SetState(STATE_FIRING);
        if (_selectedTarget->Hit(At(DAMAGE, _level), 0)) {
            ++kills;
            _selectedTarget = nullptr;
        }
    }
    baseAnimator->Update(seconds);
}

// Shots per second.
float AntivirusTower::GetRateOfFire(int level) const {
    // 1 / (0.05 + 1.15) is about 0.83 shots per second, and 1 / (0.05 + 0.55) about 1.67 at the
    // top level.
    return 1.0f / (FIRING_TIME + At(RELOAD_TIME, level));
}

}  // namespace tavix
