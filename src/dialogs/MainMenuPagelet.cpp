/*
 * Lays out the rows in the constructor with a running index, since the exit save adds a row and
 * shifts those below it. What the saves offered at that moment is kept in _lastGame and
 * _isLoadable, and the row handlers test these again when pressed. Both restores go through the
 * behaviour, which does the loading and the message.
 */
#include "dialogs/MainMenuPagelet.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"

namespace tavix {

namespace {

TavixBehaviour* Behaviour() {
    return TavixBehaviour::INSTANCE;
}

}  // namespace

MainMenuPagelet::MainMenuPagelet() : FContainerPagelet(UIConstants::STYLE()) {
    // The menu is built anew each time it opens, so this is always current.
    _isLoadable = Preferences::IsSaveGamePresent(Preferences::PLAYER_SAVE_SLOT);
    _lastGame = Preferences::GetSaveGameSummary(Preferences::EXIT_SAVE_SLOT);
    // With both saves on offer the five rows close up to fit the panel.
    const float pitch = _lastGame ? MenuRow::COMPACT_ROW_HEIGHT : MenuRow::ROW_HEIGHT;
    // With the exit save the rows are help 0, continue 1, load 2, credits 3, quit 4; without it
    // load moves up to 1 and quit to 3.
    int k = 0;
    _rows[k] = MenuRow::Add(
        *this, k, "button_icon_help", "HOW TO PLAY",
        [] {
            if (Behaviour()) Behaviour()->ShowDialog(DialogId::INSTRUCTIONS);
        },
        pitch);
    ++k;
    if (_lastGame) {
        // Two saves on offer: each row says which game it holds.
        _rows[k] = MenuRow::Add(
            *this, k, "button_icon_play", "CONTINUE LAST GAME", [this] { HandleContinue(); },
            pitch);
        MenuRow::AddDetail(*this, _rows[k], k, _lastGame->ToString(), pitch);
        ++k;
    }
    _loadRow = k;
    _rows[k] = MenuRow::Add(
        *this, k, "button_icon_save", "LOAD SAVED GAME", [this] { HandleLoad(); }, pitch);
    // Presence and a readable summary are checked apart: a present save with no summary keeps its
    // row enabled, but the row gets no detail line.
    if (_lastGame && _isLoadable) {
        if (auto saved = Preferences::GetSaveGameSummary(Preferences::PLAYER_SAVE_SLOT)) {
            MenuRow::AddDetail(*this, _rows[k], k, saved->ToString(), pitch);
        }
    }
    ++k;
    _rows[k] = MenuRow::Add(
        *this, k, "button_icon_star", "CREDITS",
        [] {
            if (Behaviour()) Behaviour()->ShowDialog(DialogId::CREDITS);
        },
        pitch);
    ++k;
    _rows[k] = MenuRow::Add(
        *this, k, "button_icon_power", "QUIT!",
        [] {
            if (Behaviour()) Behaviour()->Quit();
        },
        pitch);
    _rowCount = k + 1;
    // The greyed row still has a live button; HandleLoad turns the press away.
    if (!_isLoadable) {
        _rows[_loadRow].icon->SetColor(UIConstants::DISABLED_MENU_ITEM_COLOR);
        _rows[_loadRow].label->SetColor(UIConstants::DISABLED_MENU_ITEM_COLOR);
    }
}

void MainMenuPagelet::HandleLoad() {
    TavixBehaviour* behaviour = Behaviour();
    if (!_isLoadable || !behaviour) return;
    behaviour->RestoreSaveGameAndSay(Preferences::PLAYER_SAVE_SLOT, "SAVE GAME LOADED!");
}

void MainMenuPagelet::HandleContinue() {
    TavixBehaviour* behaviour = Behaviour();
    if (!_lastGame || !behaviour) return;
    behaviour->RestoreSaveGameAndSay(Preferences::EXIT_SAVE_SLOT, "LAST GAME LOADED!");
}

}  // namespace tavix
