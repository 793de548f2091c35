#include "towers/AdaptiveTower.h"

#include "creeps/Creep.h"
#include "effects/WispManager.h"
#include "platform/util/Random.h"

namespace tavix {

AdaptiveTower::AdaptiveTower() : beam("laser_beam_2", "laser_beam_2_splash") {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
}

std::string AdaptiveTower::TurretElementName(int level) const {
    return At(TURRET_ATLAS_ELEMENTS, level);
}

void AdaptiveTower::SetState(int newState) {
    if (newState == state) return;
    BaseTower::SetState(newState);
    beam.SetVisible(newState == STATE_FIRING);
}

float AdaptiveTower::GetCurrentStateProportion() const {
    switch (state) {
        case STATE_UPGRADING:
            return ProportionOf(At(UPGRADE_TIME, _level));
        case STATE_SELLING:
            return ProportionOf(SELL_TIME);
        default:
            return 1;
    }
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
        if (state == STATE_FIRING && _selectedTarget) {
            beam.Place(_centrePoint, aimingAngleDegrees, _selectedTarget->GetCentrePoint());
        }
    }
    baseAnimator->Update(seconds);
}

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

void AdaptiveTower::Show() {
    BaseTower::Show();
    beam.AddTo(firingEffectsLayer);
}

void AdaptiveTower::Hide() {
    BaseTower::Hide();
    beam.Remove();
}

void AdaptiveTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    AimingTower::Load(serializer, keyPrefix);
    beam.SetVisible(state == STATE_FIRING);
}

float AdaptiveTower::GetRange(int level) const {
    return At(RANGE, level);
}
float AdaptiveTower::GetDamage(int level) const {
    return At(DAMAGE, level);
}
// Damage ticks per second.
float AdaptiveTower::GetRateOfFire(int) const {
    return RATE_OF_FIRE;
}
int AdaptiveTower::GetUpgradeCost() const {
    return UpgradeCostFrom(BUY);
}
std::string AdaptiveTower::GetDescription() const {
    return At(DESCRIPTION, _level);
}
int AdaptiveTower::GetSellValue() const {
    return At(SELL, _level);
}
std::shared_ptr<Tower> AdaptiveTower::Duplicate() const {
    return std::make_shared<AdaptiveTower>();
}

}  // namespace tavix
