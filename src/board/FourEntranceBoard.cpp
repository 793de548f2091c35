#include "board/FourEntranceBoard.h"

#include "board/Point.h"

namespace tavix {

FourEntranceBoard::FourEntranceBoard() {
    MakeBackgroundSprite(GetBackgroundElementNameForLevel("TRAPPED!"));
    SetHomePosition(10, 10);
    MakeCpuSprite();
    BlockWallTiles();
    AddCreepEntrance(0, 1, -1, 1, {{0, 0}, {0, 2}});
    AddCreepEntrance(0, 18, -1, 18, {{0, 17}, {0, 19}});
    AddCreepEntrance(19, 1, 20, 1, {{19, 0}, {19, 2}});
    AddCreepEntrance(19, 18, 20, 18, {{19, 17}, {19, 19}});
}

void FourEntranceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    BlockWallTiles();
}

void FourEntranceBoard::BlockWallTiles() {
    BlockTile(0, 3);
    BlockTile(0, 16);
    BlockTile(19, 3);
    BlockTile(19, 16);
}

}  // namespace tavix
