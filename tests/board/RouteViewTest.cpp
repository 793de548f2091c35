// The routes drawn on the board and the routes a tower being placed would give.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/UIConstants.h"
#include "board/Board.h"
#include "board/BoardMap.h"
#include "board/BoardStepResult.h"
#include "board/CreepEntrance.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "board/RouteView.h"
#include "board/TwoEntranceBoard.h"
#include "support/BoardTestKit.h"

namespace tavix {
namespace {

using test::BoardTestCreep;
using test::BoardTestTower;
using Answer = Board::PlacementRoutes;
using Step = std::tuple<int, int, int, int>;  // from x, from y, to x, to y

std::set<Step> StepsOf(const std::vector<std::shared_ptr<PathFinderPath>>& routes) {
    std::set<Step> steps;
    for (const auto& route : routes) {
        for (int k = 0; k + 1 < route->getLength(); ++k)
            steps.insert({route->getX(k), route->getY(k), route->getX(k + 1), route->getY(k + 1)});
    }
    return steps;
}

std::vector<std::shared_ptr<PathFinderPath>> EntranceRoutes(const Board& board) {
    std::vector<std::shared_ptr<PathFinderPath>> routes;
    for (const auto& entrance : board.GetCreepEntranceList())
        routes.push_back(entrance->GetPath());
    return routes;
}

// Each drawn step with whether it carries the placement colour; a step drawn twice fails.
std::map<Step, bool> Drawn(const RouteView& view) {
    std::map<Step, bool> drawn;
    for (const RouteView::Segment& s : view.GetSegments()) {
        const bool added = drawn.insert({{s.fromX, s.fromY, s.toX, s.toY}, s.preview}).second;
        EXPECT_TRUE(added) << "step from (" << s.fromX << ", " << s.fromY << ") drawn twice";
    }
    return drawn;
}

std::set<Step> Keys(const std::map<Step, bool>& drawn) {
    std::set<Step> keys;
    for (const auto& [step, preview] : drawn)
        keys.insert(step);
    return keys;
}

bool SameSteps(const PathFinderPath& a, const PathFinderPath& b) {
    if (a.getLength() != b.getLength()) return false;
    for (int i = 0; i < a.getLength(); ++i) {
        if (a.getX(i) != b.getX(i) || a.getY(i) != b.getY(i)) return false;
    }
    return true;
}

class RouteViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto elements = test::BoardTestElements();
        elements.push_back({RouteView::DOT_ELEMENT, 16, 16});
        test::ResetTestAtlases(elements);
    }

    static std::shared_ptr<BoardTestTower> TowerAt(int x, int y) {
        return std::make_shared<BoardTestTower>("ANTIVIRUS", x, y);
    }
    static std::shared_ptr<BoardTestCreep> StandingCreep(Board& board, float x, float y) {
        auto creep = std::make_shared<BoardTestCreep>(1);
        creep->SetParent(&board);
        creep->SetPosition(x, y);
        creep->CreateContainer();
        board.AddCreep(creep);
        return creep;
    }
    // The one-entrance board with the ring round tile (5, 10) open only at its west side, and
    // a creep standing inside.
    static void RingRoundACreep(Board& board) {
        StandingCreep(board, 5, 10);
        ASSERT_TRUE(board.AddTower(TowerAt(4, 8)));
        ASSERT_TRUE(board.AddTower(TowerAt(6, 9)));
        ASSERT_TRUE(board.AddTower(TowerAt(5, 11)));
    }
};

