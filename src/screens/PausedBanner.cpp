/*
 * Lays out a fixed-size banner with a title between two buttons, and tells whether a position
 * falls on it. The constructor builds everything and hands each of its two actions to one button,
 * which runs it on release. Showing and hiding is left to the owner through the container's
 * visibility, which Covers respects.
 */
#include "screens/PausedBanner.h"

#include <string>
#include <utility>

#include "app/UIConstants.h"
#include "screens/BarLabel.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

namespace {

using UI = UIConstants;

constexpr float WIDTH = 264;
constexpr float HEIGHT = 36;
constexpr float BUTTON_WIDTH = 84;
constexpr float BUTTON_HEIGHT = 30;
// 132 - 42 - 4 = 86, which leaves 4 units outside each button and 88 between the two for the
// title.
constexpr float BUTTON_X = WIDTH / 2 - BUTTON_WIDTH / 2 - 4;

// A text button with an icon before the text; a tap runs the action.
std::shared_ptr<Button> AddButton(FContainer& container, float x, const std::string& iconElement,
                                  const std::string& text, std::function<void()> action) {
    auto button = std::make_shared<ChangeElementButton>("blank_120x42", "select_wave_indicator");
    button->SetPosition(x, 0);
    // Stretches the 120 by 42 image to the button's size, with a slightly different scale on each
    // axis.
    button->SetScaleX(BUTTON_WIDTH / 120);
    button->SetScaleY(BUTTON_HEIGHT / 42);
    button->SignalRelease.Connect([action = std::move(action)](Button&) { action(); });
    container.AddChild(button);
    auto icon = std::make_shared<FSprite>(iconElement);
    icon->SetPosition(x - BUTTON_WIDTH / 2 + 13, 0);
    icon->SetScale(0.3f);
    container.AddChild(icon);
    AddLabel(container, text, x + 9, -0.5f, 1.3f * UI::SCORE_BAR_TITLE_SCALE);
    return button;
}

}  // namespace

FVector2 PausedBanner::Position() {
    // The centre lies 18 + 2 = 20 units below the board's top edge, so a gap of 2 remains above
    // the banner.
    return {UI::BOARD_POS.x, UI::BOARD_POS.y + UI::BOARD_HALF_SIZE - HEIGHT / 2 - 2};
}

PausedBanner::PausedBanner(std::function<void()> resume, std::function<void()> openMenu) {
    background = std::make_shared<FSprite>("toast");
    background->SetScaleX(WIDTH / 360);
    background->SetScaleY(HEIGHT / 44);
    AddChild(background);
    resumeButton = AddButton(*this, -BUTTON_X, "button_icon_play", "RESUME", std::move(resume));
    menuButton = AddButton(*this, BUTTON_X, "button_icon_pause", "MENU", std::move(openMenu));
    titleLabel = AddLabel(*this, "PAUSED", 0, -0.5f, 1.6f * UI::SCORE_BAR_TITLE_SCALE);
    titleLabel->SetColor(UI::HEADING_COLOR);
    SetPosition(Position());
}

bool PausedBanner::Covers(FVector2 position) const {
    if (!IsVisible()) return false;
    // The conversion to local coordinates undoes the background's position and stretch, so the
    // unscaled texture rectangle is the right one to test.
    return background->GetTextureRect().Contains(background->GlobalToLocal(position));
}

}  // namespace tavix
