/*
 * Builds the board from the FOUR_ENTRANCE plan, whose walls sit beside the openings, such as (0,
 * 3) below (0, 0) to (0, 2).
 */
#include "board/FourEntranceBoard.h"

#include "board/BoardLayout.h"

namespace tavix {

FourEntranceBoard::FourEntranceBoard() {
    BuildLayout(GetBoardLayout(BoardLayoutId::FOUR_ENTRANCE),
                GetBackgroundElementNameForLevel("TRAPPED!"));
}

void FourEntranceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    // Marks the new map, so it comes after the base call.
    MarkLayoutTiles(GetBoardLayout(BoardLayoutId::FOUR_ENTRANCE));
}

}  // namespace tavix
