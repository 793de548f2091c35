/*
 * Builds the pause menu's five rows in the constructor, each with a callback that acts on the
 * running TavixBehaviour. Resume and plan both close the dialog and differ only in the planning
 * flag they set on the play screen. Abandoning takes two taps, remembered in _abandonAsked.
 */
#include "dialogs/PauseMenuPagelet.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "screens/GameInProgressScreen.h"

namespace tavix {

namespace {

// Looked up at each tap instead of being kept from construction. It may be null, and a row then
// does nothing.
TavixBehaviour* Behaviour() {
    return TavixBehaviour::INSTANCE;
}

}  // namespace

PauseMenuPagelet::PauseMenuPagelet() : FContainerPagelet(UIConstants::STYLE()) {
    // Five rows fit the panel only at the closer pitch.
    const float pitch = MenuRow::COMPACT_ROW_HEIGHT;
    _rows[0] = MenuRow::Add(
        *this, 0, "button_icon_play", "RESUME",
        [] {
            TavixBehaviour* behaviour = Behaviour();
            if (!behaviour) return;
            behaviour->ShowDialog(DialogId::NONE);
            // Clearing the flag also ends a planning pause begun earlier with the PLAN row.
            if (auto* play = behaviour->GetPlayScreen()) play->SetPlanning(false);
        },
        pitch);
    _rows[1] = MenuRow::Add(
        *this, 1, "button_icon_save", "SAVE GAME",
        [] {
            if (TavixBehaviour* behaviour = Behaviour()) behaviour->SaveCurrentGameAndSay();
        },
        pitch);
    _rows[2] = MenuRow::Add(
        *this, 2, "button_icon_gears", "OPTIONS",
        [] {
            if (Behaviour()) Behaviour()->ShowDialog(DialogId::OPTIONS);
        },
        pitch);
    // Back to the board with time stopped, to build at leisure.
    _rows[PLAN_ROW] = MenuRow::Add(
        *this, PLAN_ROW, "button_icon_pause", "PLAN",
        [] {
            TavixBehaviour* behaviour = Behaviour();
            if (!behaviour) return;
            behaviour->ShowDialog(DialogId::NONE);
            if (auto* play = behaviour->GetPlayScreen()) play->SetPlanning(true);
        },
        pitch);
    // A game is lost at one tap: the first only asks.
    _rows[ABANDON_ROW] = MenuRow::Add(
        *this, ABANDON_ROW, "button_icon_cancel", "ABANDON GAME",
        [this] {
            TavixBehaviour* behaviour = Behaviour();
            if (!behaviour) return;
            // The first tap sets the flag, changes the label and returns with the dialog still
            // open; the second falls through to the end of the game. No other row clears the flag,
            // so it lasts as long as this pagelet.
            if (!_abandonAsked) {
                _abandonAsked = true;
                _rows[ABANDON_ROW].label->SetText(ABANDON_CONFIRM_TEXT);
                _rows[ABANDON_ROW].label->SetColor(UIConstants::HEADING_COLOR);
                return;
            }
            behaviour->ShowDialog(DialogId::NONE);
            behaviour->AbandonCurrentGame();
        },
        pitch);
}

}  // namespace tavix
