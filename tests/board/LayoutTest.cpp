/*
 * Checks the board layouts against a table of expected homes, walls, reserved tiles, backgrounds
 * and entrances. Tests that go through the table build a new board from each row and compare its
 * map tile by tile, its entrances by index and its sprites. Further tests compare the plan of each
 * level with the board that level really uses, including the routes. The rest follow the creeps
 * that are released, a route search that fails, and an entrance that is saved and loaded. Each
 * test starts from freshly reset atlases, which the fixture sets up before any board is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BlackIceBoard.h"
#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BoardMap.h"
#include "board/CreepEntrance.h"
#include "board/ForkedPathBoard.h"
#include "board/FourEntranceBoard.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "board/TopCornersBoard.h"
#include "board/TwoEntranceBoard.h"
#include "creeps/BaseCreep.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "persistence/BasicSerializer.h"
#include "support/BoardTestKit.h"

namespace tavix {
namespace {

using Tile = std::pair<int, int>;

// The start is the tile on the map where the route begins, while startPosition is where a creep
// appears, one tile outside it: tile (0, 1) goes with position (-1, 1). The others are the further
// tiles of the opening, in the order in which the entrance lists them after the start.
struct EntranceCase {
    Tile start;
    FVector2 startPosition;
    std::vector<Tile> others;
};

// One row holds what a board must look like. The make function builds a new board on each call, so
// a test can add towers or release creeps without changing what the next test sees. Entrances are
// compared by index, so their order here must match the order in which the board creates them.
struct LayoutCase {
    std::string name;
    std::function<std::shared_ptr<Board>()> make;
    std::string background;
    Tile home;
    std::vector<Tile> walls;
    std::vector<Tile> reserved;
    std::vector<EntranceCase> entrances;
};

std::vector<LayoutCase> Layouts() {
    // The wall is two columns wide and five rows deep, ten tiles, with (7, 0) and (12, 0) added.
    // It covers (9, 0) and (10, 0), the start tiles of both entrances, so on this board the starts
    // themselves are blocked.
    std::vector<Tile> forkedWalls{{7, 0}, {12, 0}};
    for (int x = 9; x <= 10; ++x) {
        for (int y = 0; y <= 4; ++y)
            forkedWalls.push_back({x, y});
    }
    // The twelve tiles are the outline of a 4 by 4 square from (8, 8) to (11, 11). The four tiles
    // inside stay buildable, and the outline can still be walked on because it is reserved, not
    // blocked.
    const std::vector<Tile> ring{{8, 8},  {9, 8},   {10, 8}, {11, 8}, {8, 9},   {11, 9},
                                 {8, 10}, {11, 10}, {8, 11}, {9, 11}, {10, 11}, {11, 11}};
    const EntranceCase topLeft{{0, 1}, {-1, 1}, {{0, 0}, {0, 2}}};
    const EntranceCase topRight{{19, 1}, {20, 1}, {{19, 0}, {19, 2}}};
    return {
        {"OneEntranceBoard",
         [] { return std::make_shared<OneEntranceBoard>(); },
         "board_background_1",
         {18, 18},
         {{3, 0}},
         {},
         {{{1, 0}, {1, -1}, {{0, 0}, {2, 0}}}}},
        {"TwoEntranceBoard",
         [] { return std::make_shared<TwoEntranceBoard>(); },
         "board_background_2",
         {18, 18},
         {{8, 0}, {12, 0}, {0, 8}, {0, 12}},
         {},
         {{{10, 0}, {10, -1}, {{9, 0}, {11, 0}}}, {{0, 10}, {-1, 10}, {{0, 9}, {0, 11}}}}},
        {"FourEntranceBoard",
         [] { return std::make_shared<FourEntranceBoard>(); },
         "board_background_4",
         {10, 10},
         {{0, 3}, {0, 16}, {19, 3}, {19, 16}},
         {},
         {topLeft,
          {{0, 18}, {-1, 18}, {{0, 17}, {0, 19}}},
          topRight,
          {{19, 18}, {20, 18}, {{19, 17}, {19, 19}}}}},
        {"TopCornersBoard",
         [] { return std::make_shared<TopCornersBoard>(); },
         "board_background_7",
         {10, 4},
         {{0, 3}, {19, 3}},
         {},
         {topLeft, topRight}},
        {"ForkedPathBoard",
         [] { return std::make_shared<ForkedPathBoard>(); },
         "board_background_5",
         {10, 9},
         forkedWalls,
         {},
         {{{9, 0}, {9, -1}, {{8, 0}}}, {{10, 0}, {10, -1}, {{11, 0}}}}},
        {"BlackIceBoard",
         [] { return std::make_shared<BlackIceBoard>(); },
         "board_background_6",
         {10, 18},
         {{0, 3}, {19, 3}},
         ring,
         {topLeft, topRight}},
    };
}

class LayoutTest : public ::testing::Test {
  protected:
    // Runs before every test, so each one finds the same elements whatever an earlier test left in
    // the atlases.
    void SetUp() override { test::ResetTestAtlases(test::BoardTestElements()); }
};

TEST_F(LayoutTest, EveryLayoutHasItsHomeWallsReservedTilesAndEntrances) {
    for (const LayoutCase& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        std::shared_ptr<Board> board = layout.make();
        const BoardMap& map = board->GetMap();
        EXPECT_EQ(board->GetHomePosition()->x, layout.home.first);
        EXPECT_EQ(board->GetHomePosition()->y, layout.home.second);

        const std::set<Tile> walls(layout.walls.begin(), layout.walls.end());
        const std::set<Tile> reserved(layout.reserved.begin(), layout.reserved.end());
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 20; ++y) {
                EXPECT_EQ(map.isBlocked(x, y), walls.count({x, y}) == 1) << x << "," << y;
                // Blocked and buildable are separate flags. A wall is expected to be blocked yet
                // still flagged buildable, and a reserved tile is open to creeps but not
                // buildable, so neither flag can be worked out from the other.
                EXPECT_EQ(map.isBuildable(x, y), reserved.count({x, y}) == 0) << x << "," << y;
            }
        }

        const auto& entrances = board->GetCreepEntranceList();
        // A wrong count has to stop the test here, since the loop uses one index for both lists.
        ASSERT_EQ(entrances.size(), layout.entrances.size());
        for (size_t i = 0; i < entrances.size(); ++i) {
            SCOPED_TRACE("entrance " + std::to_string(i + 1));
            const CreepEntrance& entrance = *entrances[i];
            const EntranceCase& e = layout.entrances[i];
            EXPECT_EQ(entrance.GetStartingCoordinates()->x, e.start.first);
            EXPECT_EQ(entrance.GetStartingCoordinates()->y, e.start.second);
            EXPECT_EQ(entrance.GetStartingPosition(), e.startPosition);
            // The list holds the start tile as well as the others, hence the one more; an entrance
            // with two others has three tiles.
            ASSERT_EQ(entrance.GetTileList().size(), e.others.size() + 1);
            // This compares pointers: the first tile must be the very Point that holds the start,
            // not a copy with equal coordinates.
            EXPECT_EQ(entrance.GetTileList()[0], entrance.GetStartingCoordinates());
            for (size_t k = 0; k < e.others.size(); ++k) {
                EXPECT_EQ(entrance.GetTileList()[k + 1]->x, e.others[k].first);
                EXPECT_EQ(entrance.GetTileList()[k + 1]->y, e.others[k].second);
                EXPECT_TRUE(entrance.Contains(e.others[k].first, e.others[k].second));
            }
            // Every route runs from the start tile to the CPU over open tiles.
            const auto& route = entrance.GetPath();
            // No search is asked for in this test, so a board must already have found its routes
            // by the time it is built.
            ASSERT_NE(route, nullptr);
            EXPECT_EQ(route->getX(0), e.start.first);
            EXPECT_EQ(route->getY(0), e.start.second);
            EXPECT_EQ(route->getX(route->getLength() - 1), layout.home.first);
            EXPECT_EQ(route->getY(route->getLength() - 1), layout.home.second);
            // Counting begins at 1 because the start tile may lie in a wall, as both starts of the
            // forked board do.
            for (int k = 1; k < route->getLength(); ++k)
                EXPECT_FALSE(map.isBlocked(route->getX(k), route->getY(k))) << "step " << k;
        }
    }
}

TEST_F(LayoutTest, RebuildingTheMapPutsTheLayoutBack) {
    for (const LayoutCase& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        std::shared_ptr<Board> board = layout.make();
        // The tower covers columns 4 and 5 and rows 12 and 13. None of the layouts has a wall, a
        // reserved tile, an entrance or its home there, so the same spot can be used on all of
        // them; a new layout has to leave it free too.
        ASSERT_TRUE(board->AddTower(std::make_shared<test::BoardTestTower>("ANTIVIRUS", 4, 12)));
        // The rebuild has to bring back the fixed walls and reserved tiles and also the tiles of
        // the tower already standing on the board.
        board->BuildBoardMap(20, 20);
        // The map is fetched after the rebuild, so the checks read the map that the board holds
        // now.
        const BoardMap& map = board->GetMap();
        const std::set<Tile> walls(layout.walls.begin(), layout.walls.end());
        const std::set<Tile> reserved(layout.reserved.begin(), layout.reserved.end());
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 20; ++y) {
                // The tower only blocks its tiles. The buildable flag below it is expected to stay
                // as the layout set it.
                const bool tower = (x == 4 || x == 5) && (y == 12 || y == 13);
                EXPECT_EQ(map.isBlocked(x, y), tower || walls.count({x, y}) == 1) << x << "," << y;
                EXPECT_EQ(map.isBuildable(x, y), reserved.count({x, y}) == 0) << x << "," << y;
            }
        }
    }
}

TEST_F(LayoutTest, BackgroundAndCpuArePlacedAndScaled) {
    for (const LayoutCase& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        std::shared_ptr<Board> board = layout.make();
        const auto& layer = board->GetBackgroundLayer();
        // The child order is fixed: first the background, then the CPU.
        ASSERT_EQ(layer->GetChildCount(), 2);
        EXPECT_EQ(layer->GetChildAt(0), board->GetBackgroundSprite());
        EXPECT_EQ(layer->GetChildAt(1), board->GetCpuSprite());
        ASSERT_NE(board->GetBackgroundSprite()->GetElement(), nullptr);
        EXPECT_EQ(board->GetBackgroundSprite()->GetElement()->name, layout.background);
        // The board is 20 tiles of 24 units, 480 in all, and 480 / 512 gives a scale of 0.9375.
        EXPECT_FLOAT_EQ(board->GetBackgroundSprite()->GetScale(), 480.0f / 512.0f);
        EXPECT_EQ(board->GetBackgroundSprite()->GetPosition(), FVector2(0, 0));

        const auto& cpu = board->GetCpuSprite();
        ASSERT_NE(cpu->GetElement(), nullptr);
        EXPECT_EQ(cpu->GetElement()->name, "cpu");
        // The scale is 72 / 160 = 0.45, where 72 is the width of three tiles.
        EXPECT_FLOAT_EQ(cpu->GetScale(), 24.0f * 3 / 160);
        // The origin is the centre of the board, and the half puts the CPU in the middle of its
        // tile. Map rows grow downwards while the scene's y grows upwards, so y is subtracted:
        // home (18, 18) gives x = 24 * 18.5 - 240 = 204 and y = 240 - 444 = -204.
        EXPECT_FLOAT_EQ(cpu->GetX(), 24 * (layout.home.first + 0.5f) - 240);
        EXPECT_FLOAT_EQ(cpu->GetY(), 240 - 24 * (layout.home.second + 0.5f));
    }
}

TEST_F(LayoutTest, TheTwoEntranceBoardShowsTheBackgroundOfItsLevel) {
    // Four levels have a picture of their own on this board, and a name that matches no level
    // falls back to board_background_1.
    const std::pair<std::string, std::string> cases[] = {
        {"NORMAL", "board_background_2"},        {"HARD", "board_background_3"},
        {"TROJAN SWARM", "board_background_9"},  {"LAST STAND", "board_background_8"},
        {"NO SUCH LEVEL", "board_background_1"},
    };
    for (const auto& [level, element] : cases) {
        auto board = std::make_shared<TwoEntranceBoard>(level);
        EXPECT_EQ(board->GetBackgroundSprite()->GetElement()->name, element) << level;
    }
    // A restored board starts with the default picture; its level can put its own back.
    auto restored = std::make_shared<TwoEntranceBoard>();
    restored->SetBackgroundSpriteElement("board_background_3");
    EXPECT_EQ(restored->GetBackgroundSprite()->GetElement()->name, "board_background_3");
    // Changing the element must leave the sprite at the board's scale, or the new picture would
    // not fit the board.
    EXPECT_FLOAT_EQ(restored->GetBackgroundSprite()->GetScale(), 480.0f / 512.0f);
}

// The level pictures are drawn from the layouts' plans: each level's plan must be the board the
// level really plays on, with the routes that board finds.
TEST_F(LayoutTest, EveryLevelsPlanIsTheBoardItPlaysOnWithItsRoutes) {
    // The loop below only visits the plans, so without this count a level that has no plan would
    // go unnoticed.
    ASSERT_EQ(LEVEL_BOARDS().size(), Levels::LEVEL_NAMES_LIST().size());
    for (const LevelBoard& plan : LEVEL_BOARDS()) {
        SCOPED_TRACE(plan.levelName);
        std::shared_ptr<Level> level = Levels::GetLevelByName(plan.levelName);
        ASSERT_TRUE(level);
        ASSERT_EQ(level->GetName(), plan.levelName);
        // The board is borrowed from the level, which the shared pointer above keeps alive for the
        // rest of the pass.
        const Board& board = *level->GetBoard();
        const BoardLayout& layout = GetBoardLayout(plan.layout);
        EXPECT_EQ(Levels::GetBackgroundByName(plan.levelName), plan.backgroundElement);
        EXPECT_EQ(board.GetHomePosition()->x, layout.home.x);
        EXPECT_EQ(board.GetHomePosition()->y, layout.home.y);
        // The level select puts its CPU on the preview's socket by this.
        EXPECT_EQ(Levels::GetHomePositionByName(plan.levelName).x, layout.home.x);
        EXPECT_EQ(Levels::GetHomePositionByName(plan.levelName).y, layout.home.y);
        for (int y = 0; y < board.GetHeight(); ++y)
            for (int x = 0; x < board.GetWidth(); ++x) {
                const bool wall = std::find(layout.walls.begin(), layout.walls.end(),
                                            LayoutTile{x, y}) != layout.walls.end();
                EXPECT_EQ(board.GetMap().isBlocked(x, y), wall) << x << ", " << y;
            }
        // These are the routes of a board without towers. They can be compared with the level's
        // own because the level has just been made and nothing has been built on it.
        const auto routes = layout.EmptyBoardRoutes();
        const auto& entrances = board.GetCreepEntranceList();
        ASSERT_EQ(entrances.size(), routes.size());
        for (size_t i = 0; i < entrances.size(); ++i) {
            const PathFinderPath& path = *entrances[i]->GetPath();
            // The lengths must agree before the tiles are compared, because the loop reads both
            // routes with the index of the first.
            ASSERT_EQ(static_cast<size_t>(path.getLength()), routes[i].size()) << "entrance " << i;
            for (int k = 0; k < path.getLength(); ++k)
                EXPECT_EQ((LayoutTile{path.getX(k), path.getY(k)}),
                          routes[i][static_cast<size_t>(k)]);
        }
    }
}

TEST_F(LayoutTest, TheOneEntranceRouteAndRelease) {
    auto board = std::make_shared<OneEntranceBoard>();
    const CreepEntrance& entrance = *board->GetCreepEntranceList()[0];
    EXPECT_TRUE(entrance.Contains(2, 0));
    EXPECT_TRUE(entrance.Contains(1, 0));
    // Neither the wall next to the opening, (3, 0), nor the position outside the map where creeps
    // appear, (1, -1), is part of the entrance.
    EXPECT_FALSE(entrance.Contains(3, 0));
    EXPECT_FALSE(entrance.Contains(1, -1));

    auto creep = std::make_shared<test::BoardTestCreep>(1);
    board->ReleaseCreep(creep);
    EXPECT_EQ(creep->GetPosition(), FVector2(1, -1));
    // The creep is expected to get the entrance's own path object, not a copy of it.
    EXPECT_EQ(creep->GetPath(), entrance.GetPath());
    // Walking in from outside, the creep reaches the start tile first.
    BoardStepResult result;
    board->Update(1, result);
    EXPECT_EQ(creep->GetPosition(), FVector2(1, 0));
}

TEST_F(LayoutTest, TheForkedBoardSendsTwoStreamsRoundItsWall) {
    auto board = std::make_shared<ForkedPathBoard>();
    const auto& entrances = board->GetCreepEntranceList();
    ASSERT_EQ(entrances.size(), 2u);
    const PathFinderPath& left = *entrances[0]->GetPath();
    const PathFinderPath& right = *entrances[1]->GetPath();
    // The second step of each route is read below, so a route of a single tile has to stop the
    // test.
    ASSERT_GE(left.getLength(), 2);
    ASSERT_GE(right.getLength(), 2);
    EXPECT_EQ(std::make_pair(left.getX(0), left.getY(0)), std::make_pair(9, 0));
    EXPECT_EQ(std::make_pair(left.getX(1), left.getY(1)), std::make_pair(8, 0));
    EXPECT_EQ(std::make_pair(right.getX(0), right.getY(0)), std::make_pair(10, 0));
    EXPECT_EQ(std::make_pair(right.getX(1), right.getY(1)), std::make_pair(11, 0));
    for (const PathFinderPath* route : {&left, &right}) {
        for (int k = 1; k < route->getLength(); ++k) {
            // Rows 0 to 4 of columns 9 and 10 are the wall. Both routes start inside it, so the
            // check begins with the step after the start, which has to leave sideways to column 8
            // or 11.
            const bool inWall = route->getX(k) >= 9 && route->getX(k) <= 10 && route->getY(k) < 5;
            EXPECT_FALSE(inWall) << "step " << k;
        }
    }
    // The left stream stays left of the wall and the right one right of it until below it.
    for (int k = 1; k < left.getLength() && left.getY(k) < 5; ++k)
        EXPECT_LT(left.getX(k), 9);
    // The loop ends at the first step in row 5 or lower, where the wall is over and the route may
    // turn in towards the home at (10, 9).
    for (int k = 1; k < right.getLength() && right.getY(k) < 5; ++k)
        EXPECT_GT(right.getX(k), 10);

    // A wave's creep comes in once at each opening.
    auto creep = std::make_shared<test::BoardTestCreep>(3);
    board->ReleaseCreep(creep);
    // One creep was released, but the board has two entrances and must hold one creep for each.
    ASSERT_EQ(board->GetCreepCount(), 2);
    BoardStepResult result;
    // Four updates of 0.5 are enough for both creeps to step out of the wall's columns, each to
    // its own side.
    for (int i = 0; i < 4; ++i)
        board->Update(0.5f, result);
    EXPECT_LT(board->GetCreepList()[0]->GetPosition().x, 9);
    EXPECT_GT(board->GetCreepList()[1]->GetPosition().x, 10);
}

TEST_F(LayoutTest, AFailedSearchKeepsTheEntrancesRoute) {
    auto board = std::make_shared<OneEntranceBoard>();
    auto entrance = board->GetCreepEntranceList()[0];
    std::shared_ptr<PathFinderPath> route = entrance->GetPath();

    BoardMap closed(20, 20);
    // Blocking the home tile makes sure that the search fails. The entrance must then report false
    // and keep the very path object it had, so that creeps still have a route to follow.
    closed.setBlocked(18, 18, true);
    EXPECT_FALSE(entrance->FindPath(closed, Point(18, 18)));
    EXPECT_EQ(entrance->GetPath(), route);

    // A start or home tile off the map is refused rather than searched.
    BoardMap open(20, 20);
    // Columns run from 0 to 19 on a map 20 wide, so 20 is the first one outside.
    EXPECT_FALSE(entrance->FindPath(open, Point(20, 5)));
    EXPECT_EQ(entrance->GetPath(), route);

    EXPECT_TRUE(entrance->FindPath(open, Point(18, 18)));
    // A search that succeeds stores a new path object. The test still holds the old one, so the
    // two addresses cannot be the same by chance.
    EXPECT_NE(entrance->GetPath(), route);
}

TEST_F(LayoutTest, ASavedEntranceKeepsItsStartTileAsItsFirstTile) {
    auto entrance = std::make_shared<CreepEntrance>();
    entrance->SetStartingCoordinates(std::make_shared<Point>(0, 10), FVector2(-1, 10));
    entrance->AddOtherCoordinates(std::make_shared<Point>(0, 9));
    entrance->AddOtherCoordinates(std::make_shared<Point>(0, 11));

    // Held by an entrance list, as the board holds it.
    class Holder : public Serializable {
      public:
        std::shared_ptr<CreepEntrance> entrance;
        // The holder is only the root handed to the two passes, and nothing saved refers to it, so
        // it has no use for an id.
        void SetSerialUID(int32_t) override {}
        int32_t GetSerialUID() const override { return 0; }
        void Save(Serializer& s, const std::string& p) override { s.SaveItem(p, "e", entrance); }
        void Load(Serializer& s, const std::string& p) override {
            entrance = s.LoadItem<CreepEntrance>(p, "e");
        }
    };
    Holder saved;
    saved.entrance = entrance;
    BasicSerializer serializer(test::BoardTestClassTable());
    const std::string text = serializer.SavePass(saved, "sg");

    Holder loaded;
    BasicSerializer reader(test::BoardTestClassTable());
    ASSERT_TRUE(reader.LoadPass(text, loaded, "sg"));
    ASSERT_NE(loaded.entrance, nullptr);
    const CreepEntrance& e = *loaded.entrance;
    ASSERT_EQ(e.GetTileList().size(), 3u);
    // The start and the first tile must again be one object after loading, not two equal points,
    // so the link between them has to survive the save.
    EXPECT_EQ(e.GetTileList()[0], e.GetStartingCoordinates());
    EXPECT_EQ(e.GetStartingCoordinates()->x, 0);
    EXPECT_EQ(e.GetStartingCoordinates()->y, 10);
    EXPECT_EQ(e.GetStartingPosition(), FVector2(-1, 10));
    EXPECT_TRUE(e.Contains(0, 9));
    EXPECT_TRUE(e.Contains(0, 11));
    // The route is not restored with the entrance; it stays null until FindPath is run on a map.
    EXPECT_EQ(e.GetPath(), nullptr);
}

}  // namespace
}  // namespace tavix
