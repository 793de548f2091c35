#include "dialogs/PauseMenuPagelet.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"

namespace tavix {

namespace {

TavixBehaviour* Behaviour() {
    return TavixBehaviour::INSTANCE;
}

}  // namespace

PauseMenuPagelet::PauseMenuPagelet() : FContainerPagelet(UIConstants::STYLE()) {
    _rows[0] = MenuRow::Add(*this, 0, "button_icon_play", "RESUME", [] {
        if (Behaviour()) Behaviour()->ShowDialog(DialogId::NONE);
    });
    _rows[1] = MenuRow::Add(*this, 1, "button_icon_save", "SAVE GAME", [] {
        TavixBehaviour* behaviour = Behaviour();
        if (!behaviour) return;
        if (behaviour->SaveCurrentGame()) {
            behaviour->ShowToast("GAME SAVED!");
            behaviour->ShowDialog(DialogId::NONE);
        } else {
            // Still paused: the player may resume, or try again once the disk has room.
            behaviour->ShowToast("SAVE FAILED!");
        }
    });
    _rows[2] = MenuRow::Add(*this, 2, "button_icon_gears", "OPTIONS", [] {
        if (Behaviour()) Behaviour()->ShowDialog(DialogId::OPTIONS);
    });
    // A game is lost at one tap: the first only asks.
    _rows[3] = MenuRow::Add(*this, 3, "button_icon_cancel", "ABANDON GAME", [this] {
        TavixBehaviour* behaviour = Behaviour();
        if (!behaviour) return;
        if (!_abandonAsked) {
            _abandonAsked = true;
            _rows[3].label->SetText(ABANDON_CONFIRM_TEXT);
            _rows[3].label->SetColor(UIConstants::HEADING_COLOR);
            return;
        }
        behaviour->ShowDialog(DialogId::NONE);
        behaviour->AbandonCurrentGame();
    });
}

}  // namespace tavix
