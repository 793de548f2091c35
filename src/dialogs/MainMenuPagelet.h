#pragma once
// The main menu's rows: how to play, load the saved game (only when there is one), credits and
// quit.
#include "browser/FContainerPagelet.h"
#include "dialogs/MenuRow.h"

namespace tavix {

class MainMenuPagelet : public FContainerPagelet {
  public:
    MainMenuPagelet();

    float GetWidth() override { return MenuRow::MENU_WIDTH; }
    float GetHeight() override { return MenuRow::MENU_HEIGHT; }

    bool IsLoadable() const { return _isLoadable; }
    const MenuRow& GetRow(int k) const { return _rows[k]; }

  private:
    void HandleLoad();

    bool _isLoadable = false;
    MenuRow _rows[4];
};

}  // namespace tavix
