/*
 * Runs the beam tower's states from one timer, stateElapsed, which counts towards the end of an
 * upgrade or sale and, while firing, holds the time not yet turned into damage. Update first
 * settles the state and target, then aims, deals the ticks that are due and places the beam.
 */
#include "towers/AdaptiveTower.h"

#include "creeps/Creep.h"
#include "effects/WispManager.h"
#include "platform/util/Random.h"

namespace tavix {

AdaptiveTower::AdaptiveTower() : TowerKind("laser_beam_2", "laser_beam_2_splash") {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
}

void AdaptiveTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_READY:
            if (SelectTarget()) SetState(STATE_FIRING);
            break;
        case STATE_FIRING:
            // Chosen afresh every frame: the beam jumps to an earlier creep that comes in range.
            if (!SelectTarget()) SetState(STATE_READY);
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
    if (state == STATE_FIRING) {
        Aim();
        DamageTicks();
        // A kill in DamageTicks clears the target and returns to ready, so both are checked again
        // before the beam is placed.
        if (state == STATE_FIRING && _selectedTarget) {
            beam.Place(_centrePoint, aimingAngleDegrees, _selectedTarget->GetCentrePoint());
        }
    }
    baseAnimator->Update(seconds);
}

// Starting from zero, a frame of 0.1 s deals three ticks of 0.03 s and leaves 0.01 s for the next
// frame. At the first level a tick does 0.15, which makes 5 damage per second.
void AdaptiveTower::DamageTicks() {
    // The remainder carries over, so damage per second does not depend on the frame rate.
    while (stateElapsed > FIRING_TIME && _selectedTarget) {
        stateElapsed -= FIRING_TIME;
        if (Random::Shared().Range(0, 6) == 0) {
            const FVector2 p = ScreenPointOf(_selectedTarget->GetCentrePoint());
            WispManager::INSTANCE()->AddWisp(p.x, p.y, 0.5f);
        }
        if (_selectedTarget->Hit(At(DAMAGE, _level), 1)) {
            ++kills;
            _selectedTarget = nullptr;
            SetState(STATE_READY);
            return;
        }
    }
}

// Damage ticks per second.
float AdaptiveTower::GetRateOfFire(int) const {
    return RATE_OF_FIRE;
}

}  // namespace tavix
