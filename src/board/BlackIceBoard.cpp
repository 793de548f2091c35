#include "board/BlackIceBoard.h"

#include "board/Point.h"

namespace tavix {

BlackIceBoard::BlackIceBoard() {
    MakeBackgroundSprite(GetBackgroundElementNameForLevel("\"BLACK ICE\""));
    SetHomePosition(10, 18);
    MakeCpuSprite();
    BlockWallTiles();
    AddCreepEntrance(0, 1, -1, 1, {{0, 0}, {0, 2}});
    AddCreepEntrance(19, 1, 20, 1, {{19, 0}, {19, 2}});
    // Reserved tiles stay walkable, so marking them after the routes changes no route.
    ReserveRingTiles();
}

void BlackIceBoard::BuildBoardMap(int32_t mapWidth, int32_t mapHeight) {
    Board::BuildBoardMap(mapWidth, mapHeight);
    BlockWallTiles();
    ReserveRingTiles();
}

void BlackIceBoard::BlockWallTiles() {
    BlockTile(0, 3);
    BlockTile(19, 3);
}

void BlackIceBoard::ReserveRingTiles() {
    // The ring of tiles round the 2 × 2 centre (9 … 10, 9 … 10).
    for (int32_t x = 8; x <= 11; ++x) {
        for (int32_t y = 8; y <= 11; ++y) {
            const bool inCentre = x >= 9 && x <= 10 && y >= 9 && y <= 10;
            if (!inCentre) ReserveTile(x, y);
        }
    }
}

}  // namespace tavix
