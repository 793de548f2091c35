/*
 * Keeps one opening's tiles and its route, and passes that route to the creeps it releases. The
 * start tile has to be set before FindPath can search. The route is not saved: Load drops it, so
 * FindPath must succeed again before creeps are released with one.
 */
#include "board/CreepEntrance.h"

#include "board/AStarPathFinder.h"
#include "board/BoardMap.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "creeps/Creep.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {

bool IsOnMap(const BoardMap& map, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < map.getWidthInTiles() && y < map.getHeightInTiles();
}

}  // namespace

CreepEntrance::~CreepEntrance() = default;

// Call this before AddOtherCoordinates, so that the start tile heads the list. The list and
// startingCoordinates share one Point. A second call appends another tile and leaves the earlier
// one in the list.
void CreepEntrance::SetStartingCoordinates(std::shared_ptr<Point> tileCoordinates,
                                           FVector2 startingPositionValue) {
    startingCoordinates = std::move(tileCoordinates);
    startingPosition = startingPositionValue;
    tileList.push_back(startingCoordinates);
}

void CreepEntrance::AddOtherCoordinates(std::shared_ptr<Point> p) {
    tileList.push_back(std::move(p));
}

bool CreepEntrance::FindPath(BoardMap& map, const Point& homePosition) {
    if (!startingCoordinates) {
        Log::Write("A creep entrance without a start tile has no route");
        return false;
    }
    // The search indexes its nodes by tile, so both ends must lie on the map.
    if (!IsOnMap(map, startingCoordinates->x, startingCoordinates->y) ||
        !IsOnMap(map, homePosition.x, homePosition.y)) {
        Log::Write("No route from the creep entrance at " +
                   TileText(startingCoordinates->x, startingCoordinates->y) + " to " +
                   TileText(homePosition.x, homePosition.y) + ": a tile lies off the board");
        return false;
    }
    AStarPathFinder pathFinder(map, 1000, true);
    std::shared_ptr<PathFinderPath> found = pathFinder.findPath(
        nullptr, startingCoordinates->x, startingCoordinates->y, homePosition.x, homePosition.y);
    // The old route stays in place here, so go by the return value: GetPath may still give a route
    // found on an earlier state of the map.
    if (!found) return false;
    path = std::move(found);
    return true;
}

// Before the first successful FindPath the route handed over is null. FindPath later swaps the
// pointer and does not edit the old route object.
void CreepEntrance::ReleaseCreep(Creep& creep) const {
    creep.SetPosition(startingPosition.x, startingPosition.y);
    creep.SetPath(path);
}

bool CreepEntrance::Contains(int32_t x, int32_t y) const {
    for (const auto& tile : tileList) {
        if (tile && tile->x == x && tile->y == y) return true;
    }
    return false;
}

void CreepEntrance::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveItem(keyPrefix, "s", startingCoordinates);
    serializer.SaveList(keyPrefix, "tL", tileList);
    serializer.SaveVector2(keyPrefix, "sp", startingPosition);
}

void CreepEntrance::Load(Serializer& serializer, const std::string& keyPrefix) {
    startingCoordinates = serializer.LoadItem<Point>(keyPrefix, "s");
    std::vector<std::shared_ptr<Point>> loadedTiles;
    serializer.LoadList(keyPrefix, "tL", loadedTiles);
    startingPosition = serializer.LoadVector2(keyPrefix, "sp");
    // A failure up to here leaves the tile list and route as they were, though the start tile and
    // position are already overwritten.
    if (serializer.HasFailed()) return;
    if (!startingCoordinates) {
        serializer.Fail("a creep entrance in the saved game has no start tile");
        return;
    }
    tileList.clear();
    // Null entries are dropped, so the list may end up empty; the start tile is then put back
    // below.
    for (auto& tile : loadedTiles) {
        if (tile) tileList.push_back(std::move(tile));
    }
    // The start tile is always the first of the entrance's tiles, as one and the same point.
    if (tileList.empty() || tileList.front() != startingCoordinates)
        tileList.insert(tileList.begin(), startingCoordinates);
    path.reset();
}

}  // namespace tavix
