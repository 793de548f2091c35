/*
 * Keeps the widgets together with the little memory needed to notice changes in the selected tower
 * between updates: the level last shown and whether it was upgrading. Callers select a tower first
 * and then call HandleUpdate repeatedly, because the bar learns of changes by polling. The sell,
 * detonate and upgrade actions can be called directly as well as through the buttons.
 */
#pragma once
// The control bar shown while a placed tower is selected: its description, and cancel,
// sell (or detonate) and upgrade with their prices, or the progress of an upgrade or sale.
#include <memory>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "screens/RowedBar.h"

namespace tavix {

class Button;
class GameInProgressScreen;
class ProgressBarFContainer;
class Tower;

class SelectedTowerControlBarContainer : public RowedBar {
  public:
    explicit SelectedTowerControlBarContainer(GameInProgressScreen& parent);

    // Null is accepted and stops updates and tower actions until another tower is selected.
    void SetSelectedTower(std::shared_ptr<Tower> tower);
    void HandleUpdate();
    // These three check the tower's state themselves, so a call at the wrong moment does nothing.
    void SellSelectedTower();
    void DetonateSelectedTower();
    void UpgradeSelectedTower();

    const std::shared_ptr<Tower>& GetSelectedTower() const { return selectedTower; }
    const std::shared_ptr<Button>& GetCancelButton() const { return cancelButton; }
    const std::shared_ptr<Button>& GetSellButton() const { return sellButton; }
    const std::shared_ptr<Button>& GetUpgradeButton() const { return upgradeButton; }
    const std::shared_ptr<FLabel>& GetDescriptionLabel() const { return descriptionLabel; }
    const std::shared_ptr<FLabel>& GetSellAmountLabel() const { return sellAmountLabel; }
    const std::shared_ptr<FLabel>& GetUpgradeAmountLabel() const { return upgradeAmountLabel; }
    const std::shared_ptr<FSprite>& GetSellDetonateIconSprite() const {
        return sellDetonateIconSprite;
    }
    const std::shared_ptr<ProgressBarFContainer>& GetProgressBar() const {
        return progressBarContainer;
    }

  private:
    // Held by reference, so the screen must outlive the bar.
    GameInProgressScreen& parent;
    std::shared_ptr<Tower> selectedTower;
    // The level the texts were last written for; -1 matches no level and forces a rewrite.
    int selectedTowerLevel = -1;
    std::shared_ptr<Button> cancelButton;
    std::shared_ptr<Button> sellButton;
    std::shared_ptr<Button> upgradeButton;
    std::shared_ptr<FSprite> sellDetonateIconSprite;
    std::shared_ptr<FLabel> detonateLabel;
    std::shared_ptr<FLabel> sellLabel;
    std::shared_ptr<FContainer> sellKeyCap;  // S, or D on a detonating kind; none without keys
    std::shared_ptr<FLabel> sellAmountLabel;
    std::shared_ptr<FSprite> sellPowerIconSprite;
    std::shared_ptr<FSprite> upgradeIcon;
    std::shared_ptr<FLabel> descriptionLabel;
    std::shared_ptr<FLabel> upgradeLabel;
    std::shared_ptr<FLabel> upgradeAmountLabel;
    std::shared_ptr<FLabel> upgradingLabel;
    std::shared_ptr<FLabel> maxLevelLabel;
    std::shared_ptr<FLabel> detonatingLabel;
    std::shared_ptr<FLabel> sellingLabel;
    std::shared_ptr<FSprite> upgradePowerIconSprite;
    std::shared_ptr<ProgressBarFContainer> progressBarContainer;
    // What the previous HandleUpdate saw, which lets the next one notice the end of an upgrade.
    bool wasUpgrading = false;
};

}  // namespace tavix
