/*
 * Builds the board from the shared FORKED_PATH plan and reapplies that plan's tiles whenever the
 * map is rebuilt.
 */
#include "board/ForkedPathBoard.h"

#include "board/BoardLayout.h"

namespace tavix {

ForkedPathBoard::ForkedPathBoard() {
    BuildLayout(GetBoardLayout(BoardLayoutId::FORKED_PATH),
                GetBackgroundElementNameForLevel("FORKED PATH"));
}

void ForkedPathBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    // Must follow the base call, whose new map lacks these marks.
    MarkLayoutTiles(GetBoardLayout(BoardLayoutId::FORKED_PATH));
}

}  // namespace tavix
