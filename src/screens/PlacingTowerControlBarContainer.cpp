/*
 * Builds the bar's two buttons once, with the tower's icon, name and message nodes hidden, then
 * fills and shows those nodes for each tower passed to SetPlacingTower. That call clears the
 * positioned flag and TowerIsPositioned sets it; in between, releasing the wide button does
 * nothing. Both buttons act through the owning screen: cancel returns it to CHOOSING_TOWER, and
 * place does so only once PlaceTower has returned true.
 */
#include "screens/PlacingTowerControlBarContainer.h"

#include "app/UIConstants.h"
#include "persistence/Preferences.h"
#include "screens/GameInProgressScreen.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

namespace {

using UI = UIConstants;

// The label joins the parent at once, so the order of calls is the order of children. An anchorX
// of 0 starts the text at x, 0.5 centres it there.
std::shared_ptr<FLabel> MakeLabel(FContainer& parent, const std::string& text, float x, float y,
                                  float anchorX) {
    auto label = std::make_shared<FLabel>(UI::STYLE().fontNameNormal, text);
    label->SetPosition(x, y);
    label->SetScale(UI::CONTROL_BUTTON_LABEL_SCALE);
    label->SetAnchorX(anchorX);
    parent.AddChild(label);
    return label;
}

std::shared_ptr<FSprite> MakeSprite(FContainer& parent, const std::string& element, float x,
                                    float y, float scale) {
    auto sprite = std::make_shared<FSprite>(element);
    sprite->SetPosition(x, y);
    sprite->SetScale(scale);
    parent.AddChild(sprite);
    return sprite;
}

}  // namespace

PlacingTowerControlBarContainer::PlacingTowerControlBarContainer(GameInProgressScreen& parent_)
    : parent(parent_) {
    const float bw = UI::CONTROL_BAR_BUTTON_WIDTH;
    const float h = UI::CONTROL_BAR_HEIGHT;
    // In rows, CANCEL above the wide button.
    SetRows(Halves(-bw));
    cancelButton = std::make_shared<ChangeElementButton>("control_button", "control_button_active");
    cancelButton->SetPosition(-1.5f * bw, 0);
    cancelButton->SetScale(h / 72);
    cancelButton->SignalRelease.Connect(
        [this](Button&) { parent.SetState(GameState::CHOOSING_TOWER); });
    AddChild(cancelButton);
    MakeSprite(*this, "back_icon", -1.5f * bw, 5, 0.5f * h / 100);
    MakeLabel(*this, "CANCEL", -1.5f * bw, -22.5f, 0.5f);

    placeButton =
        std::make_shared<ChangeElementButton>("control_button_3", "control_button_3_active");
    placeButton->SetPosition(0.5f * bw, 0);
    placeButton->SetScale(h / 72);
    placeButton->SignalRelease.Connect([this](Button&) {
        // The order of the tests matters: PlaceTower is not called before the tower is positioned,
        // and when it returns false the state is left alone, so the player can try again.
        if (towerIsPositioned && parent.PlaceTower()) parent.SetState(GameState::CHOOSING_TOWER);
    });
    AddChild(placeButton);

    // Its left edge is 5 units right of the split at -bw, so with the bar at x 0 it goes to the
    // wide button's row. Moved left of -bw, it would join the cancel button's row.
    towerIconSprite = MakeSprite(*this, "blank_2x2", 5 - bw, 0.5f * h - 5, 0.75f * h / 100);
    towerIconSprite->SetAnchor(0, 1);
    towerIconSprite->SetVisible(false);
    // Leaves 5 units after the icon, which starts at 5 - bw and is 0.75h wide if its picture is
    // 100 units.
    towerNameLabel = MakeLabel(*this, "", 10 - bw + 0.75f * h, 0.5f * h - 10, 0);
    towerNameLabel->SetAnchorY(1);
    towerNameLabel->SetVisible(false);
    iconSprite = MakeSprite(*this, "drag_and_drop_icon", 2 * bw - 5, 0.5f * h - 5, 0.5f * h / 100);
    iconSprite->SetAnchor(1, 1);
    iconSprite->SetVisible(false);
    messageLabel = MakeLabel(*this, "", 0.5f * bw, -22.5f, 0.5f);
    messageLabel->SetVisible(false);
}

void PlacingTowerControlBarContainer::SetPlacingTower(std::shared_ptr<Tower> tower,
                                                      TowerPick pick) {
    placingTower = std::move(tower);
    // Null only drops the held tower: the nodes and the positioned flag keep their last state.
    if (!placingTower) return;
    towerIsPositioned = false;
    if (auto icon = Towers::GetIconElementName(*placingTower))
        towerIconSprite->SetElementByName(*icon);
    towerIconSprite->SetVisible(true);
    towerNameLabel->SetText(placingTower->GetName());
    towerNameLabel->SetVisible(true);
    if (Preferences::IsDragNDrop() && pick != TowerPick::Touch) {
        // Nothing is being dragged: the tower follows the pointer (or the controller's cursor)
        // until it is put down.
        iconSprite->SetElementByName("place_icon");
        messageLabel->SetText(pick == TowerPick::Key ? "CLICK TO PLACE TOWER..."
                                                     : "PRESS A TO PLACE TOWER...");
    } else if (Preferences::IsDragNDrop()) {
        iconSprite->SetElementByName("drag_and_drop_icon");
        messageLabel->SetText("DRAG AND DROP TOWER...");
    } else {
        iconSprite->SetElementByName("move_icon");
        messageLabel->SetText("SELECT TOWER POSITION...");
    }
    iconSprite->SetVisible(true);
    messageLabel->SetVisible(true);
}

void PlacingTowerControlBarContainer::TowerIsPositioned() {
    // With drag and drop the message from SetPlacingTower stays. The flag below is set in both
    // modes, because the wide button tests it in both.
    if (!Preferences::IsDragNDrop()) {
        iconSprite->SetElementByName("place_icon");
        messageLabel->SetText("PLACE TOWER");
    }
    towerIsPositioned = true;
}

}  // namespace tavix
