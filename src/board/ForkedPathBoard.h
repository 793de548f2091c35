#pragma once
// The layout of two two-tile entrances in the top edge split by a wall two tiles wide and five
// deep, so that the creeps come down in two streams, one each side of it, to the CPU below.
#include <cstdint>

#include "board/Board.h"

namespace tavix {

class ForkedPathBoard : public Board {
  public:
    ForkedPathBoard();

    // Also puts the layout's walls back.
    void BuildBoardMap(int32_t mapWidth, int32_t mapHeight) override;
};

}  // namespace tavix
