#pragma once
// The layout of four entrances, two in each side edge near the corners, with the CPU trapped in the
// middle.
#include <cstdint>

#include "board/Board.h"

namespace tavix {

class FourEntranceBoard : public Board {
  public:
    FourEntranceBoard();

    // Also puts the layout's walls back.
    void BuildBoardMap(int32_t mapWidth, int32_t mapHeight) override;
};

}  // namespace tavix
