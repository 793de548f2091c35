#pragma once
// The layout of two entrances near the top corners, in the side edges, with the CPU near the top.
#include <cstdint>

#include "board/Board.h"

namespace tavix {

class TopCornersBoard : public Board {
  public:
    TopCornersBoard();

    // Also puts the layout's walls back.
    void BuildBoardMap(int32_t mapWidth, int32_t mapHeight) override;
};

}  // namespace tavix
