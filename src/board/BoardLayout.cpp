#include "board/BoardLayout.h"

#include "board/AStarPathFinder.h"
#include "board/BoardMap.h"
#include "board/PathFinderPath.h"

namespace tavix {

namespace {

constexpr int32_t BOARD_TILES = 20;

std::vector<BoardLayout> MakeLayouts() {
    std::vector<BoardLayout> layouts;
    // One three-tile opening in the top edge, the CPU in the bottom-right corner.
    layouts.push_back(
        {BoardLayoutId::ONE_ENTRANCE, {18, 18}, {{3, 0}}, {}, {{{1, 0}, 1, -1, {{0, 0}, {2, 0}}}}});
    // Openings in the top and the left edge, the CPU in the bottom-right corner.
    layouts.push_back(
        {BoardLayoutId::TWO_ENTRANCE,
         {18, 18},
         {{8, 0}, {12, 0}, {0, 8}, {0, 12}},
         {},
         {{{10, 0}, 10, -1, {{9, 0}, {11, 0}}}, {{0, 10}, -1, 10, {{0, 9}, {0, 11}}}}});
    // An opening at each corner, the CPU trapped in the middle.
    layouts.push_back({BoardLayoutId::FOUR_ENTRANCE,
                       {10, 10},
                       {{0, 3}, {0, 16}, {19, 3}, {19, 16}},
                       {},
                       {{{0, 1}, -1, 1, {{0, 0}, {0, 2}}},
                        {{0, 18}, -1, 18, {{0, 17}, {0, 19}}},
                        {{19, 1}, 20, 1, {{19, 0}, {19, 2}}},
                        {{19, 18}, 20, 18, {{19, 17}, {19, 19}}}}});
    // Openings by the two top corners, the CPU close below the top edge.
    layouts.push_back({BoardLayoutId::TOP_CORNERS,
                       {10, 4},
                       {{0, 3}, {19, 3}},
                       {},
                       {{{0, 1}, -1, 1, {{0, 0}, {0, 2}}}, {{19, 1}, 20, 1, {{19, 0}, {19, 2}}}}});
    // A wall two tiles wide and five deep splits one opening in two. The start tiles lie on the
    // wall itself: a route never tests its own start tile, so the creeps step onto the wall and
    // leave it sideways, one stream each way.
    BoardLayout forked{BoardLayoutId::FORKED_PATH,
                       {10, 9},
                       {{7, 0}, {12, 0}},
                       {},
                       {{{9, 0}, 9, -1, {{8, 0}}}, {{10, 0}, 10, -1, {{11, 0}}}}};
    for (int32_t x = 9; x <= 10; ++x) {
        for (int32_t y = 0; y <= 4; ++y)
            forked.walls.push_back({x, y});
    }
    layouts.push_back(forked);
    // Openings by the top corners, the CPU at the bottom, and a reserved ring round the 2 × 2
    // centre that keeps other towers one tile away from the "BLACK ICE" tower.
    BoardLayout blackIce{BoardLayoutId::BLACK_ICE,
                         {10, 18},
                         {{0, 3}, {19, 3}},
                         {},
                         {{{0, 1}, -1, 1, {{0, 0}, {0, 2}}}, {{19, 1}, 20, 1, {{19, 0}, {19, 2}}}}};
    for (int32_t y = 8; y <= 11; ++y) {
        for (int32_t x = 8; x <= 11; ++x) {
            const bool inCentre = x >= 9 && x <= 10 && y >= 9 && y <= 10;
            if (!inCentre) blackIce.reserved.push_back({x, y});
        }
    }
    layouts.push_back(blackIce);
    return layouts;
}

}  // namespace

std::vector<LayoutTile> EntranceLayout::Tiles() const {
    std::vector<LayoutTile> tiles{start};
    tiles.insert(tiles.end(), otherTiles.begin(), otherTiles.end());
    return tiles;
}

std::vector<LayoutTile> BoardLayout::EntranceTiles() const {
    std::vector<LayoutTile> tiles;
    for (const auto& entrance : entrances) {
        const auto own = entrance.Tiles();
        tiles.insert(tiles.end(), own.begin(), own.end());
    }
    return tiles;
}

std::vector<std::vector<LayoutTile>> BoardLayout::EmptyBoardRoutes(
    const std::vector<LayoutTile>& alsoBlocked) const {
    BoardMap map(BOARD_TILES, BOARD_TILES);
    for (const auto& wall : walls)
        map.setBlocked(wall.x, wall.y, true);
    for (const auto& tile : alsoBlocked)
        map.setBlocked(tile.x, tile.y, true);
    for (const auto& tile : reserved)
        map.setBuildable(tile.x, tile.y, false);
    std::vector<std::vector<LayoutTile>> routes;
    for (const auto& entrance : entrances) {
        // The same search an entrance runs for its route.
        AStarPathFinder finder(map, 1000, true);
        auto path = finder.findPath(nullptr, entrance.start.x, entrance.start.y, home.x, home.y);
        std::vector<LayoutTile> route;
        for (int i = 0; path && i < path->getLength(); ++i)
            route.push_back({path->getX(i), path->getY(i)});
        routes.push_back(std::move(route));
    }
    return routes;
}

const BoardLayout& GetBoardLayout(BoardLayoutId id) {
    static const std::vector<BoardLayout> layouts = MakeLayouts();
    return layouts[static_cast<size_t>(id)];
}

const std::vector<LevelBoard>& LEVEL_BOARDS() {
    static const std::vector<LevelBoard> boards = {
        {"EASY", "board_background_1", BoardLayoutId::ONE_ENTRANCE},
        {"NORMAL", "board_background_2", BoardLayoutId::TWO_ENTRANCE},
        {"HARD", "board_background_3", BoardLayoutId::TWO_ENTRANCE},
        {"TROJAN SWARM", "board_background_9", BoardLayoutId::TWO_ENTRANCE},
        {"TRAPPED!", "board_background_4", BoardLayoutId::FOUR_ENTRANCE},
        {"FORKED PATH", "board_background_5", BoardLayoutId::FORKED_PATH},
        {"\"BLACK ICE\"", "board_background_6", BoardLayoutId::BLACK_ICE},
        {"LAST STAND", "board_background_8", BoardLayoutId::TWO_ENTRANCE},
        {"DRIP FEED", "board_background_7", BoardLayoutId::TOP_CORNERS},
    };
    return boards;
}

}  // namespace tavix
