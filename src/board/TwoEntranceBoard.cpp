/*
 * Builds a board from the TWO_ENTRANCE layout, with the level name choosing only the background.
 */
#include "board/TwoEntranceBoard.h"

#include "board/BoardLayout.h"

namespace tavix {

TwoEntranceBoard::TwoEntranceBoard() : TwoEntranceBoard("NORMAL") {}

TwoEntranceBoard::TwoEntranceBoard(const std::string& levelName) {
    BuildLayout(GetBoardLayout(BoardLayoutId::TWO_ENTRANCE),
                GetBackgroundElementNameForLevel(levelName));
}

void TwoEntranceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    // Marked after the base call, so the marks go onto the map just built.
    MarkLayoutTiles(GetBoardLayout(BoardLayoutId::TWO_ENTRANCE));
}

}  // namespace tavix
