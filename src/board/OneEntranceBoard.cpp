#include "board/OneEntranceBoard.h"

#include "board/Point.h"

namespace tavix {

OneEntranceBoard::OneEntranceBoard() {
    MakeBackgroundSprite(GetBackgroundElementNameForLevel("EASY"));
    SetHomePosition(18, 18);
    MakeCpuSprite();
    BlockWallTiles();
    AddCreepEntrance(1, 0, 1, -1, {{0, 0}, {2, 0}});
}

void OneEntranceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    BlockWallTiles();
}

void OneEntranceBoard::BlockWallTiles() {
    BlockTile(3, 0);
}

}  // namespace tavix
