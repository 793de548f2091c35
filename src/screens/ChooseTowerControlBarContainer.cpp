/*
 * Builds the row of buyable towers in the control bar and changes its look on request. The
 * constructor fills arrays of sprites and labels that share one index per kind, and the other
 * methods use that index. The bar keeps no power or counts of its own: its user finds the button
 * with ButtonIndexAt, marks it with SetPressedIndex, and passes in new values through
 * ShowCountLeft and ShowAffordable.
 */
#include "screens/ChooseTowerControlBarContainer.h"

#include <string>

#include "app/UIConstants.h"
#include "levels/BaseLevel.h"
#include "levels/Level.h"
#include "screens/BarLabel.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/KeyCap.h"

namespace tavix {

namespace {

using UI = UIConstants;

constexpr FColor RED{1, 0, 0, 1};
constexpr FColor WHITE{1, 1, 1, 1};

}  // namespace

ChooseTowerControlBarContainer::ChooseTowerControlBarContainer(const Level& level) {
    // In rows, the first four kinds above the last three.
    SetRows(Halves(UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH - UI::BOARD_HALF_SIZE +
                   UI::CONTROL_BAR_TOWER_BUTTON_WIDTH * 4));
    constexpr float COUNT_LABEL_Y = -13.5f;
    constexpr float COST_LABEL_Y = -26;
    constexpr float KEY_CAP_Y = 27.5f;
    // Half a bookend in from the board's edge, so the outer sides of both bookends are flush with
    // it.
    const float bookendX = UI::BOARD_HALF_SIZE - UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH / 2;
    for (float sign : {-1.0f, 1.0f}) {
        auto bookend = std::make_shared<FSprite>("control_tower_bookend");
        bookend->SetPosition(sign * bookendX, 0);
        bookend->SetScale(UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH / 9);
        AddChild(bookend);
    }
    const auto& templates = Towers::TEMPLATES();
    const auto& names = Towers::NAMES_BUYABLE();
    for (size_t i = 0; i < BUYABLE_COUNT; ++i) {
        // Buttons start where the left bookend ends, and the added half gives the centre. The
        // fourth (i = 3) is centred at 3.5 widths and ends at 4, just where SetRows breaks the
        // bar.
        const float x = UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH - UI::BOARD_HALF_SIZE +
                        UI::CONTROL_BAR_TOWER_BUTTON_WIDTH * (static_cast<float>(i) + 0.5f);
        auto button = std::make_shared<FSprite>("control_tower_button");
        button->SetPosition(x, 0);
        button->SetScale(UI::CONTROL_BAR_TOWER_BUTTON_WIDTH / 66);
        AddChild(button);
        buttonSprites[i] = button;
        // Its digit, in the top right-hand corner.
        KeyCap::Add(*this, std::to_string(i + 1),
                    {x + UI::CONTROL_BAR_TOWER_BUTTON_WIDTH / 2 - 9, KEY_CAP_Y});

        auto icon = std::make_shared<FSprite>(
            Towers::GetIconElementName(static_cast<int>(i)).value_or("blank_2x2"));
        icon->SetPosition(x, 12);
        icon->SetScale(0.4f);
        AddChild(icon);
        iconSprites[i] = icon;

        // Under the icon, a limited kind's count and the price share the button's lower part,
        // with room between the icon, the count, the price and the button's edge.
        if (level.GetAvailableTowerCount(names[i]) != BaseLevel::INFINITE_AVAILABLE) {
            // Starts empty until ShowCountLeft fills it. Kinds without a limit keep a null label,
            // which that method checks for.
            availabilityLabels[i] =
                AddLabel(*this, "", x, COUNT_LABEL_Y, 0.7f * UI::CONTROL_BUTTON_LABEL_SCALE);
        }

        auto power = std::make_shared<FSprite>("power");
        power->SetAnchorX(0);
        power->SetPosition(x - 18, COST_LABEL_Y + 1.5f);
        power->SetScale(0.1f);
        AddChild(power);
        costIconSprites[i] = power;

        auto cost = AddLabel(*this, std::to_string(templates[i]->GetPurchaseCost()), x + 18,
                             COST_LABEL_Y, UI::CONTROL_BUTTON_LABEL_SCALE);
        // Anchored at its right end, so a longer price grows left towards the power icon and never
        // past x + 18.
        cost->SetAnchorX(1);
        costLabels[i] = cost;
    }
}

// Takes a global position and converts it into each sprite's own coordinates, so the test holds
// wherever the bar or its rows have been moved. The result is -1 when no button is hit.
int ChooseTowerControlBarContainer::ButtonIndexAt(FVector2 position) const {
    for (size_t i = 0; i < BUYABLE_COUNT; ++i) {
        const FSprite& sprite = *buttonSprites[i];
        if (sprite.GetTextureRect().Contains(sprite.GlobalToLocal(position))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A negative index releases the pressed button, so the result of ButtonIndexAt can be passed
// straight in. There is no upper check: the index must be below BUYABLE_COUNT.
void ChooseTowerControlBarContainer::SetPressedIndex(int index) {
    if (index == pressedIndex) return;
    if (pressedIndex >= 0) {
        buttonSprites[static_cast<size_t>(pressedIndex)]->SetElementByName("control_tower_button");
    }
    if (index >= 0) {
        buttonSprites[static_cast<size_t>(index)]->SetElementByName("control_tower_button_active");
    }
    pressedIndex = index;
}

void ChooseTowerControlBarContainer::ShowCountLeft(int index, int left) {
    if (index < 0 || index >= BUYABLE_COUNT) return;
    const auto& label = availabilityLabels[static_cast<size_t>(index)];
    if (!label) return;
    label->SetText("COUNT: " + std::to_string(left));
    label->SetColor(left <= 0 ? RED : WHITE);
}

// Power equal to the price is enough: at a price of 50, 50 shows white and 49 red.
void ChooseTowerControlBarContainer::ShowAffordable(int power) {
    const auto& templates = Towers::TEMPLATES();
    for (size_t i = 0; i < BUYABLE_COUNT; ++i) {
        costLabels[i]->SetColor(power < templates[i]->GetPurchaseCost() ? RED : WHITE);
    }
}

}  // namespace tavix
