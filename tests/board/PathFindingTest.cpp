// Routes of the A* search on the board map: the routes the game relies on, no corner cutting, the
// depth limit, and agreement with a plain reachability search on many random boards.
#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <set>

#include "board/AStarPathFinder.h"
#include "board/BoardMap.h"
#include "board/Heuristics.h"
#include "board/PathFinderPath.h"
#include "board/PathFindingContext.h"
#include "support/BoardMazes.h"

namespace tavix {
namespace {

using Route = std::vector<std::pair<int, int>>;

// Copies the steps into a vector of pairs, so that whole routes can be compared and a mismatch
// prints every tile.
Route Tiles(const PathFinderPath& path) {
    Route r;
    for (int i = 0; i < path.getLength(); ++i)
        r.emplace_back(path.getX(i), path.getY(i));
    return r;
}

// A context that asks about one step, as the search does.
class FixedContext : public PathFindingContext {
  public:
    FixedContext(int sx, int sy) : _sx(sx), _sy(sy) {}
    Mover* getMover() const override { return nullptr; }
    int getSourceX() const override { return _sx; }
    int getSourceY() const override { return _sy; }
    int getSearchDistance() const override { return 0; }

  private:
    int _sx;
    int _sy;
};

// Says whether one move between neighbouring tiles is legal. The map itself decides, with the
// source tile passed in through the context, so the corner rule of the game is used here and not a
// second version of it. The bounds are tested first, so the map is only asked about tiles that lie
// on it.
bool StepAllowed(const BoardMap& map, std::pair<int, int> from, std::pair<int, int> to) {
    int dx = to.first - from.first;
    int dy = to.second - from.second;
    // Eight directions count as steps; staying on the same tile does not.
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return false;
    if (to.first < 0 || to.second < 0 || to.first >= map.getWidthInTiles() ||
        to.second >= map.getHeightInTiles())
        return false;
    FixedContext context(from.first, from.second);
    return !map.blocked(&context, to.first, to.second);
}

// Start first, target last, every step a legal move, no tile twice.
void ExpectLegalRoute(const BoardMap& map, const Route& route, std::pair<int, int> start,
                      std::pair<int, int> target) {
    // Front and back must not be called on an empty vector. The assertion only leaves this helper,
    // and the calling test goes on.
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), start);
    EXPECT_EQ(route.back(), target);
    // A set drops duplicates, so it is smaller than the route as soon as one tile occurs twice.
    std::set<std::pair<int, int>> seen(route.begin(), route.end());
    EXPECT_EQ(seen.size(), route.size()) << "a tile repeats";
    for (size_t i = 1; i < route.size(); ++i) {
        EXPECT_TRUE(StepAllowed(map, route[i - 1], route[i]))
            << "(" << route[i - 1].first << "," << route[i - 1].second << ") -> (" << route[i].first
            << "," << route[i].second << ")";
    }
}

// Counts the tiles the search looks at.
class CountingMap : public BoardMap {
  public:
    using BoardMap::BoardMap;
    // The search reports each tile it looks at through this hook, so a count of 0 proves that it
    // never began.
    void pathFinderVisited(int, int) override { ++visits; }
    int visits = 0;
};

TEST(PathFindingTest, EmptyMapDiagonalIsTheTwentyTilesOfTheDiagonal) {
    BoardMap map(20, 20);
    AStarPathFinder finder(map, 1000, true);
    auto path = finder.findPath(nullptr, 0, 0, 19, 19);
    ASSERT_TRUE(path);
    // The target is 19 columns and 19 rows away, so a route of 20 tiles has to be diagonal at
    // every step. No other route is as short, and the expected one does not depend on how ties are
    // settled.
    Route expected;
    for (int i = 0; i < 20; ++i)
        expected.emplace_back(i, i);
    EXPECT_EQ(Tiles(*path), expected);
}

TEST(PathFindingTest, SameStartAndTargetGivesNoRoute) {
    BoardMap map(20, 20);
    AStarPathFinder finder(map, 1000, true);
    // The result is null, not a route of one tile, so a caller must handle a start that is already
    // the target.
    EXPECT_EQ(finder.findPath(nullptr, 7, 3, 7, 3), nullptr);
    // And the finder is still good for the next search.
    auto path = finder.findPath(nullptr, 7, 3, 8, 3);
    ASSERT_TRUE(path);
    EXPECT_EQ(Tiles(*path), (Route{{7, 3}, {8, 3}}));
}

TEST(PathFindingTest, BlockedTargetGivesNoRouteWithoutSearching) {
    CountingMap map(20, 20);
    map.setBlocked(19, 19, true);
    AStarPathFinder finder(map, 1000, true);
    EXPECT_EQ(finder.findPath(nullptr, 0, 0, 19, 19), nullptr);
    // The blocked target has to be noticed before any tile is looked at.
    EXPECT_EQ(map.visits, 0);
}

