#pragma once
// The pause menu's rows: resume, save the game, abandon it, and plan (back to the board with
// time stopped).
#include "browser/FContainerPagelet.h"
#include "dialogs/MenuRow.h"

namespace tavix {

class PauseMenuPagelet : public FContainerPagelet {
  public:
    PauseMenuPagelet();

    float GetWidth() override { return MenuRow::MENU_WIDTH; }
    float GetHeight() override { return MenuRow::MENU_HEIGHT; }

    const MenuRow& GetRow(int k) const { return _rows[k]; }

  private:
    MenuRow _rows[4];
};

}  // namespace tavix
