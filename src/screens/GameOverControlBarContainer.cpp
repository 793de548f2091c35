/*
 * Lays out four buttons edge to edge around the bar's centre and connects each one's release to a
 * screen or dialog change. The handlers capture nothing and look up TavixBehaviour::INSTANCE when
 * the button is released, so they hold no reference to the bar.
 */
#include "screens/GameOverControlBarContainer.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "screens/BaseScreen.h"
#include "widgets/Button.h"

namespace tavix {

GameOverControlBarContainer::GameOverControlBarContainer() {
    const float bw = UIConstants::CONTROL_BAR_BUTTON_WIDTH;
    SetRows(Halves());
    auto make = [this](float x, const char* icon, const char* text) {
        return BaseScreen::AddControlButton(*this, x, 0, "control_button", "control_button_active",
                                            icon, text);
    };
    // Positions, not the order of these calls, set the row: with bw as the step, the centres at
    // -1.5, -0.5, 0.5 and 1.5 read OPTIONS, HIGHSCORES, LEVELS, REPLAY.
    highscoresButton = make(-0.5f * bw, "highscores_icon", "HIGHSCORES");
    highscoresButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowScreen(ScreenId::HIGHSCORES); });
    levelsButton = make(0.5f * bw, "levels_icon", "LEVELS");
    levelsButton->SignalRelease.Connect([](Button&) {
        TavixBehaviour::INSTANCE->ShowScreen(ScreenId::LEVEL_SELECT);
        TavixBehaviour::INSTANCE->ShowInterstitial();
    });
    replayButton = make(1.5f * bw, "play_icon", "REPLAY");
    replayButton->SignalRelease.Connect([](Button&) {
        TavixBehaviour::INSTANCE->ShowScreen(ScreenId::GAME_IN_PROGRESS);
        TavixBehaviour::INSTANCE->ShowInterstitial();
    });
    optionsButton = make(-1.5f * bw, "settings_icon", "OPTIONS");
    optionsButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowDialog(DialogId::OPTIONS); });
}

}  // namespace tavix
