/*
 * Exercises the game board through its public calls: placing and selling towers, releasing and
 * rerouting creeps, and advancing time with Update, which reports events in a BoardStepResult.
 * Tower placement is checked in two stages, first the tiles of the footprint and then whether the
 * entrances and living creeps still have a way to the home area, and a refusal must leave the map,
 * layers, counts and paths as they were. Update is checked for its order: sold towers leave and
 * routes are renewed, creeps move, then towers act. Shared pointers are often compared by
 * identity, so a test can tell a kept route from an equal new one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "board/BlackIceBoard.h"
#include "board/Board.h"
#include "board/BoardMap.h"
#include "board/BoardStepResult.h"
#include "board/CreepEntrance.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "board/TwoEntranceBoard.h"
#include "creeps/BaseCreep.h"
#include "platform/util/Log.h"
#include "support/BoardTestKit.h"
#include "towers/Tower.h"

namespace tavix {
namespace {

using test::BoardTestCreep;
using test::BoardTestTower;

// Fixture for the tests that build a board. The rounding tests do without it, because RoundToTile
// is static and needs no board.
class BoardTest : public ::testing::Test {
  protected:
    // Runs before each test, so the sprite elements are in place before a board is constructed and
    // no test inherits atlas state from another.
    void SetUp() override { test::ResetTestAtlases(test::BoardTestElements()); }

    // A creep standing at a tile position with no entrance and no path, as a trojan's child
    // would stand before it is given its route.
    static std::shared_ptr<BoardTestCreep> StandingCreep(Board& board, float x, float y,
                                                         float speed = 1) {
        // The container has to exist before AddCreep, which hangs it in the board's creep layer.
        // Unlike ReleaseCreep, this route sets no entrance, path or starting position, so a test
        // can put the creep on whatever tile it needs.
        auto creep = std::make_shared<BoardTestCreep>(1, speed);
        creep->SetParent(&board);
        creep->SetPosition(x, y);
        creep->CreateContainer();
        board.AddCreep(creep);
        return creep;
    }

    // The coordinates name the upper left tile of a footprint two tiles wide and two high: (10, 4)
    // takes columns 10 and 11 of rows 4 and 5. Creating the tower does not place it; AddTower
    // decides that.
    static std::shared_ptr<BoardTestTower> TowerAt(int x, int y,
                                                   const std::string& name = "ANTIVIRUS") {
        return std::make_shared<BoardTestTower>(name, x, y);
    }

    // Compares routes by content, for cases where a recomputed route may be a different object
    // with the same steps.
    static bool SameSteps(const PathFinderPath& a, const PathFinderPath& b) {
        // Checking the lengths first keeps every index of the loop valid for both paths.
        if (a.getLength() != b.getLength()) return false;
        for (int i = 0; i < a.getLength(); ++i) {
            if (a.getX(i) != b.getX(i) || a.getY(i) != b.getY(i)) return false;
        }
        return true;
    }
};

// Ties go to the even tile, not away from zero: 4.5 gives 4 but 5.5 gives 6, and -0.5 gives 0 but
// -1.5 gives -2. Placement depends on this rule, since it decides which tile a creep between two
// tiles occupies.
TEST(BoardRoundingTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int tile;
    };
    // 19.5 rounds to 20, already one past the last column of a board 20 tiles wide, while 18.5
    // stays on it at 18. The values 2.49 and 2.51 show that only exact halves follow the even
    // rule.
    const Case cases[] = {{4.5f, 4},   {5.5f, 6},  {-0.5f, 0},  {-1.5f, -2},
                          {0.5f, 0},   {2.49f, 2}, {2.51f, 3},  {19.5f, 20},
                          {18.5f, 18}, {7.0f, 7},  {-1.0f, -1}, {-0.51f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Board::RoundToTile(c.value), c.tile) << c.value;
}

TEST(BoardRoundingTest, PositionsFarOffTheBoardStayFarOffWithoutOverflow) {
    // A crafted saved game may put a creep anywhere; the sanitizer build fails on an overflowing
    // conversion, the others would see a tile on the board.
    const float far[] = {1e30f,
                         -1e30f,
                         3e9f,
                         -3e9f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
    for (float value : far) {
        const int32_t tile = Board::RoundToTile(value);
        // The exact tile is left open; it only has to lie far outside the 20 by 20 board on either
        // side.
        EXPECT_TRUE(tile > 1000 || tile < -1000) << value << " gives " << tile;
        // The sign must survive as well. For NaN the comparison value > 0 is false, so together
        // with the check above NaN has to give a tile below -1000.
        EXPECT_EQ(tile > 0, value > 0) << value;
    }
    // Large values within range still round normally and are not clamped. A float holds 1000000.5
    // exactly, so this is a true half and goes to the even 1000000.
    EXPECT_EQ(Board::RoundToTile(1000000.5f), 1000000);
}

TEST_F(BoardTest, ACreepBlocksTheTileItsPositionRoundsTo) {
    auto board = std::make_shared<OneEntranceBoard>();
    StandingCreep(*board, 4.5f, 7.0f);   // column 4
    // Each axis rounds on its own: 5.5 goes up to 6 while 10.5 goes down to 10, which is why row
    // 11 is still free below.
    StandingCreep(*board, 5.5f, 10.5f);  // column 6, row 10
    EXPECT_FALSE(board->IsTileBuildable(4, 7));
    EXPECT_TRUE(board->IsTileBuildable(5, 7));
    EXPECT_FALSE(board->IsTileBuildable(6, 10));
    EXPECT_TRUE(board->IsTileBuildable(5, 10));
    EXPECT_TRUE(board->IsTileBuildable(6, 11));

    // A footprint covering columns 5 and 6 of rows 9 and 10 holds the second creep.
    EXPECT_FALSE(board->IsTowerBuildableAt(Point(5, 9)));
    // Covers columns 6 and 7 of rows 10 and 11, so the creep sits in the upper left tile of the
    // footprint. One column further right, at (7, 10), the footprint misses it.
    EXPECT_FALSE(board->IsTowerBuildableAt(Point(6, 10)));
    EXPECT_TRUE(board->IsTowerBuildableAt(Point(7, 10)));
    // Columns 5 and 6 of rows 7 and 8 hold neither (the first creep is in column 4).
    EXPECT_TRUE(board->IsTowerBuildableAt(Point(5, 7)));
    // Here the first creep's tile (4, 7) is the lower right corner of columns 3 and 4, rows 6 and
    // 7.
    EXPECT_FALSE(board->IsTowerBuildableAt(Point(3, 6)));
}

TEST_F(BoardTest, PlacementTestsOnTheOneEntranceBoard) {
    auto board = std::make_shared<OneEntranceBoard>();
    // Occupies columns 10 and 11 of rows 4 and 5 for the tower rows of both tables below.
    ASSERT_TRUE(board->AddTower(TowerAt(10, 4)));
    struct Case {
        int x, y;
        bool buildable;
        const char* why;
    };
    // Each point is an upper left corner. The home area covers tiles 17 to 19 both ways, so a
    // tower at (16, 16) reaches into it with its tile (17, 17), while one at (15, 15) ends at 16.
    // The entrance takes (1, 0) and (2, 0), the wall (3, 0).
    const Case towerCases[] = {
        {16, 16, false, "touches the home area"},
        {15, 15, true, "one tile clear of the home area"},
        {17, 15, true, "above the home area"},
        {15, 17, true, "left of the home area"},
        {17, 18, false, "inside the home area"},
        {0, 0, false, "on the entrance"},
        {2, 0, false, "on the entrance and the wall"},
        {3, 0, false, "on the wall"},
        {4, 0, true, "beside the wall"},
        {0, 1, true, "below the entrance"},
        {10, 4, false, "on a tower"},
        {11, 5, false, "overlapping a tower"},
        {12, 4, true, "beside a tower"},
        {19, 5, false, "half off the board"},
        {-1, 5, false, "half off the board"},
    };
    for (const Case& c : towerCases)
        EXPECT_EQ(board->IsTowerBuildableAt(Point(c.x, c.y)), c.buildable) << c.why;

    // The same board asked about single tiles. (16, 16) is free here though a tower there is
    // refused, because only the tower's other tiles touch the home area. Coordinates off the board
    // must answer false.
    const Case tileCases[] = {
        {17, 17, false, "home area"},    {19, 19, false, "home area corner"},
        {16, 16, true, "beside home"},   {3, 0, false, "wall"},
        {2, 0, false, "entrance"},       {1, 0, false, "entrance start"},
        {11, 5, false, "tower"},         {12, 5, true, "free"},
        {20, 3, false, "off the board"}, {3, -1, false, "off the board"},
    };
    for (const Case& c : tileCases)
        EXPECT_EQ(board->IsTileBuildable(c.x, c.y), c.buildable) << c.why;
}

TEST_F(BoardTest, ReservedTilesRefuseTowersButStayWalkable) {
    auto board = std::make_shared<BlackIceBoard>();
    EXPECT_FALSE(board->IsTileBuildable(8, 8));
    // Buildable and blocked are separate questions: the map's blocked flag is what closes a tile
    // to walkers, so a reserved tile must refuse towers without setting it.
    EXPECT_FALSE(board->GetMap().isBlocked(8, 8));
    EXPECT_TRUE(board->IsTileBuildable(9, 9));
    // The footprint runs from 7 to 8 both ways and so includes the reserved (8, 8). Towers at (6,
    // 6) and (9, 9) end just before it and start just after it.
    EXPECT_FALSE(board->IsTowerBuildableAt(Point(7, 7)));
    EXPECT_TRUE(board->IsTowerBuildableAt(Point(6, 6)));
    EXPECT_TRUE(board->IsTowerBuildableAt(Point(9, 9)));
}

TEST_F(BoardTest, WallingOffTheOnlyEntranceIsRefusedAndLeavesNoTrace) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto left = TowerAt(0, 1);
    ASSERT_TRUE(board->AddTower(left));
    // Taken after the first tower was accepted, so it is the route the refused placement has to
    // leave in use.
    std::shared_ptr<PathFinderPath> routeBefore = board->GetCreepEntranceList()[0]->GetPath();
    const int basesBefore = board->GetBaseLayer()->GetChildCount();

    // Tiles 2 and 3 of rows 1 and 2 close the last way out past the wall at (3, 0).
    auto closing = TowerAt(2, 1);
    // The footprint alone is fine, so the refusal below can only come from the route check in
    // AddTower. A true answer from IsTowerBuildableAt therefore does not promise that the tower
    // will be accepted.
    ASSERT_TRUE(board->IsTowerBuildableAt(*closing->GetPosition()));
    EXPECT_FALSE(board->AddTower(closing));

    // The four tiles closed for the trial must be open again, while the first tower's tile checked
    // afterwards stays blocked.
    for (int x = 2; x <= 3; ++x) {
        for (int y = 1; y <= 2; ++y)
            EXPECT_FALSE(board->GetMap().isBlocked(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(board->GetMap().isBlocked(0, 1));
    ASSERT_EQ(board->GetTowerList().size(), 1u);
    EXPECT_EQ(board->GetTowerCount("ANTIVIRUS"), 1);
    EXPECT_EQ(board->GetBaseLayer()->GetChildCount(), basesBefore);
    EXPECT_FALSE(closing->IsShown());
    EXPECT_EQ(closing->GetParent(), nullptr);
    // The very same path object, not merely an equal one: a refused tower must not replace the
    // entrance's route, since creeps share it by pointer.
    EXPECT_EQ(board->GetCreepEntranceList()[0]->GetPath(), routeBefore);
}

TEST_F(BoardTest, EnclosingAnOffRouteCreepIsRefusedAndChangesNoCreepPath) {
    auto board = std::make_shared<OneEntranceBoard>();
    // Has no path yet. The first accepted tower below makes the board route every creep, which is
    // how this one gets the path read further down.
    auto enclosed = StandingCreep(*board, 5, 10);
    // A creep released at the entrance, walking its entrance's route.
    auto walker = std::make_shared<BoardTestCreep>(1);
    board->ReleaseCreep(walker);

    ASSERT_TRUE(board->AddTower(TowerAt(4, 8)));
    ASSERT_TRUE(board->AddTower(TowerAt(6, 9)));
    ASSERT_TRUE(board->AddTower(TowerAt(5, 11)));
    std::shared_ptr<PathFinderPath> enclosedPath = enclosed->GetPath();
    std::shared_ptr<PathFinderPath> walkerPath = walker->GetPath();
    ASSERT_NE(enclosedPath, nullptr);
    // The walker stands outside the board by the start tile, which counts as on the route.
    EXPECT_EQ(walkerPath, board->GetCreepEntranceList()[0]->GetPath());
    // A release starts a creep at step 0; the rerouting done for an accepted tower moved it on to
    // the step after the start tile.
    EXPECT_EQ(walker->GetCurrentPathStepIndex(), 1);

    // The fourth side closes the ring round tile (5, 10): every entrance keeps a route, but
    // the creep standing there would have none.
    auto closing = TowerAt(3, 10);
    // After three towers the creep can leave only through (4, 10) and (4, 11), and this footprint
    // covers both. The tiles themselves are free, so only the creep's lost route can refuse the
    // tower.
    ASSERT_TRUE(board->IsTowerBuildableAt(*closing->GetPosition()));
    EXPECT_FALSE(board->AddTower(closing));
    EXPECT_EQ(board->GetTowerList().size(), 3u);
    EXPECT_FALSE(board->GetMap().isBlocked(3, 10));
    EXPECT_FALSE(board->GetMap().isBlocked(4, 11));
    // Both pointers must be unchanged, including the walker's, which still had a route. New paths
    // may be handed out only once every creep is known to have one.
    EXPECT_EQ(enclosed->GetPath(), enclosedPath);
    EXPECT_EQ(walker->GetPath(), walkerPath);
}

// Builds the same ring as the test before, but the creep inside is dead and so must not hold up
// the fourth tower, even though it is still in the board's list.
TEST_F(BoardTest, ADeadCreepNeedsNoWayHome) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto enclosed = StandingCreep(*board, 5, 10);
    ASSERT_TRUE(board->AddTower(TowerAt(4, 8)));
    ASSERT_TRUE(board->AddTower(TowerAt(6, 9)));
    ASSERT_TRUE(board->AddTower(TowerAt(5, 11)));
    // Killed by a tower; the board takes it off only at its next step.
    enclosed->Die();
    EXPECT_TRUE(board->AddTower(TowerAt(3, 10)));
}

TEST_F(BoardTest, ReroutedCreepsKeepTheSharedRouteOrGetTheirOwn) {
    auto board = std::make_shared<OneEntranceBoard>();
    const std::shared_ptr<CreepEntrance>& entrance = board->GetCreepEntranceList()[0];
    std::shared_ptr<PathFinderPath> route = entrance->GetPath();
    // The creep is put on step 3 and expected to head for step 4, so the route must be long enough
    // for both.
    ASSERT_GE(route->getLength(), 6);

    // One creep on the route's fourth tile, one beside the route with no entrance, one on the
    // CPU's tile.
    auto onRoute = std::make_shared<BoardTestCreep>(1);
    board->ReleaseCreep(onRoute);
    onRoute->SetPosition(static_cast<float>(route->getX(3)), static_cast<float>(route->getY(3)));
    auto offRoute = StandingCreep(*board, 12, 2);
    auto atHome = StandingCreep(*board, 18, 18);
    // An empty path serves as a marker: if the creep on the home tile were rerouted, the pointer
    // would change.
    auto homePath = std::make_shared<PathFinderPath>();
    atHome->SetPath(homePath, 0);

    ASSERT_TRUE(board->UpdateCreepPaths());
    EXPECT_EQ(onRoute->GetPath(), route);
    // The index names the next step to walk to, not the one stood on. A creep on step 3 therefore
    // gets 4 and does not turn back to the start.
    EXPECT_EQ(onRoute->GetCurrentPathStepIndex(), 4);
    ASSERT_NE(offRoute->GetPath(), nullptr);
    EXPECT_NE(offRoute->GetPath(), route);
    // An own route begins at the tile the creep stands on, so step 0 is (12, 2) and walking goes
    // on with step 1.
    EXPECT_EQ(offRoute->GetPath()->getX(0), 12);
    EXPECT_EQ(offRoute->GetPath()->getY(0), 2);
    EXPECT_EQ(offRoute->GetCurrentPathStepIndex(), 1);
    EXPECT_EQ(atHome->GetPath(), homePath);
}

TEST_F(BoardTest, ACreepKilledByATowerIsReportedAtTheNextStep) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto creep = std::make_shared<BoardTestCreep>(1);
    board->ReleaseCreep(creep);
    auto tower = TowerAt(10, 10);
    ASSERT_TRUE(board->AddTower(tower));
    // Towers act after the creeps have been handled in the same step, so this kill comes too late
    // for the first result and has to appear in the second.
    tower->onUpdate = [](BoardTestTower& t, float) {
        for (const auto& c : t.GetParent()->GetCreepList())
            c->Hit(1000, 1);
    };

    BoardStepResult result;
    board->Update(0.1f, result);
    EXPECT_EQ(creep->GetState(), Creep::STATE_DEAD);
    EXPECT_TRUE(result.creepsKilledList.empty());
    // The dead creep keeps its place in the list until the next step, so code that walks the list
    // between steps must expect dead entries.
    EXPECT_EQ(board->GetCreepCount(), 1);

    result.Clear();
    board->Update(0.1f, result);
    ASSERT_EQ(result.creepsKilledList.size(), 1u);
    EXPECT_EQ(result.creepsKilledList[0], creep);
    EXPECT_EQ(board->GetCreepCount(), 0);
}

TEST_F(BoardTest, AnArrivalIsReportedOnceAndNeverAsAKill) {
    auto board = std::make_shared<OneEntranceBoard>();
    // At speed 10 a step of one second covers 10 tiles, far more than the roughly 2.4 left on the
    // path, so the creep arrives within a single Update.
    auto creep = StandingCreep(*board, 16, 17, 10);
    auto path = std::make_shared<PathFinderPath>();
    path->appendStep(16, 17);
    path->appendStep(17, 18);
    path->appendStep(18, 18);
    creep->SetPath(path, 1);
    auto slow = StandingCreep(*board, 5, 5, 0.1f);

    BoardStepResult result;
    board->Update(1, result);
    ASSERT_EQ(result.creepsReachedDestinationList.size(), 1u);
    EXPECT_EQ(result.creepsReachedDestinationList[0], creep);
    EXPECT_TRUE(result.creepsKilledList.empty());
    // An arrived creep ends in the same state as a killed one. It must leave the list in the step
    // of its arrival, or the next step would take it for a kill and report it a second time.
    EXPECT_EQ(creep->GetState(), Creep::STATE_DEAD);
    // Its sprite container has been taken out of the creep layer too.
    EXPECT_EQ(creep->GetContainer()->GetContainer(), nullptr);
    ASSERT_EQ(board->GetCreepCount(), 1);
    EXPECT_EQ(board->GetCreepList()[0], slow);

    result.Clear();
    board->Update(1, result);
    EXPECT_TRUE(result.creepsKilledList.empty());
    EXPECT_TRUE(result.creepsReachedDestinationList.empty());
}

TEST_F(BoardTest, ASaleReopensTilesAndReroutesCreepsBeforeTheyMove) {
    auto board = std::make_shared<OneEntranceBoard>();
    const std::shared_ptr<CreepEntrance>& entrance = board->GetCreepEntranceList()[0];
    // Keeps the steps of the open route for comparison, because the entrance gets another path
    // once the tower stands on this one.
    auto freshRoute = std::make_shared<PathFinderPath>(*entrance->GetPath());

    // A tower on the third tile of the open route makes the entrance go round it.
    auto tower = TowerAt(freshRoute->getX(2), freshRoute->getY(2), "FIREWALL");
    ASSERT_TRUE(board->IsTowerBuildableAt(*tower->GetPosition()));
    ASSERT_TRUE(board->AddTower(tower));
    std::shared_ptr<PathFinderPath> detour = entrance->GetPath();
    ASSERT_FALSE(SameSteps(*detour, *freshRoute));
    EXPECT_EQ(board->GetTowerCount("FIREWALL"), 1);

    // A creep standing on the start tile, which both routes share.
    auto creep = std::make_shared<BoardTestCreep>(1, 0.5f);
    board->ReleaseCreep(creep);
    creep->SetPosition(1, 0);
    // Needed because the creep was moved by hand after its release; this matches it to the detour
    // from where it now stands.
    ASSERT_TRUE(board->UpdateCreepPaths());
    ASSERT_EQ(creep->GetPath(), detour);

    // Selling only marks the tower. The removal, the reopened tiles and the new routes all follow
    // within the next Update.
    tower->SetState(Tower::STATE_SOLD);
    BoardStepResult result;
    board->Update(1, result);

    ASSERT_EQ(result.towersSoldList.size(), 1u);
    EXPECT_EQ(result.towersSoldList[0], tower);
    EXPECT_TRUE(board->GetTowerList().empty());
    EXPECT_EQ(board->GetTowerCount("FIREWALL"), 0);
    EXPECT_FALSE(tower->IsShown());
    // The sold tower still knows its position, which gives the four tiles that have to be open
    // again.
    const Point& p = *tower->GetPosition();
    for (int dx = 0; dx <= 1; ++dx) {
        for (int dy = 0; dy <= 1; ++dy)
            EXPECT_FALSE(board->GetMap().isBlocked(p.x + dx, p.y + dy));
    }
    // Compared by steps, since the recomputed route need not be the object copied earlier.
    EXPECT_TRUE(SameSteps(*entrance->GetPath(), *freshRoute));
    // The creep already walks the new route: it is half a tile along towards its second step.
    EXPECT_EQ(creep->GetPath(), entrance->GetPath());
    EXPECT_EQ(creep->GetCurrentPathStepIndex(), 1);
    const FVector2 target(static_cast<float>(freshRoute->getX(1)),
                          static_cast<float>(freshRoute->getY(1)));
    const FVector2 moved = creep->GetPosition() - FVector2(1, 0);
    const FVector2 towards = target - FVector2(1, 0);
    // Speed 0.5 for one second gives half a tile. The next check is a cross product, zero when the
    // movement lies on the line to the target, and the last a dot product, positive when it points
    // towards it. For a target one tile right and one down, the movement is about (0.354, 0.354),
    // giving 0 and about 0.707.
    EXPECT_NEAR(moved.Length(), 0.5f, 1e-5f);
    EXPECT_NEAR(moved.x * towards.y - moved.y * towards.x, 0, 1e-5f);
    EXPECT_GT(moved.x * towards.x + moved.y * towards.y, 0);
}

TEST_F(BoardTest, ReleaseAtTwoEntrancesAddsTheCreepAndADuplicate) {
    auto board = std::make_shared<TwoEntranceBoard>();
    // Level 7, speed 1, life multiplier 1.5 and bounty multiplier 2 differ from one another, so a
    // duplicate that mixed up or dropped a value would show.
    auto creep = std::make_shared<BoardTestCreep>(7, 1, 1.5f, 2);
    board->ReleaseCreep(creep);

    ASSERT_EQ(board->GetCreepCount(), 2);
    const auto& creeps = board->GetCreepList();
    const auto& entrances = board->GetCreepEntranceList();
    EXPECT_EQ(creeps[0], creep);
    ASSERT_NE(creeps[1], creep);
    // The duplicate must be of the same derived type, not a plain base creep.
    auto second = std::dynamic_pointer_cast<BoardTestCreep>(creeps[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLevel(), 7);
    EXPECT_EQ(second->GetMaxLifeMultiplier(), 1.5f);
    EXPECT_EQ(second->GetPowerBountyMultiplier(), 2);
    EXPECT_EQ(second->GetMaxLife(), creep->GetMaxLife());
    EXPECT_EQ(second->GetPowerBounty(), creep->GetPowerBounty());

    // Creep and entrance share an index: the original goes to the first entrance and the duplicate
    // to the second, each with its own entrance's route.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(creeps[i]->GetParent(), board.get());
        EXPECT_EQ(creeps[i]->GetOriginatingEntrance(), entrances[i]);
        EXPECT_EQ(creeps[i]->GetPosition(), entrances[i]->GetStartingPosition());
        EXPECT_EQ(std::static_pointer_cast<BaseCreep>(creeps[i])->GetPath(),
                  entrances[i]->GetPath());
        EXPECT_EQ(std::static_pointer_cast<BaseCreep>(creeps[i])->GetCurrentPathStepIndex(), 0);
        EXPECT_EQ(creeps[i]->GetContainer()->GetContainer(), board->GetCreepLayer().get());
    }
    // Both starting points lie one tile outside the board, above the top edge and left of the left
    // edge, so creeps walk in from off the map.
    EXPECT_EQ(creeps[0]->GetPosition(), FVector2(10, -1));
    EXPECT_EQ(creeps[1]->GetPosition(), FVector2(-1, 10));
}

TEST_F(BoardTest, AddCreepPutsTheCreepFirst) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto released = std::make_shared<BoardTestCreep>(1);
    board->ReleaseCreep(released);
    auto child = StandingCreep(*board, 4, 4);
    ASSERT_EQ(board->GetCreepCount(), 2);
    // The child was added last yet stands at the front, ahead of the creep already released. Code
    // that holds an index into the list across AddCreep would then point at another creep.
    EXPECT_EQ(board->GetCreepList()[0], child);
    EXPECT_EQ(child->GetContainer()->GetContainer(), board->GetCreepLayer().get());
}

TEST_F(BoardTest, TheStepMovesCreepsThenLetsTowersActAndHandsOverTheBonuses) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto creep = std::make_shared<BoardTestCreep>(1);
    board->ReleaseCreep(creep);
    auto tower = TowerAt(10, 10, "RECHARGER");
    ASSERT_TRUE(board->AddTower(tower));
    FVector2 seenByTower;
    // Records where the tower sees the creep during its own turn. Equality with the position after
    // Update proves that the creep had finished moving by then.
    tower->onUpdate = [&](BoardTestTower& t, float) {
        seenByTower = t.GetParent()->GetCreepList()[0]->GetPosition();
        t.GetParent()->AddPlayerCashBonus(3);
    };
    // Bonuses given between steps wait on the board for the next Update. The cash bonus of 2 joins
    // the 3 given by the tower during the step, making the 5 reported as power.
    board->AddPlayerScoreBonus(7);
    board->AddPlayerCashBonus(2);

    BoardStepResult result;
    board->Update(0.5f, result);
    EXPECT_EQ(tower->updateCount, 1);
    EXPECT_EQ(seenByTower, creep->GetPosition());
    EXPECT_NE(creep->GetPosition(), FVector2(1, -1));
    EXPECT_EQ(result.playerPowerBonus, 5);
    EXPECT_EQ(result.playerScoreBonus, 7);

    result.Clear();
    tower->onUpdate = nullptr;
    board->Update(0.5f, result);
    // Handing the totals over also resets them on the board; otherwise the 5 and 7 would be paid
    // out again on each step.
    EXPECT_EQ(result.playerPowerBonus, 0);
    EXPECT_EQ(result.playerScoreBonus, 0);
}

TEST_F(BoardTest, TowersAreCountedByName) {
    auto board = std::make_shared<OneEntranceBoard>();
    ASSERT_TRUE(board->AddTower(TowerAt(5, 5, "E.M.P.")));
    ASSERT_TRUE(board->AddTower(TowerAt(8, 5, "E.M.P.")));
    ASSERT_TRUE(board->AddTower(TowerAt(11, 5, "\"BLACK ICE\"")));
    // A name outside the counted ones does not stop the placement, but the tower is left out of
    // every count.
    ASSERT_TRUE(board->AddTower(TowerAt(14, 5, "NOT A TOWER")));
    EXPECT_EQ(board->GetTowerCount("E.M.P."), 2);
    EXPECT_EQ(board->GetTowerCount("\"BLACK ICE\""), 1);
    EXPECT_EQ(board->GetTowerCount("ANTIVIRUS"), 0);
    EXPECT_EQ(board->GetTowerCount("NOT A TOWER"), 0);
    // Eight counters in a fixed order, with the last two for the names used above. They add up to
    // 3 although four towers stand on the board.
    EXPECT_EQ(board->GetTowerCountList(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 2, 1}));
}

TEST_F(BoardTest, AnAcceptedTowerGetsTheBoardAndItsLayers) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto tower = TowerAt(6, 6);
    // Acceptance is what ties the tower to this board: it sets the parent, hands over the three
    // layers the tower draws on, shows it and closes its four tiles.
    ASSERT_TRUE(board->AddTower(tower));
    EXPECT_EQ(tower->GetParent(), board.get());
    EXPECT_EQ(tower->GetBaseLayer(), board->GetBaseLayer());
    EXPECT_EQ(tower->GetTurretLayer(), board->GetTurretLayer());
    EXPECT_EQ(tower->GetFiringEffectsLayer(), board->GetFiringEffectLayer());
    EXPECT_TRUE(tower->IsShown());
    for (int dx = 0; dx <= 1; ++dx) {
        for (int dy = 0; dy <= 1; ++dy)
            EXPECT_TRUE(board->GetMap().isBlocked(6 + dx, 6 + dy));
    }
}

TEST_F(BoardTest, AFootprintOffTheBoardOrOnClosedTilesIsRefusedWithoutHarm) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto first = TowerAt(6, 6);
    ASSERT_TRUE(board->AddTower(first));
    // Created after the valid placement, so that only the refusals below are counted.
    LogCapture log;
    EXPECT_FALSE(board->AddTower(TowerAt(19, 4)));
    EXPECT_FALSE(board->AddTower(TowerAt(4, -1)));
    // Overlapping the first tower: undoing the trial must not open the first tower's tiles.
    EXPECT_FALSE(board->AddTower(TowerAt(7, 7)));
    // The same tower a second time: its tiles are closed by itself, and it must not be listed or
    // counted twice.
    EXPECT_FALSE(board->AddTower(first));
    EXPECT_FALSE(board->AddTower(nullptr));
    // Five refusals but four log lines, so one of them is silent.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(board->GetMap().isBlocked(7, 7));
    // Belongs only to the refused footprint at (7, 7), so it has to be open, while (7, 7) itself
    // stays closed for the first tower.
    EXPECT_FALSE(board->GetMap().isBlocked(8, 8));
    EXPECT_EQ(board->GetTowerList().size(), 1u);
    EXPECT_EQ(board->GetTowerCount("ANTIVIRUS"), 1);
}

TEST_F(BoardTest, ABoardWithoutEntrancesReleasesNothing) {
    auto board = std::make_shared<Board>();
    LogCapture log;
    // With no entrance there is nowhere to start, so the creep is dropped with one log line and
    // not added to the list.
    board->ReleaseCreep(std::make_shared<BoardTestCreep>(1));
    EXPECT_EQ(board->GetCreepCount(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(BoardTest, TheBoardIsBuiltOfSixLayersAndAHiddenCursor) {
    auto board = std::make_shared<Board>();
    ASSERT_EQ(board->GetChildCount(), 6);
    // The child order is fixed from background to cursor, and code that fetches a layer by index
    // relies on it.
    EXPECT_EQ(board->GetChildAt(0), board->GetBackgroundLayer());
    EXPECT_EQ(board->GetChildAt(1), board->GetBaseLayer());
    EXPECT_EQ(board->GetChildAt(2), board->GetCreepLayer());
    EXPECT_EQ(board->GetChildAt(3), board->GetTurretLayer());
    EXPECT_EQ(board->GetChildAt(4), board->GetFiringEffectLayer());
    EXPECT_EQ(board->GetChildAt(5), board->GetCursorLayer());
    EXPECT_EQ(board->GetWidth(), 20);
    EXPECT_EQ(board->GetHeight(), 20);
    // A plain board keeps its home position at (0, 0).
    EXPECT_EQ(board->GetHomePosition()->x, 0);
    EXPECT_EQ(board->GetHomePosition()->y, 0);
    EXPECT_EQ(board->GetTowerCountList(), std::vector<int32_t>(8, 0));

    const auto& cursor = board->GetCursorSprite();
    ASSERT_EQ(board->GetCursorLayer()->GetChildCount(), 1);
    EXPECT_EQ(board->GetCursorLayer()->GetChildAt(0), cursor);
    // The cursor exists from the start with an element and a scale already set, so showing it
    // needs only the visibility switched.
    EXPECT_FALSE(cursor->IsVisible());
    ASSERT_NE(cursor->GetElement(), nullptr);
    EXPECT_EQ(cursor->GetElement()->name, "cursor1");
    EXPECT_FLOAT_EQ(cursor->GetScale(), 48.0f / 32.0f);
    const auto& animation = Board::CURSOR_ANIMATION();
    ASSERT_EQ(animation->GetFrameCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Frames count from 0 but element names from 1, so frame 0 is cursor1, the element the
        // hidden sprite starts with.
        EXPECT_EQ(animation->GetFrame(i), "cursor" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(animation->GetFrameDuration(i), 0.1f);
    }
}

TEST_F(BoardTest, TheCpuShowsItsDamage) {
    auto board = std::make_shared<OneEntranceBoard>();
    // The element is looked up by name, so the name must exist in the atlases the fixture set up.
    board->SetCpuSpriteElement("cpu_damage_3");
    EXPECT_EQ(board->GetCpuSprite()->GetElement()->name, "cpu_damage_3");
}

}  // namespace
}  // namespace tavix
