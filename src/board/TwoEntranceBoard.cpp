#include "board/TwoEntranceBoard.h"

#include "board/Point.h"

namespace tavix {

TwoEntranceBoard::TwoEntranceBoard() : TwoEntranceBoard("NORMAL") {}

TwoEntranceBoard::TwoEntranceBoard(const std::string& levelName) {
    MakeBackgroundSprite(GetBackgroundElementNameForLevel(levelName));
    SetHomePosition(18, 18);
    MakeCpuSprite();
    BlockWallTiles();
    AddCreepEntrance(10, 0, 10, -1, {{9, 0}, {11, 0}});
    AddCreepEntrance(0, 10, -1, 10, {{0, 9}, {0, 11}});
}

void TwoEntranceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    BlockWallTiles();
}

void TwoEntranceBoard::BlockWallTiles() {
    BlockTile(8, 0);
    BlockTile(12, 0);
    BlockTile(0, 8);
    BlockTile(0, 12);
}

}  // namespace tavix
