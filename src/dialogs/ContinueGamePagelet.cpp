/*
 * Builds the two rows once, in the constructor; the exit save's summary adds a line under the
 * first, while both rows act through the running behaviour and do nothing without one.
 */
#include "dialogs/ContinueGamePagelet.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "persistence/Preferences.h"

namespace tavix {

ContinueGamePagelet::ContinueGamePagelet() : FContainerPagelet(UIConstants::STYLE()) {
    _rows[0] = MenuRow::Add(*this, 0, "button_icon_play", "CONTINUE", [this] { HandleContinue(); });
    // Without a readable summary the CONTINUE row stays, just with no detail line and _detail
    // null.
    if (auto summary = Preferences::GetSaveGameSummary(Preferences::EXIT_SAVE_SLOT)) {
        _detail = MenuRow::AddDetail(*this, _rows[0], 0, summary->ToString());
    }
    // A new game starts where it always does: on the level select, under this dialog.
    _rows[1] = MenuRow::Add(*this, 1, "button_icon_star", "NEW GAME", [] {
        if (TavixBehaviour::INSTANCE) TavixBehaviour::INSTANCE->ShowDialog(DialogId::NONE);
    });
}

void ContinueGamePagelet::HandleContinue() {
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    if (!behaviour) return;
    behaviour->RestoreSaveGameAndSay(Preferences::EXIT_SAVE_SLOT, "LAST GAME LOADED!");
}

}  // namespace tavix
