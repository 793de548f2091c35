/*
 * Builds a board from the TOP_CORNERS layout and marks that layout's tiles at each map build.
 */
#include "board/TopCornersBoard.h"

#include "board/BoardLayout.h"

namespace tavix {

TopCornersBoard::TopCornersBoard() {
    BuildLayout(GetBoardLayout(BoardLayoutId::TOP_CORNERS),
                GetBackgroundElementNameForLevel("DRIP FEED"));
}

void TopCornersBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    // Marked after the base call, so the marks go onto the map just built.
    MarkLayoutTiles(GetBoardLayout(BoardLayoutId::TOP_CORNERS));
}

}  // namespace tavix
