/*
 * Runs a continuous beam that deals its damage in fixed ticks. Update first settles the timed
 * states, then moves between ready and firing by whether SelectTarget finds a creep. Only while
 * firing does it aim, spend the elapsed time on ticks and place the beam, so the state timer
 * doubles as the store of unspent tick time.
 */
#include "towers/BlackIceTower.h"

#include "creeps/Creep.h"
#include "effects/WispManager.h"
#include "platform/util/Random.h"

namespace tavix {

BlackIceTower::BlackIceTower() : TowerKind("laser_beam_3", "laser_beam_3_splash") {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
}

bool BlackIceTower::TargetAlive() const {
    return _selectedTarget && _selectedTarget->GetState() != Creep::STATE_DEAD;
}

void BlackIceTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_SOLD:
            return;
        case STATE_UPGRADING:
            if (stateElapsed > At(UPGRADE_TIME, _level)) {
                SetState(STATE_READY);
                ShowTurretForLevel();
                _selectedTarget = nullptr;
            }
            break;
        case STATE_SELLING:
            if (stateElapsed > SELL_TIME) SetState(STATE_SOLD);
            break;
        default:
            break;
    }
    if (state == STATE_READY) {
        if (!TargetAlive() && SelectTarget()) SetState(STATE_FIRING);
    } else if (state == STATE_FIRING) {
        // A kill leaves the state at firing, so the next call looks for another creep here and
        // goes idle only if there is none.
        if (!SelectTarget()) SetState(STATE_READY);
    }
    if (state != STATE_FIRING) {
        baseAnimator->Update(seconds);
        return;
    }
    Aim();
    // The remainder carries over, even past a kill, so the beam ticks on without a pause.
    while (TargetAlive() && stateElapsed > FIRING_TIME) {
        // With 0.07 s stored, two ticks run and 0.01 s is kept.
        stateElapsed -= FIRING_TIME;
        if (Random::Shared().Range(0, 6) == 0) {
            const FVector2 p = ScreenPointOf(_selectedTarget->GetCentrePoint());
            WispManager::INSTANCE()->AddWisp(p.x, p.y, 0.5f);
        }
        if (_selectedTarget->Hit(At(DAMAGE, _level), 1)) {
            ++kills;
            _selectedTarget = nullptr;
            break;
        }
    }
    // The loop may have cleared the target.
    if (TargetAlive()) {
        beam.Place(_centrePoint, aimingAngleDegrees, _selectedTarget->GetCentrePoint());
    }
    baseAnimator->Update(seconds);
}

// Damage ticks per second.
float BlackIceTower::GetRateOfFire(int) const {
    return 1 / FIRING_TIME;
}

}  // namespace tavix
