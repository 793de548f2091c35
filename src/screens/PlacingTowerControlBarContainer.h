#pragma once
// The control bar shown while a new tower is being placed: the kind's name and icon, what to do
// next, and the cancel and place buttons.
#include <memory>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "screens/RowedBar.h"
#include "screens/TowerPick.h"

namespace tavix {

class Button;
class GameInProgressScreen;
class Tower;

class PlacingTowerControlBarContainer : public RowedBar {
  public:
    explicit PlacingTowerControlBarContainer(GameInProgressScreen& parent);

    void SetPlacingTower(std::shared_ptr<Tower> tower, TowerPick pick = TowerPick::Touch);
    // The finger that put the tower on the board has lifted.
    void TowerIsPositioned();
    void HandleUpdate() {}

    bool IsTowerPositioned() const { return towerIsPositioned; }
    const std::shared_ptr<FLabel>& GetMessageLabel() const { return messageLabel; }
    const std::shared_ptr<FLabel>& GetTowerNameLabel() const { return towerNameLabel; }
    const std::shared_ptr<FSprite>& GetIconSprite() const { return iconSprite; }
    const std::shared_ptr<Button>& GetCancelButton() const { return cancelButton; }
    const std::shared_ptr<Button>& GetPlaceButton() const { return placeButton; }

  private:
    GameInProgressScreen& parent;
    std::shared_ptr<Tower> placingTower;
    bool towerIsPositioned = false;
    std::shared_ptr<FSprite> towerIconSprite;
    std::shared_ptr<FLabel> towerNameLabel;
    std::shared_ptr<FSprite> iconSprite;
    std::shared_ptr<FLabel> messageLabel;
    std::shared_ptr<Button> cancelButton;
    std::shared_ptr<Button> placeButton;
};

}  // namespace tavix
