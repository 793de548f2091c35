#pragma once
// The pause menu's rows: resume, save the game, the options, plan (back to the board with time
// stopped), and abandon it (asked twice).
#include "browser/FContainerPagelet.h"
#include "dialogs/MenuRow.h"

namespace tavix {

class PauseMenuPagelet : public FContainerPagelet {
  public:
    static constexpr int ROW_COUNT = 5;
    static constexpr int PLAN_ROW = 3;
    static constexpr int ABANDON_ROW = 4;
    // What the abandon row reads once tapped, until a second tap ends the game.
    static constexpr const char* ABANDON_CONFIRM_TEXT = "TAP AGAIN TO ABANDON";

    PauseMenuPagelet();

    float GetWidth() override { return MenuRow::MENU_WIDTH; }
    float GetHeight() override { return MenuRow::MENU_HEIGHT; }

    const MenuRow& GetRow(int k) const { return _rows[k]; }

  private:
    MenuRow _rows[ROW_COUNT];
    bool _abandonAsked = false;
};

}  // namespace tavix
