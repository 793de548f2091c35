/*
 * Builds the bar's widgets once and then reuses them, changing text, colour, picture and
 * visibility to match the selected tower. SetSelectedTower picks the sell or detonate look and
 * resets the remembered level, then HandleUpdate polls the tower and copies its level, state and
 * progress into the widgets. The tower actions do not touch the widgets: they check the tower's
 * state, ask it to sell, fire or upgrade, and leave the next HandleUpdate to show the result.
 * While no tower is selected, updates and tower actions return at once.
 */
#include "screens/SelectedTowerControlBarContainer.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "persistence/PlayerGameData.h"
#include "screens/GameInProgressScreen.h"
#include "towers/BaseTower.h"
#include "towers/Tower.h"
#include "widgets/ChangeElementButton.h"
#include "widgets/KeyCap.h"
#include "widgets/ProgressBarFContainer.h"

namespace tavix {

namespace {

using UI = UIConstants;

// The anchor decides which way the text grows from x: 0 starts it there, 0.5 centres it and 1 ends
// it there, so a label whose text changes keeps that point in place.
std::shared_ptr<FLabel> MakeLabel(FContainer& parent, const std::string& text, float x, float y,
                                  float anchorX, bool visible) {
    auto label = std::make_shared<FLabel>(UI::STYLE().fontNameNormal, text);
    label->SetPosition(x, y);
    label->SetScale(UI::CONTROL_BUTTON_LABEL_SCALE);
    label->SetAnchorX(anchorX);
    label->SetVisible(visible);
    parent.AddChild(label);
    return label;
}

std::shared_ptr<FSprite> MakeSprite(FContainer& parent, const std::string& element, float x,
                                    float y, float scale, bool visible) {
    auto sprite = std::make_shared<FSprite>(element);
    sprite->SetPosition(x, y);
    sprite->SetScale(scale);
    sprite->SetVisible(visible);
    parent.AddChild(sprite);
    return sprite;
}

std::shared_ptr<Button> MakeButton(FContainer& parent, const std::string& up,
                                   const std::string& down, float x) {
    auto button = std::make_shared<ChangeElementButton>(up, down);
    button->SetPosition(x, 0);
    button->SetScale(UI::CONTROL_BAR_HEIGHT / 72);
    parent.AddChild(button);
    return button;
}

int PlayerPower() {
    return TavixBehaviour::INSTANCE->playerGameData->power;
}

}  // namespace

// Places everything in multiples of the button width around x = 0: cancel is centred at -1.5 and
// sell at -0.5 widths, while upgrade is centred at 1 with its key cap near 2, so it takes the
// stretch from 0 to 2. Labels and icons that depend on the tower start hidden until
// SetSelectedTower and HandleUpdate show them.
SelectedTowerControlBarContainer::SelectedTowerControlBarContainer(GameInProgressScreen& parent_)
    : parent(parent_) {
    const float bw = UI::CONTROL_BAR_BUTTON_WIDTH;
    const float iconScale = 0.5f * UI::CONTROL_BAR_HEIGHT / 100;
    SetRows(Halves());
    cancelButton = MakeButton(*this, "control_button", "control_button_active", -1.5f * bw);
    cancelButton->SignalRelease.Connect(
        [this](Button&) { parent.SetState(GameState::CHOOSING_TOWER); });
    // The cancel icon and label never change, so no member keeps them.
    MakeSprite(*this, "back_icon", -1.5f * bw, 5, iconScale, true);
    MakeLabel(*this, "CANCEL", -1.5f * bw, -22.5f, 0.5f, true);

    sellButton = MakeButton(*this, "control_button", "control_button_active", -0.5f * bw);
    // The tower's kind is looked up at the press, not when the handler is connected, so one button
    // serves both kinds.
    sellButton->SignalRelease.Connect([this](Button&) {
        if (!selectedTower) return;
        if (selectedTower->IsDetonatingType()) {
            DetonateSelectedTower();
        } else {
            SellSelectedTower();
        }
    });
    sellDetonateIconSprite =
        MakeSprite(*this, "shoppingcart_icon", -0.5f * bw, 5, iconScale, false);
    detonateLabel = MakeLabel(*this, "DETONATE", -0.5f * bw, -22.5f, 0.5f, false);
    // The label ends 1 left of the button's centre and the amount starts 11 right of it. The power
    // icon has its right edge at the same 11, so it sits in the gap whatever the length of the
    // amount.
    sellLabel = MakeLabel(*this, "SELL", -0.5f * bw - 1, -22.5f, 1, false);
    sellAmountLabel = MakeLabel(*this, "0", -0.5f * bw + 11, -22.5f, 0, false);
    sellPowerIconSprite = MakeSprite(*this, "power", -0.5f * bw + 11, -21, 0.1f, false);
    sellPowerIconSprite->SetAnchorX(1);

    upgradeButton = MakeButton(*this, "control_button_2", "control_button_2_active", bw);
    upgradeButton->SignalRelease.Connect([this](Button&) { UpgradeSelectedTower(); });
    upgradeIcon = MakeSprite(*this, "upgrade_icon", 2 * bw - 5, 5, iconScale, false);
    upgradeIcon->SetAnchorX(1);
    descriptionLabel = MakeLabel(*this, "N/A", 5, 29, 0, false);
    descriptionLabel->SetAnchorY(1);
    upgradeLabel = MakeLabel(*this, "UPGRADE", bw - 1, -22.5f, 1, false);
    upgradeAmountLabel = MakeLabel(*this, "0", bw + 11, -22.5f, 0, false);
    upgradePowerIconSprite = MakeSprite(*this, "power", bw + 11, -21, 0.1f, false);
    upgradePowerIconSprite->SetAnchorX(1);
    // The keys of the three buttons, in their top right-hand corners.
    constexpr float KEY_CAP_Y = 27.5f;
    // Each x is a button's right edge less a small inset: for cancel, -1.5 + 0.5 gives -1 button
    // width, less 13; for sell the two terms cancel out to 0, less 10.
    KeyCap::Add(*this, "ESC", {-1.5f * bw + 0.5f * bw - 13, KEY_CAP_Y});
    sellKeyCap = KeyCap::Add(*this, "S", {-0.5f * bw + 0.5f * bw - 10, KEY_CAP_Y});
    KeyCap::Add(*this, "U", {2 * bw - 10, KEY_CAP_Y});
    // These four share one spot on the upgrade button with the price texts, so HandleUpdate must
    // keep at most one of them visible.
    upgradingLabel = MakeLabel(*this, "UPGRADING...", bw, -22.5f, 0.5f, false);
    maxLevelLabel = MakeLabel(*this, "MAX. LEVEL", bw, -22.5f, 0.5f, false);
    detonatingLabel = MakeLabel(*this, "DETONATING...", bw, -22.5f, 0.5f, false);
    sellingLabel = MakeLabel(*this, "SELLING...", bw, -22.5f, 0.5f, false);
    progressBarContainer = std::make_shared<ProgressBarFContainer>("progress_bar_", 16);
    progressBarContainer->SetPosition(bw, 0);
    progressBarContainer->SetScale(0.5f);
    progressBarContainer->SetVisible(false);
    AddChild(progressBarContainer);
}

// Sets the parts that depend on the tower's kind, which HandleUpdate does not look at again. A
// null tower clears the selection and leaves the widgets as they were.
void SelectedTowerControlBarContainer::SetSelectedTower(std::shared_ptr<Tower> tower) {
    selectedTower = std::move(tower);
    if (!selectedTower) return;
    sellDetonateIconSprite->SetVisible(true);
    if (selectedTower->IsDetonatingType()) {
        sellDetonateIconSprite->SetElementByName("detonate_icon");
        detonateLabel->SetVisible(true);
        if (sellKeyCap) {
            KeyCap::SetKey(*sellKeyCap, "D");
            sellKeyCap->SetVisible(true);
        }
        sellLabel->SetVisible(false);
        sellAmountLabel->SetVisible(false);
        sellPowerIconSprite->SetVisible(false);
    } else {
        // An unsellable tower still shows an icon, in its not-allowed form, without label, price
        // or key. SellSelectedTower makes the same test, so a press then does nothing.
        const bool sellable = selectedTower->IsPlayerSellable();
        sellDetonateIconSprite->SetElementByName(sellable ? "shoppingcart_icon"
                                                          : "shoppingcart_icon_not_allowed");
        sellLabel->SetVisible(sellable);
        if (sellKeyCap) {
            KeyCap::SetKey(*sellKeyCap, "S");
            sellKeyCap->SetVisible(sellable);
        }
        sellAmountLabel->SetVisible(sellable);
        sellPowerIconSprite->SetVisible(sellable);
        detonateLabel->SetVisible(false);
    }
    // No level equals -1, so the HandleUpdate below writes all the texts even when the new tower
    // has the same level as the last one. Clearing wasUpgrading keeps an unfinished upgrade of the
    // previous tower from counting as one that ended on this tower.
    selectedTowerLevel = -1;
    wasUpgrading = false;
    HandleUpdate();
}

void SelectedTowerControlBarContainer::HandleUpdate() {
    if (!selectedTower) return;
    Tower& tower = *selectedTower;
    // Power changes without the level changing, so the colour is decided on every call: with a
    // cost of 10, a power of 9 gives red and 10 gives white, the same limit as in
    // UpgradeSelectedTower.
    upgradeAmountLabel->SetColor(PlayerPower() < tower.GetUpgradeCost() ? FColor(1, 0, 0, 1)
                                                                        : FColor(1, 1, 1, 1));
    // BaseTower::Upgrade raises the level when an upgrade starts, so the new texts are written
    // then and not when it ends.
    if (tower.GetLevel() != selectedTowerLevel) {
        descriptionLabel->SetText(tower.GetDescription());
        sellAmountLabel->SetText(std::to_string(tower.GetSellValue()));
        upgradeAmountLabel->SetText(std::to_string(tower.GetUpgradeCost()));
        selectedTowerLevel = tower.GetLevel();
    }
    // Kept as a copy: the sold case hands control to the parent screen, and the lines after the
    // switch then need only this number, not the tower.
    const int state = tower.GetState();
    switch (state) {
        case Tower::STATE_UPGRADING:
        case Tower::STATE_SELLING:
            upgradingLabel->SetVisible(state == Tower::STATE_UPGRADING);
            sellingLabel->SetVisible(state == Tower::STATE_SELLING);
            progressBarContainer->SetVisible(true);
            progressBarContainer->SetProportion(tower.GetCurrentStateProportion());
            // The casts give labels and sprites one common type, which the braced list needs.
            // Whatever the default case can show must be hidden here, or it would overlap the
            // progress display.
            for (FNode* node :
                 {static_cast<FNode*>(descriptionLabel.get()),
                  static_cast<FNode*>(upgradeIcon.get()), static_cast<FNode*>(upgradeLabel.get()),
                  static_cast<FNode*>(upgradeAmountLabel.get()),
                  static_cast<FNode*>(upgradePowerIconSprite.get()),
                  static_cast<FNode*>(detonatingLabel.get()),
                  static_cast<FNode*>(maxLevelLabel.get())}) {
                node->SetVisible(false);
            }
            break;
        case Tower::STATE_SOLD:
            // A finished sale leaves the bar the same way as the cancel button does.
            parent.SetState(GameState::CHOOSING_TOWER);
            break;
        // States such as ready, firing and reloading land here. At the top level the price row
        // gives way to the maximum level text, as no further upgrade is possible.
        default: {
            const bool atMax = tower.GetLevel() >= BaseTower::MAX_LEVEL;
            descriptionLabel->SetVisible(true);
            upgradeIcon->SetVisible(true);
            upgradeLabel->SetVisible(!atMax);
            upgradeAmountLabel->SetVisible(!atMax);
            upgradePowerIconSprite->SetVisible(!atMax);
            maxLevelLabel->SetVisible(atMax);
            upgradingLabel->SetVisible(false);
            detonatingLabel->SetVisible(false);
            sellingLabel->SetVisible(false);
            progressBarContainer->SetVisible(false);
            break;
        }
    }
    // True once, on the first call after the upgrade ends. wasUpgrading is renewed only
    // afterwards, because this test needs the value from the previous call.
    if (wasUpgrading && state != Tower::STATE_UPGRADING) parent.UpdateSelectedTowerSprites();
    wasUpgrading = state == Tower::STATE_UPGRADING;
}

// Only starts the sale: the tower counts down in its own Update and reaches the sold state there.
// A firing or reloading tower may be sold, but not one being upgraded.
void SelectedTowerControlBarContainer::SellSelectedTower() {
    if (!selectedTower || !selectedTower->IsPlayerSellable()) return;
    const int state = selectedTower->GetState();
    if (state == Tower::STATE_SELLING || state == Tower::STATE_SOLD ||
        state == Tower::STATE_UPGRADING) {
        return;
    }
    selectedTower->SetState(Tower::STATE_SELLING);
}

// Firing is what sets off a tower of this kind, and only from ready, so a second press while it
// fires changes nothing.
void SelectedTowerControlBarContainer::DetonateSelectedTower() {
    if (!selectedTower || !selectedTower->IsDetonatingType()) return;
    if (selectedTower->GetState() != Tower::STATE_READY) return;
    selectedTower->SetState(Tower::STATE_FIRING);
}

void SelectedTowerControlBarContainer::UpgradeSelectedTower() {
    if (!selectedTower) return;
    Tower& tower = *selectedTower;
    const int state = tower.GetState();
    // A detonating tower must be ready, while other kinds may also be upgraded in the middle of
    // firing or reloading.
    if (tower.IsDetonatingType()) {
        if (state != Tower::STATE_READY) return;
    } else if (state == Tower::STATE_SELLING || state == Tower::STATE_SOLD ||
               state == Tower::STATE_UPGRADING) {
        return;
    }
    // Checked before paying, because BaseTower::Upgrade refuses at the top level and its result is
    // not looked at below.
    if (tower.GetLevel() >= BaseTower::MAX_LEVEL) return;
    const int cost = tower.GetUpgradeCost();
    if (PlayerPower() < cost) return;
    parent.AddPlayerPower(-cost);
    tower.Upgrade();
}

}  // namespace tavix
