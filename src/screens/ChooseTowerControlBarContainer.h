#pragma once
// The control bar shown while no tower is placed or selected: a button for each kind on sale,
// with its icon, its price (red while the player cannot pay it) and, for a kind the level
// limits, how many are left.
#include <array>
#include <memory>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/util/FMath.h"
#include "screens/RowedBar.h"

namespace tavix {

class Level;

class ChooseTowerControlBarContainer : public RowedBar {
  public:
    static constexpr int BUYABLE_COUNT = 7;

    // A count shows under the kinds the level limits; ShowCountLeft fills it in.
    explicit ChooseTowerControlBarContainer(const Level& level);

    // The kind whose button holds the stage position, or -1.
    int ButtonIndexAt(FVector2 position) const;
    // The button shown pressed (-1 for none).
    void SetPressedIndex(int index);
    int GetPressedIndex() const { return pressedIndex; }
    void ShowCountLeft(int index, int left);
    void ShowAffordable(int power);

    const std::shared_ptr<FSprite>& GetButtonSprite(int i) const {
        return buttonSprites[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FLabel>& GetCostLabel(int i) const {
        return costLabels[static_cast<size_t>(i)];
    }
    // None for a kind the level does not limit.
    const std::shared_ptr<FLabel>& GetAvailabilityLabel(int i) const {
        return availabilityLabels[static_cast<size_t>(i)];
    }

  private:
    int pressedIndex = -1;
    std::array<std::shared_ptr<FSprite>, BUYABLE_COUNT> buttonSprites;
    std::array<std::shared_ptr<FSprite>, BUYABLE_COUNT> iconSprites;
    std::array<std::shared_ptr<FSprite>, BUYABLE_COUNT> costIconSprites;
    std::array<std::shared_ptr<FLabel>, BUYABLE_COUNT> availabilityLabels;
    std::array<std::shared_ptr<FLabel>, BUYABLE_COUNT> costLabels;
};

}  // namespace tavix
