/*
 * Builds the board from the BLACK_ICE layout and marks the layout's walls and reserved tiles again
 * after each rebuild of the map.
 */
#include "board/BlackIceBoard.h"

#include "board/BoardLayout.h"

namespace tavix {

BlackIceBoard::BlackIceBoard() {
    BuildLayout(GetBoardLayout(BoardLayoutId::BLACK_ICE),
                GetBackgroundElementNameForLevel("\"BLACK ICE\""));
}

void BlackIceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    MarkLayoutTiles(GetBoardLayout(BoardLayoutId::BLACK_ICE));
}

}  // namespace tavix
