#pragma once
// The layout of the level with the pre-placed "BLACK ICE" tower: two entrances near the top
// corners, the CPU at the bottom, and a reserved ring round the centre that keeps other towers
// one tile away from that tower.
#include <cstdint>

#include "board/Board.h"

namespace tavix {

class BlackIceBoard : public Board {
  public:
    BlackIceBoard();

    // Also puts the layout's walls and reserved ring back.
    void BuildBoardMap(int32_t mapWidth, int32_t mapHeight) override;
};

}  // namespace tavix
