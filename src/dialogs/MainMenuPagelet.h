#pragma once
// The main menu's rows: how to play, continue the game the program was last closed on (only
// when there is one), load the saved game (only when there is one), credits and quit.
#include <optional>

#include "browser/FContainerPagelet.h"
#include "dialogs/MenuRow.h"
#include "persistence/Preferences.h"

namespace tavix {

class MainMenuPagelet : public FContainerPagelet {
  public:
    MainMenuPagelet();

    float GetWidth() override { return MenuRow::MENU_WIDTH; }
    float GetHeight() override { return MenuRow::MENU_HEIGHT; }

    bool IsLoadable() const { return _isLoadable; }
    // Whether the exit save is offered, in a row of its own above LOAD SAVED GAME.
    bool IsContinuable() const { return _lastGame.has_value(); }
    int GetRowCount() const { return _rowCount; }
    // Rows from the top; with the exit save offered they are one more than without.
    const MenuRow& GetRow(int k) const { return _rows[k]; }
    const MenuRow& GetLoadRow() const { return _rows[_loadRow]; }
    // Only when IsContinuable().
    const MenuRow& GetContinueRow() const { return _rows[1]; }

  private:
    void HandleLoad();
    void HandleContinue();

    bool _isLoadable = false;
    std::optional<Preferences::SaveGameSummary> _lastGame;
    int _loadRow = 1;
    int _rowCount = 0;
    MenuRow _rows[5];
};

}  // namespace tavix
