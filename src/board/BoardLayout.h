#pragma once
// The fixed plan of each board layout as plain data: the CPU's home tile, the wall tiles, the
// reserved tiles and the creep entrances. The layout classes build their boards from it, and the
// asset baker draws the backgrounds and level pictures from it, so the two cannot disagree.
#include <cstdint>
#include <string>
#include <vector>

namespace tavix {

struct LayoutTile {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const LayoutTile&) const = default;
};

struct EntranceLayout {
    LayoutTile start;          // the tile its route begins on
    float startPositionX = 0;  // where its creeps appear, one tile outside the board
    float startPositionY = 0;
    std::vector<LayoutTile> otherTiles;  // the rest of the opening

    // The start tile, then the others.
    std::vector<LayoutTile> Tiles() const;
};

enum class BoardLayoutId {
    ONE_ENTRANCE,
    TWO_ENTRANCE,
    FOUR_ENTRANCE,
    TOP_CORNERS,
    FORKED_PATH,
    BLACK_ICE
};

struct BoardLayout {
    BoardLayoutId id = BoardLayoutId::ONE_ENTRANCE;
    LayoutTile home;
    std::vector<LayoutTile> walls;     // blocked: neither walkable nor buildable
    std::vector<LayoutTile> reserved;  // walkable, but no tower may cover them
    std::vector<EntranceLayout> entrances;

    // Every tile of every opening, start tiles first within each.
    std::vector<LayoutTile> EntranceTiles() const;
    // The route an empty board of this layout gives each entrance, start tile to home tile
    // (the game's own search), with the given tiles blocked as well (a tower a level puts on the
    // board before play); an entrance without a route gets an empty list.
    std::vector<std::vector<LayoutTile>> EmptyBoardRoutes(
        const std::vector<LayoutTile>& alsoBlocked = {}) const;
};

// The plan of one layout.
const BoardLayout& GetBoardLayout(BoardLayoutId id);

// Which layout and background picture each of the nine levels plays on.
struct LevelBoard {
    std::string levelName;
    std::string backgroundElement;
    BoardLayoutId layout;
};
const std::vector<LevelBoard>& LEVEL_BOARDS();

}  // namespace tavix