TEST_F(RouteViewTest, ThePreviewAnswersAsThePlacementWouldAndLeavesTheBoardAlone) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Board>()> make;
        Point square;
        Answer expected;
    };
    const std::vector<Case> cases = {
        {"open ground on one entrance's route",
         [] { return std::make_shared<OneEntranceBoard>(); },
         {3, 3},
         Answer::OPEN},
        {"across both routes of two entrances",
         [] { return std::make_shared<TwoEntranceBoard>("HARD"); },
         {9, 9},
         Answer::OPEN},
        {"closing the only entrance's last way out",
         [] {
             auto board = std::make_shared<OneEntranceBoard>();
             EXPECT_TRUE(board->AddTower(TowerAt(0, 1)));
             return board;
         },
         {2, 1},
         Answer::CLOSED},
        {"enclosing a creep off its entrance's route",
         [] {
             auto board = std::make_shared<OneEntranceBoard>();
             RingRoundACreep(*board);
             return board;
         },
         {3, 10},
         Answer::CLOSED},
        {"enclosing a creep that is already dead",
         [] {
             auto board = std::make_shared<OneEntranceBoard>();
             RingRoundACreep(*board);
             board->GetCreepList().front()->Die();
             return board;
         },
         {3, 10},
         Answer::OPEN},
        {"on the CPU",
         [] { return std::make_shared<OneEntranceBoard>(); },
         {17, 17},
         Answer::NOT_BUILDABLE},
        {"on another tower",
         [] {
             auto board = std::make_shared<OneEntranceBoard>();
             EXPECT_TRUE(board->AddTower(TowerAt(8, 8)));
             return board;
         },
         {9, 9},
         Answer::NOT_BUILDABLE},
        {"on the entrance",
         [] { return std::make_shared<OneEntranceBoard>(); },
         {1, 0},
         Answer::NOT_BUILDABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Board> board = c.make();
        const auto routesBefore = EntranceRoutes(*board);
        std::vector<bool> blockedBefore;
        for (int x = 0; x < board->GetWidth(); ++x) {
            for (int y = 0; y < board->GetHeight(); ++y)
                blockedBefore.push_back(board->GetMap().isBlocked(x, y));
        }

        std::vector<std::shared_ptr<PathFinderPath>> preview;
        ASSERT_EQ(board->FindRoutesWithTowerAt(c.square, preview), c.expected);

        // Nothing on the board moved: the same routes and the same open tiles.
        EXPECT_EQ(EntranceRoutes(*board), routesBefore);
        size_t i = 0;
        for (int x = 0; x < board->GetWidth(); ++x) {
            for (int y = 0; y < board->GetHeight(); ++y)
                EXPECT_EQ(board->GetMap().isBlocked(x, y), blockedBefore[i++]) << x << "," << y;
        }

        // The placement itself agrees, and takes exactly the routes the preview showed.
        auto tower = TowerAt(c.square.x, c.square.y);
        if (c.expected == Answer::NOT_BUILDABLE) {
            EXPECT_FALSE(board->IsTowerBuildableAt(c.square));
            EXPECT_TRUE(preview.empty());
            continue;
        }
        ASSERT_TRUE(board->IsTowerBuildableAt(c.square));
        EXPECT_EQ(board->AddTower(tower), c.expected == Answer::OPEN);
        if (c.expected == Answer::CLOSED) {
            EXPECT_TRUE(preview.empty());
            continue;
        }
        const auto after = EntranceRoutes(*board);
        ASSERT_EQ(preview.size(), after.size());
        for (size_t k = 0; k < after.size(); ++k)
            EXPECT_TRUE(SameSteps(*preview[k], *after[k])) << "entrance " << k;
        EXPECT_NE(after, routesBefore);
    }
}

TEST_F(RouteViewTest, StepsThatRoutesShareAreDrawnOnceWithEveryDotOnItsStep) {
    // Two entrances whose routes meet: a wall along rows 12 and 13 sends the west entrance's
    // creeps up to the north one's way down the east side.
    auto board = std::make_shared<TwoEntranceBoard>("HARD");
    for (int x = 1; x < 17; x += 2)
        ASSERT_TRUE(board->AddTower(TowerAt(x, 12)));
    const auto routes = EntranceRoutes(*board);
    const std::set<Step> steps = StepsOf(routes);
    size_t stepCount = 0;
    for (const auto& route : routes)
        stepCount += static_cast<size_t>(route->getLength() - 1);
    ASSERT_LT(steps.size(), stepCount) << "the routes must share steps for this test";

    RouteView view;
    view.Update(0.7f, *board);
    const auto drawn = Drawn(view);
    EXPECT_EQ(Keys(drawn), steps);
    for (const auto& [step, preview] : drawn)
        EXPECT_FALSE(preview);

    // One visible dot per drawn step, each the same way along its step towards the CPU.
    const float phase = view.GetPhase();
    EXPECT_NEAR(phase, 0.7f * RouteView::DOT_SPEED, 1e-5f);
    int visible = 0;
    std::set<std::pair<int, int>> places;
    for (int i = 0; i < view.GetChildCount(); ++i) {
        const auto& dot = view.GetChildAt(i);
        if (!dot->IsVisible()) continue;
        ++visible;
        places.insert({static_cast<int>(std::lround(dot->GetX() * 100)),
                       static_cast<int>(std::lround(dot->GetY() * 100))});
    }
    EXPECT_EQ(visible, view.GetDotCount());
    EXPECT_EQ(places.size(), steps.size());  // no two dots on one spot
    for (size_t i = 0; i < view.GetSegments().size(); ++i) {
        const RouteView::Segment& s = view.GetSegments()[i];
        const float tile = UIConstants::BOARD_TILE_SIZE;
        const float half = UIConstants::BOARD_HALF_SIZE;
        const float x = tile * (s.fromX + 0.5f + (s.toX - s.fromX) * phase) - half;
        const float y = half - tile * (s.fromY + 0.5f + (s.toY - s.fromY) * phase);
        EXPECT_NEAR(view.GetChildAt(static_cast<int>(i))->GetX(), x, 1e-3f);
        EXPECT_NEAR(view.GetChildAt(static_cast<int>(i))->GetY(), y, 1e-3f);
    }
}

