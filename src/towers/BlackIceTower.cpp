#include "towers/BlackIceTower.h"

#include "creeps/Creep.h"
#include "effects/WispManager.h"
#include "platform/util/Random.h"

namespace tavix {

BlackIceTower::BlackIceTower() : beam("laser_beam_3", "laser_beam_3_splash") {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
}

std::string BlackIceTower::TurretElementName(int level) const {
    return At(TURRET_ATLAS_ELEMENTS, level);
}

void BlackIceTower::SetState(int newState) {
    if (newState == state) return;
    BaseTower::SetState(newState);
    beam.SetVisible(newState == STATE_FIRING);
}

float BlackIceTower::GetCurrentStateProportion() const {
    switch (state) {
        case STATE_UPGRADING:
            return ProportionOf(At(UPGRADE_TIME, _level));
        case STATE_SELLING:
            return ProportionOf(SELL_TIME);
        default:
            return 1;
    }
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
        if (!SelectTarget()) SetState(STATE_READY);
    }
    if (state != STATE_FIRING) {
        baseAnimator->Update(seconds);
        return;
    }
    Aim();
    // The remainder carries over, even past a kill, so the beam ticks on without a pause.
    while (TargetAlive() && stateElapsed > FIRING_TIME) {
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
    if (TargetAlive()) {
        beam.Place(_centrePoint, aimingAngleDegrees, _selectedTarget->GetCentrePoint());
    }
    baseAnimator->Update(seconds);
}

void BlackIceTower::Show() {
    BaseTower::Show();
    beam.AddTo(firingEffectsLayer);
}

void BlackIceTower::Hide() {
    BaseTower::Hide();
    beam.Remove();
}

void BlackIceTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    AimingTower::Load(serializer, keyPrefix);
    beam.SetVisible(state == STATE_FIRING);
}

float BlackIceTower::GetRange(int level) const {
    return At(RANGE, level);
}
float BlackIceTower::GetDamage(int level) const {
    return At(DAMAGE, level);
}
// Damage ticks per second.
float BlackIceTower::GetRateOfFire(int) const {
    return 1 / FIRING_TIME;
}
int BlackIceTower::GetUpgradeCost() const {
    return UpgradeCostFrom(BUY);
}
std::string BlackIceTower::GetDescription() const {
    return At(DESCRIPTION, _level);
}
std::shared_ptr<Tower> BlackIceTower::Duplicate() const {
    return std::make_shared<BlackIceTower>();
}

}  // namespace tavix
