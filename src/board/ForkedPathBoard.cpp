#include "board/ForkedPathBoard.h"

#include "board/Point.h"

namespace tavix {

ForkedPathBoard::ForkedPathBoard() {
    BlockWallTiles();
    MakeBackgroundSprite(GetBackgroundElementNameForLevel("FORKED PATH"));
    SetHomePosition(10, 9);
    MakeCpuSprite();
    // The start tiles lie on the wall itself: a route never tests its own start tile, so the
    // creeps step onto the wall and leave it sideways, one stream each way.
    AddCreepEntrance(9, 0, 9, -1, {{8, 0}});
    AddCreepEntrance(10, 0, 10, -1, {{11, 0}});
}

void ForkedPathBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    BlockWallTiles();
}

void ForkedPathBoard::BlockWallTiles() {
    BlockTile(7, 0);
    BlockTile(12, 0);
    for (int32_t x = 9; x <= 10; ++x) {
        for (int32_t y = 0; y <= 4; ++y)
            BlockTile(x, y);
    }
}

}  // namespace tavix