TEST_F(RouteViewTest, FollowsEveryRerouteAtTheNextUpdate) {
    auto board = std::make_shared<OneEntranceBoard>();
    RouteView view;
    view.Update(0, *board);
    const std::set<Step> open = StepsOf(EntranceRoutes(*board));
    EXPECT_EQ(Keys(Drawn(view)), open);

    // A tower on the route's fourth tile: the route goes round it.
    const auto& route = board->GetCreepEntranceList()[0]->GetPath();
    auto tower = TowerAt(route->getX(3), route->getY(3));
    ASSERT_TRUE(board->AddTower(tower));
    const std::set<Step> detour = StepsOf(EntranceRoutes(*board));
    ASSERT_NE(detour, open);
    view.Update(1.0f / 60, *board);
    EXPECT_EQ(Keys(Drawn(view)), detour);

    // A refused placement may leave the entrance a new route round the refused square too.
    ASSERT_TRUE(board->AddTower(TowerAt(0, 1)));
    EXPECT_FALSE(board->AddTower(TowerAt(2, 1)));
    view.Update(1.0f / 60, *board);
    EXPECT_EQ(Keys(Drawn(view)), StepsOf(EntranceRoutes(*board)));

    // Both sold: the open route again, in the step that removes them.
    for (const auto& placed : board->GetTowerList())
        placed->SetState(Tower::STATE_SOLD);
    BoardStepResult result;
    board->Update(1.0f / 60, result);
    view.Update(1.0f / 60, *board);
    EXPECT_EQ(Keys(Drawn(view)), open);
}

TEST_F(RouteViewTest, ThePreviewReplacesTheRouteWhereItDiffersUnlessTheSquareIsRefused) {
    auto board = std::make_shared<OneEntranceBoard>();
    ASSERT_TRUE(board->AddTower(TowerAt(0, 1)));
    RouteView view;
    view.Update(0, *board);
    const std::set<Step> current = StepsOf(EntranceRoutes(*board));

    // A square on the route: the preview's steps are drawn, the shared ones as they were and
    // the new ones in the placement colour; the current route's abandoned steps are gone.
    const auto& route = board->GetCreepEntranceList()[0]->GetPath();
    const Point onRoute(route->getX(5), route->getY(5));
    ASSERT_EQ(view.PreviewTowerAt(*board, onRoute), Answer::OPEN);
    std::vector<std::shared_ptr<PathFinderPath>> expected;
    ASSERT_EQ(board->FindRoutesWithTowerAt(onRoute, expected), Answer::OPEN);
    view.Update(0, *board);
    const auto drawn = Drawn(view);
    EXPECT_EQ(Keys(drawn), StepsOf(expected));
    int shared = 0, fresh = 0;
    for (const auto& [step, preview] : drawn) {
        EXPECT_EQ(preview, current.count(step) == 0);
        (preview ? fresh : shared) += 1;
    }
    EXPECT_GT(shared, 0);
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(EntranceRoutes(*board)[0], route);  // only previewed

    // The square that would close the last way out: no preview, the current route stays.
    EXPECT_EQ(view.PreviewTowerAt(*board, Point(2, 1)), Answer::CLOSED);
    view.Update(0, *board);
    EXPECT_EQ(Keys(Drawn(view)), current);
    for (const RouteView::Segment& s : view.GetSegments())
        EXPECT_FALSE(s.preview);

    // Back on the open square, then the preview is put away.
    EXPECT_EQ(view.PreviewTowerAt(*board, onRoute), Answer::OPEN);
    view.Update(0, *board);
    EXPECT_EQ(Keys(Drawn(view)), StepsOf(expected));
    view.ClearPreview();
    view.Update(0, *board);
    EXPECT_EQ(Keys(Drawn(view)), current);
}

TEST_F(RouteViewTest, APreviewIsSearchedAgainWhenTheBoardReroutesUnderIt) {
    auto board = std::make_shared<OneEntranceBoard>();
    // A tower on the open route's third and fourth tiles.
    auto blocker = TowerAt(3, 2);
    ASSERT_TRUE(board->AddTower(blocker));
    RouteView view;
    const Point square(10, 10);
    ASSERT_EQ(view.PreviewTowerAt(*board, square), Answer::OPEN);
    view.Update(0, *board);
    const std::set<Step> withBlocker = Keys(Drawn(view));

    // The tower sells while the other is held over the same square.
    blocker->SetState(Tower::STATE_SOLD);
    BoardStepResult result;
    board->Update(1.0f / 60, result);
    ASSERT_EQ(view.PreviewTowerAt(*board, square), Answer::OPEN);
    view.Update(1.0f / 60, *board);
    std::vector<std::shared_ptr<PathFinderPath>> expected;
    ASSERT_EQ(board->FindRoutesWithTowerAt(square, expected), Answer::OPEN);
    EXPECT_EQ(Keys(Drawn(view)), StepsOf(expected));
    EXPECT_NE(StepsOf(expected), withBlocker);
}

}  // namespace
}  // namespace tavix
