#pragma once
// The layout of two three-tile entrances, one in the top edge and one in the left edge, with the
// CPU in the bottom-right corner; several levels share it with their own background pictures.
#include <cstdint>
#include <string>

#include "board/Board.h"

namespace tavix {

class TwoEntranceBoard : public Board {
  public:
    // With the "NORMAL" level's background.
    TwoEntranceBoard();
    // With the background of the named level.
    explicit TwoEntranceBoard(const std::string& levelName);

    // Also puts the layout's walls back.
    void BuildBoardMap(int32_t mapWidth, int32_t mapHeight) override;
};

}  // namespace tavix
