#pragma once
// The layout of one three-tile entrance in the top edge and the CPU in the bottom-right corner.
#include <cstdint>

#include "board/Board.h"

namespace tavix {

class OneEntranceBoard : public Board {
  public:
    OneEntranceBoard();

    // Also puts the layout's walls back.
    void BuildBoardMap(int32_t mapWidth, int32_t mapHeight) override;
};

}  // namespace tavix
