#include "board/TopCornersBoard.h"

#include "board/Point.h"

namespace tavix {

TopCornersBoard::TopCornersBoard() {
    MakeBackgroundSprite(GetBackgroundElementNameForLevel("DRIP FEED"));
    SetHomePosition(10, 4);
    MakeCpuSprite();
    BlockWallTiles();
    AddCreepEntrance(0, 1, -1, 1, {{0, 0}, {0, 2}});
    AddCreepEntrance(19, 1, 20, 1, {{19, 0}, {19, 2}});
}

void TopCornersBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    BlockWallTiles();
}

void TopCornersBoard::BlockWallTiles() {
    BlockTile(0, 3);
    BlockTile(19, 3);
}

}  // namespace tavix
