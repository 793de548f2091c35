/*
 * Builds a board from the ONE_ENTRANCE layout and marks that layout's tiles at each map build.
 */
#include "board/OneEntranceBoard.h"

#include "board/BoardLayout.h"

namespace tavix {

OneEntranceBoard::OneEntranceBoard() {
    BuildLayout(GetBoardLayout(BoardLayoutId::ONE_ENTRANCE),
                GetBackgroundElementNameForLevel("EASY"));
}

void OneEntranceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    // Marked after the base call, so the marks go onto the map just built.
    MarkLayoutTiles(GetBoardLayout(BoardLayoutId::ONE_ENTRANCE));
}

}  // namespace tavix
