#include "dialogs/MainMenuPagelet.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "persistence/Preferences.h"

namespace tavix {

namespace {

TavixBehaviour* Behaviour() {
    return TavixBehaviour::INSTANCE;
}

}  // namespace

MainMenuPagelet::MainMenuPagelet() : FContainerPagelet(UIConstants::STYLE()) {
    // The menu is built anew each time it opens, so this is always current.
    _isLoadable = Preferences::IsSaveGamePresent(0);
    _rows[0] = MenuRow::Add(*this, 0, "button_icon_help", "HOW TO PLAY", [] {
        if (Behaviour()) Behaviour()->ShowDialog(DialogId::INSTRUCTIONS);
    });
    _rows[1] =
        MenuRow::Add(*this, 1, "button_icon_save", "LOAD SAVED GAME", [this] { HandleLoad(); });
    _rows[2] = MenuRow::Add(*this, 2, "button_icon_star", "CREDITS", [] {
        if (Behaviour()) Behaviour()->ShowDialog(DialogId::CREDITS);
    });
    _rows[3] = MenuRow::Add(*this, 3, "button_icon_power", "QUIT!", [] {
        if (Behaviour()) Behaviour()->Quit();
    });
    if (!_isLoadable) {
        _rows[1].icon->SetColor(UIConstants::DISABLED_MENU_ITEM_COLOR);
        _rows[1].label->SetColor(UIConstants::DISABLED_MENU_ITEM_COLOR);
    }
}

void MainMenuPagelet::HandleLoad() {
    TavixBehaviour* behaviour = Behaviour();
    if (!_isLoadable || !behaviour) return;
    if (behaviour->RestoreSaveGame()) {
        behaviour->ShowDialog(DialogId::NONE);
        behaviour->ShowToast("SAVE GAME LOADED!");
    } else {
        // The menu stays as it was, so the player can choose something else.
        behaviour->ShowToast("LOAD FAILED!");
    }
}

}  // namespace tavix
