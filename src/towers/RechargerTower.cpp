/*
 * Earns power on a timer instead of shooting. Update moves between reloading and a firing state
 * that lasts a single step, and PayOut credits the bonus when that step ends. The progress of the
 * charge is copied to reloadStateElapsed, because stateElapsed also times upgrades and sales; the
 * copy restores the charge after an upgrade, sets the picture and is saved with the tower.
 */
#include "towers/RechargerTower.h"

#include "app/UIConstants.h"
#include "board/Board.h"
#include "effects/TavixWordParticleManager.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

// Ten frames of 0.18 s and one of 0.2 s make 2 s, the same as RELOAD_TIME, so the picture fills up
// exactly once per charge.
const std::shared_ptr<const FSpriteAnimation>& RechargerTower::TURRET_RECHARING_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        for (int i = 1; i <= 10; ++i) {
            a->AddFrame("turret_gun5_reloading_" + std::to_string(i), 0.18f);
        }
        a->AddFrame("turret_gun5_reloading_11", 0.2f);
        return a;
    }();
    return animation;
}

RechargerTower::RechargerTower() {
    turretSprite = MakeSourceSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
    rechargeAnimator = std::make_unique<FSpriteAnimator>(TURRET_RECHARING_ANIMATION(), 1);
    rechargeSprite = MakeSourceSizedSprite(rechargeAnimator->GetCurrentFrame());
    rechargeAnimator->SetTarget(rechargeSprite);
}

// Only the charge is timed here; the other states, including the one-step firing state, are left
// to the base.
float RechargerTower::GetCurrentStateProportion() const {
    switch (state) {
        case STATE_RELOADING:
            return ProportionOf(At(RELOAD_TIME, _level));
        default:
            return BaseTower::GetCurrentStateProportion();
    }
}

void RechargerTower::SetPosition(int x, int y) {
    BaseTower::SetPosition(x, y);
    rechargeSprite->SetPosition(baseSprite->GetPosition());
}

void RechargerTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_READY:
            // A new recharger starts charging at once.
            SetState(STATE_RELOADING);
            break;
        case STATE_RELOADING:
            // Copied only while charging, so the value stands still during an upgrade.
            reloadStateElapsed = stateElapsed;
            if (stateElapsed > At(RELOAD_TIME, _level)) SetState(STATE_FIRING);
            break;
        case STATE_FIRING:
            // The new charge begins in the same step as the payout, one step after the old one was
            // full.
            SetState(STATE_RELOADING);
            PayOut();
            break;
        case STATE_UPGRADING:
            if (stateElapsed > At(UPGRADE_TIME, _level)) {
                // Returns to charging, not to ready. If 1.2 s had been charged when the upgrade
                // began, 0.8 s remain.
                SetState(STATE_RELOADING);
                ShowTurretForLevel();
                // The interrupted charge goes on where it stopped.
                stateElapsed = reloadStateElapsed;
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
    baseAnimator->Update(seconds);
    if (state == STATE_RELOADING) {
        // The frame is set from the charge time itself rather than advanced step by step, so
        // picture and charge cannot drift apart, even after an upgrade or a load.
        rechargeAnimator->SkipToTime(reloadStateElapsed);
    } else if (state == STATE_FIRING) {
        rechargeAnimator->SkipToEnd();
    } else {
        rechargeAnimator->Update(seconds);
    }
}

// One bonus is used three times: in the floating word, for the player's power and in the kill
// count. At the top level that is "+10" and 10 power.
void RechargerTower::PayOut() {
    const int bonus = At(CASH_BONUS, _level);
    // The words fly over the whole screen, so the board's own offset is added to the tower's.
    const FVector2 board = UIConstants::BOARD_POS;
    // Appended, not "+" + …: GCC 12 takes that for an overlapping copy (-Wrestrict).
    std::string word = "+";
    word += std::to_string(bonus);
    TavixWordParticleManager::INSTANCE()->AddWord(
        board.x + baseSprite->GetX(),
        board.y + baseSprite->GetY() + 0.5f * UIConstants::BOARD_TILE_SIZE, word,
        UIConstants::CONTROL_BUTTON_TITLE_SCALE, FVector2{0, 20}, 2);
    // Without a board nothing is credited, though the word and the count still go ahead.
    if (parent) parent->AddPlayerCashBonus(bonus);
    // For this kind the kill count is the power generated.
    kills += bonus;
}

// The recharge sprite enters the turret layer before the base class adds its own sprites.
void RechargerTower::Show() {
    AddTo(turretLayer, rechargeSprite);
    BaseTower::Show();
}

void RechargerTower::Hide() {
    RemoveFromParent(rechargeSprite);
    BaseTower::Hide();
}

void RechargerTower::Save(Serializer& serializer, const std::string& keyPrefix) {
    BaseTower::Save(serializer, keyPrefix);
    // Saved apart from the base's own values, since during an upgrade the charge time differs from
    // stateElapsed. Load reads it under the same key.
    serializer.SaveFloat(keyPrefix, "rse", reloadStateElapsed);
}

void RechargerTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    BaseTower::Load(serializer, keyPrefix);
    reloadStateElapsed =
        SavedNumbers::LoadFloat(serializer, keyPrefix, "rse", 0, SavedNumbers::MAX_SECONDS, 0);
    // Shows the saved charge at once, without waiting for the next Update.
    rechargeAnimator->SkipToTime(reloadStateElapsed);
}

// Charges per second.
float RechargerTower::GetRateOfFire(int level) const {
    // The single firing step is not counted: 2 s per charge gives 0.5.
    return 1.0f / At(RELOAD_TIME, level);
}

}  // namespace tavix
