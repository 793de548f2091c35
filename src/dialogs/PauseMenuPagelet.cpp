#include "dialogs/PauseMenuPagelet.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "screens/GameInProgressScreen.h"

namespace tavix {

namespace {

TavixBehaviour* Behaviour() {
    return TavixBehaviour::INSTANCE;
}

}  // namespace

PauseMenuPagelet::PauseMenuPagelet() : FContainerPagelet(UIConstants::STYLE()) {
    _rows[0] = MenuRow::Add(*this, 0, "button_icon_play", "RESUME", [] {
        TavixBehaviour* behaviour = Behaviour();
        if (!behaviour) return;
        behaviour->ShowDialog(DialogId::NONE);
        if (auto* play = behaviour->GetPlayScreen()) play->SetPlanning(false);
    });
    _rows[1] = MenuRow::Add(*this, 1, "button_icon_save", "SAVE GAME", [] {
        if (TavixBehaviour* behaviour = Behaviour()) behaviour->SaveCurrentGameAndSay();
    });
    _rows[2] = MenuRow::Add(*this, 2, "button_icon_cancel", "ABANDON GAME", [] {
        TavixBehaviour* behaviour = Behaviour();
        if (!behaviour) return;
        behaviour->ShowDialog(DialogId::NONE);
        behaviour->AbandonCurrentGame();
    });
    // Back to the board with time stopped, to build at leisure.
    _rows[3] = MenuRow::Add(*this, 3, "button_icon_pause", "PLAN", [] {
        TavixBehaviour* behaviour = Behaviour();
        if (!behaviour) return;
        behaviour->ShowDialog(DialogId::NONE);
        if (auto* play = behaviour->GetPlayScreen()) play->SetPlanning(true);
    });
}

}  // namespace tavix