TEST(PathFindingTest, BlockedStartStillLeavesWhenItsNeighboursAllowIt) {
    BoardMap map(20, 20);
    map.setBlocked(0, 0, true);
    AStarPathFinder finder(map, 1000, true);
    // The search tests the tiles that are entered, not the one it starts from. The forked board
    // needs this, since its entrances start inside a wall.
    auto path = finder.findPath(nullptr, 0, 0, 5, 0);
    ASSERT_TRUE(path);
    EXPECT_EQ(Tiles(*path), (Route{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

TEST(PathFindingTest, TowersTouchingAtACornerLeaveNoDiagonalGap) {
    BoardMap map(20, 20);
    BlockFootprint(map, 4, 4);  // (4..5, 4..5)
    BlockFootprint(map, 6, 6);  // (6..7, 6..7), touching the first at one corner
    AStarPathFinder finder(map, 1000, true);
    // The tiles (6, 5) and (5, 6) are both free and touch diagonally, but the step between them
    // would pass between the blocked (5, 5) and (6, 6). A route of two tiles would be exactly that
    // step.
    auto path = finder.findPath(nullptr, 6, 5, 5, 6);
    ASSERT_TRUE(path);
    Route route = Tiles(*path);
    ExpectLegalRoute(map, route, {6, 5}, {5, 6});
    EXPECT_GT(route.size(), 2u) << "squeezed through the corner";

    // The same holds with the corner the other way round.
    BoardMap mirrored(20, 20);
    BlockFootprint(mirrored, 6, 4);
    BlockFootprint(mirrored, 4, 6);
    AStarPathFinder mirroredFinder(mirrored, 1000, true);
    auto around = mirroredFinder.findPath(nullptr, 5, 5, 6, 6);
    ASSERT_TRUE(around);
    ExpectLegalRoute(mirrored, Tiles(*around), {5, 5}, {6, 6});
    EXPECT_GT(around->getLength(), 2);
}

TEST(PathFindingTest, EqualRoutesAroundAWallGoTheWayTheNeighbourOrderReachesFirst) {
    // A wall across the middle column with open rows above and below: the two ways round
    // are mirror images, so only the neighbour order and the open list's tie order choose.
    BoardMap map(5, 5);
    for (int y = 1; y <= 3; ++y)
        map.setBlocked(2, y, true);
    AStarPathFinder finder(map, 1000, true);
    auto path = finder.findPath(nullptr, 0, 2, 4, 2);
    ASSERT_TRUE(path);
    // The route goes by row 0, though row 4 would be just as short. It takes (1, 0) between (1, 1)
    // and (2, 0) because the direct diagonal would cut the corner of the wall tile (2, 1). A
    // change to the neighbour order or to the tie order shows up here.
    EXPECT_EQ(Tiles(*path), (Route{{0, 2}, {1, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {4, 2}}));
}

TEST(PathFindingTest, TheSerpentineIsWalkedCorridorByCorridor) {
    BoardMap map = MakeSerpentineMaze();
    AStarPathFinder finder(map, 1000, true);
    auto path = finder.findPath(nullptr, 0, 0, 19, 19);
    ASSERT_TRUE(path);
    Route route = Tiles(*path);
    ExpectLegalRoute(map, route, {0, 0}, {19, 19});
    // An open map needs only 20 tiles from corner to corner, so 150 can only come from walking the
    // corridors.
    EXPECT_GE(route.size(), 150u);
    // Closing the last gap closes the route.
    map.setBlocked(0, 16, true);
    // The gap is two tiles high, so both must be blocked to close it. The finder was built before
    // this change and must see it, so it has to read the map again in each search.
    map.setBlocked(0, 17, true);
    EXPECT_EQ(finder.findPath(nullptr, 0, 0, 19, 19), nullptr);
}

TEST(PathFindingTest, TheDepthLimitEndsTheSearchButATouchedTargetStillGivesItsRoute) {
    BoardMap map(20, 20);
    // The target gets its parent at depth 19, which is also where the limit of 19 bites.
    AStarPathFinder reached(map, 19, true);
    auto path = reached.findPath(nullptr, 0, 0, 19, 19);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->getLength(), 20);
    // The route has 20 tiles and so 19 steps. With a limit of 18 the search stops before the
    // target has got a parent, and there is no route to return.
    AStarPathFinder tooShort(map, 18, true);
    EXPECT_EQ(tooShort.findPath(nullptr, 0, 0, 19, 19), nullptr);
}

TEST(PathFindingTest, WithoutDiagonalsEveryStepIsStraight) {
    BoardMap map(20, 20);
    AStarPathFinder finder(map, 1000, false);
    auto path = finder.findPath(nullptr, 0, 0, 3, 3);
    ASSERT_TRUE(path);
    Route route = Tiles(*path);
    // Three columns and three rows make six straight steps, and the start tile is the seventh.
    ASSERT_EQ(route.size(), 7u);
    for (size_t i = 1; i < route.size(); ++i) {
        EXPECT_EQ(std::abs(route[i].first - route[i - 1].first) +
                      std::abs(route[i].second - route[i - 1].second),
                  1);
    }
}

TEST(PathFindingTest, EndsOffTheMapGiveNoRoute) {
    BoardMap map(20, 20);
    AStarPathFinder finder(map, 1000, true);
    // One end is off the map in each call: first the start in column -1, then the target in column
    // 20, the first past the right edge.
    EXPECT_EQ(finder.findPath(nullptr, -1, 0, 5, 5), nullptr);
    EXPECT_EQ(finder.findPath(nullptr, 0, 0, 20, 5), nullptr);
}

// A plain breadth-first search with the same step rule.
bool Reachable(const BoardMap& map, std::pair<int, int> start, std::pair<int, int> target) {
    // A tile is marked as seen when it is queued, not when it is taken out, so it enters the queue
    // at most once and the loop must end.
    std::set<std::pair<int, int>> seen{start};
    std::queue<std::pair<int, int>> queue;
    queue.push(start);
    while (!queue.empty()) {
        auto at = queue.front();
        queue.pop();
        if (at == target) return true;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                std::pair<int, int> next{at.first + dx, at.second + dy};
                if (seen.count(next) || !StepAllowed(map, at, next)) continue;
                seen.insert(next);
                queue.push(next);
            }
        }
    }
    return false;
}

TEST(PathFindingTest, RandomBoardsAgreeWithAReachabilitySearch) {
    // The fixed seed makes a failing trial repeat on the same build. The standard leaves the
    // distributions and the order of the two arguments below to the implementation, so another
    // toolchain may draw other boards, and no check may depend on one particular trial.
    std::mt19937 random(12345);
    int routes = 0;
    for (int trial = 0; trial < 300; ++trial) {
        BoardMap map(20, 20);
        int towers = std::uniform_int_distribution<int>(0, 60)(random);
        for (int t = 0; t < towers; ++t) {
            // A footprint covers two tiles each way, so its corner goes up to 18 to stay within 0
            // to 19. Footprints may overlap.
            BlockFootprint(map, std::uniform_int_distribution<int>(0, 18)(random),
                           std::uniform_int_distribution<int>(0, 18)(random));
        }
        std::pair<int, int> start{std::uniform_int_distribution<int>(0, 19)(random),
                                  std::uniform_int_distribution<int>(0, 19)(random)};
        std::pair<int, int> target{std::uniform_int_distribution<int>(0, 19)(random),
                                   std::uniform_int_distribution<int>(0, 19)(random)};
        map.setBlocked(start.first, start.second, false);
        // The two searches differ here on purpose: the finder gives null when start and target are
        // equal, while Reachable returns true at once.
        if (start == target) continue;
        AStarPathFinder finder(map, 1000, true);
        auto path =
            finder.findPath(nullptr, start.first, start.second, target.first, target.second);
        // Only the start has been cleared, so the target may still lie under a tower and then has
        // to count as unreachable.
        bool reachable =
            !map.isBlocked(target.first, target.second) && Reachable(map, start, target);
        ASSERT_EQ(path != nullptr, reachable) << "trial " << trial;
        if (path) {
            ++routes;
            ExpectLegalRoute(map, Tiles(*path), start, target);
        }
    }
    // Keeps the comparison from passing on boards that nearly all lack a route.
    EXPECT_GT(routes, 100);
}

TEST(PathFindingTest, HeuristicEstimates) {
    BoardMap map(20, 20);
    struct Case {
        const AStarHeuristic* heuristic;
        float expected;
    };
    ClosestHeuristic closest;
    ClosestSquaredHeuristic squared;
    ManhattanHeuristic manhattan(2);
    // From (1, 1) to (4, 5) is 3 columns and 4 rows: the distance is 5, its square 25, and the
    // Manhattan sum 7 times the factor 2 is 14. The estimate must be the same in both directions.
    for (Case c : {Case{&closest, 5.0f}, Case{&squared, 25.0f}, Case{&manhattan, 14.0f}}) {
        EXPECT_EQ(c.heuristic->getCost(map, nullptr, 1, 1, 4, 5), c.expected);
        EXPECT_EQ(c.heuristic->getCost(map, nullptr, 4, 5, 1, 1), c.expected);
    }
    EXPECT_EQ(closest.getCost(map, nullptr, 0, 0, 1, 1), std::sqrt(2.0f));
}

TEST(PathFindingTest, OtherHeuristicsAlsoFindLegalRoutes) {
    BoardMap map = MakeSerpentineMaze();
    for (int which = 0; which < 2; ++which) {
        std::unique_ptr<AStarHeuristic> h;
        if (which == 0) h = std::make_unique<ClosestSquaredHeuristic>();
        if (which == 1) h = std::make_unique<ManhattanHeuristic>(1);
        // The finder takes ownership of the heuristic, so each pass makes a new one.
        AStarPathFinder finder(map, 1000, true, std::move(h));
        auto path = finder.findPath(nullptr, 0, 0, 19, 19);
        ASSERT_TRUE(path);
        // Only legality is checked, not length. These estimates can be higher than the real cost,
        // and A* then no longer promises the shortest route.
        ExpectLegalRoute(map, Tiles(*path), {0, 0}, {19, 19});
    }
}

}  // namespace
}  // namespace tavix
