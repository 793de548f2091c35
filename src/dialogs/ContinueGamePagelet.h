#pragma once
// The rows offered at start when the program was closed on a game in progress: continue that
// game, named by its level and wave, or go on to the level select for a new one.
#include <memory>

#include "browser/FContainerPagelet.h"
#include "dialogs/MenuRow.h"

namespace tavix {

class ContinueGamePagelet : public FContainerPagelet {
  public:
    ContinueGamePagelet();

    float GetWidth() override { return MenuRow::MENU_WIDTH; }
    float GetHeight() override { return MenuRow::MENU_HEIGHT; }

    const MenuRow& GetContinueRow() const { return _rows[0]; }
    const MenuRow& GetNewGameRow() const { return _rows[1]; }
    // The level and wave under CONTINUE; none when the exit save could not be read.
    const std::shared_ptr<FLabel>& GetDetailLabel() const { return _detail; }

  private:
    void HandleContinue();

    MenuRow _rows[2];
    std::shared_ptr<FLabel> _detail;
};

}  // namespace tavix
