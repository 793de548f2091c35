// The creeps' routes on the play screen: drawn over the board's picture and under its towers,
// following placements, previewed while a tower is held over the board, refused before the
// drop where the tower would close the last route, and not there at all with the option off.
#include <algorithm>
#include <set>
#include <tuple>

#include "ScreenTestKit.h"
#include "board/CreepEntrance.h"
#include "board/PathFinderPath.h"
#include "board/RouteView.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix::test {
namespace {

constexpr int ANTIVIRUS = 0;
using Step = std::tuple<int, int, int, int>;

std::set<Step> EntranceSteps(const Board& board) {
    std::set<Step> steps;
    for (const auto& entrance : board.GetCreepEntranceList()) {
        const auto& route = entrance->GetPath();
        for (int k = 0; k + 1 < route->getLength(); ++k)
            steps.insert({route->getX(k), route->getY(k), route->getX(k + 1), route->getY(k + 1)});
    }
    return steps;
}

std::set<Step> DrawnSteps(const RouteView& view, bool* anyPreview = nullptr) {
    std::set<Step> steps;
    if (anyPreview) *anyPreview = false;
    for (const RouteView::Segment& s : view.GetSegments()) {
        steps.insert({s.fromX, s.fromY, s.toX, s.toY});
        if (anyPreview && s.preview) *anyPreview = true;
    }
    return steps;
}

class RoutesTest : public ScreenTest {
  protected:
    void PutTower(int x, int y) {
        auto tower = Towers::TEMPLATES()[ANTIVIRUS]->Duplicate();
        tower->SetPosition(x, y);
        ASSERT_TRUE(CurrentBoard().AddTower(tower)) << x << "," << y;
    }
    // EASY's one entrance is at the top left; towers across rows 2 and 3 leave only columns
    // 18 and 19 open, so a tower at (18, 2) would close the last route.
    void WallLeavingTheEastEdgeOpen() {
        Player().power = 1000;
        for (int x = 0; x < 18; x += 2)
            PutTower(x, 2);
        harness->RunFrames(1);
    }
    // Takes a tower off its button and holds it over the board without lifting the finger.
    void HoldTowerAt(int x, int y) {
        harness->Press(TowerButton(ANTIVIRUS));
        harness->Move({0, 0});
        harness->Move(FingerFor(x, y));
        harness->RunFrames(2);
        ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
        ASSERT_EQ(Play().GetCursorPosition().x, x);
        ASSERT_EQ(Play().GetCursorPosition().y, y);
    }
    std::string BracketsElement() { return Play().GetBracketsSprite()->GetElement()->name; }
    std::string FootprintFeedbackElement(int a, int b) {
        return Play().GetFeedbackSprite(a, b)->GetElement()->name;
    }
};

TEST_F(RoutesTest, DrawnOverTheBoardPictureTheyFollowAPlacementAndLeaveWithTheGame) {
    StartGame("EASY");
    const std::shared_ptr<RouteView> view = Play().GetRouteView();
    ASSERT_NE(view, nullptr);
    const auto& background = CurrentBoard().GetBackgroundLayer();
    ASSERT_EQ(view->GetContainer(), background.get());
    EXPECT_EQ(background->GetChildIndex(view.get()),
              background->GetChildIndex(CurrentBoard().GetBackgroundSprite().get()) + 1);
    EXPECT_NE(harness->FindSprite(RouteView::DOT_ELEMENT), nullptr);
    const std::set<Step> open = EntranceSteps(CurrentBoard());
    EXPECT_EQ(DrawnSteps(*view), open);

    // A tower dropped on the route's sixth tile: the drawn route goes round it at once.
    const auto& route = CurrentBoard().GetCreepEntranceList()[0]->GetPath();
    DragTower(ANTIVIRUS, route->getX(5), route->getY(5));
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_NE(EntranceSteps(CurrentBoard()), open);
    bool preview = true;
    EXPECT_EQ(DrawnSteps(*view, &preview), EntranceSteps(CurrentBoard()));
    EXPECT_FALSE(preview);
    EXPECT_FALSE(view->IsPreviewing());

    // The board goes on to the game-over screen without them.
    Game().AbandonCurrentGame();
    harness->RunFrames(2);
    EXPECT_EQ(view->GetContainer(), nullptr);
}

TEST_F(RoutesTest, AHeldTowerPreviewsItsRoutesAndShowsAClosingSquareRefusedBeforeTheDrop) {
    StartGame("EASY");
    WallLeavingTheEastEdgeOpen();
    const std::shared_ptr<RouteView> view = Play().GetRouteView();
    ASSERT_NE(view, nullptr);
    const std::set<Step> current = EntranceSteps(CurrentBoard());

    // Over the route where it runs down the east side: the preview goes round the tower,
    // partly in the placement colour; the brackets are the usual ones.
    const auto& route = CurrentBoard().GetCreepEntranceList()[0]->GetPath();
    int k = 0;
    while (k < route->getLength() && route->getY(k) != 8)
        ++k;
    ASSERT_LT(k, route->getLength());
    HoldTowerAt(std::min(route->getX(k), 18), 8);
    bool preview = false;
    const std::set<Step> previewed = DrawnSteps(*view, &preview);
    EXPECT_TRUE(preview);
    EXPECT_NE(previewed, current);
    EXPECT_EQ(BracketsElement(), "brackets");
    EXPECT_EQ(EntranceSteps(CurrentBoard()), current);  // nothing placed yet

    // Over the last gap: refused while the finger is still down, and no preview route.
    harness->Move(FingerFor(18, 2));
    harness->RunFrames(2);
    EXPECT_EQ(BracketsElement(), "brackets_refused");
    for (int a = 2; a <= 3; ++a) {
        for (int b = 2; b <= 3; ++b)
            EXPECT_EQ(FootprintFeedbackElement(a, b), "cursor_movement_feedback_blocked");
    }
    EXPECT_EQ(DrawnSteps(*view, &preview), current);
    EXPECT_FALSE(preview);

    // The drop is refused as before.
    const int power = Player().power;
    harness->Release(FingerFor(18, 2));
    harness->RunFrames(2);
    EXPECT_EQ(ToastText(), "BLOCKING PATHS!");
    EXPECT_EQ(Player().power, power);

    // Cancelling puts the preview and the refusal away.
    harness->TapNode(*Play().GetPlacingTowerControlBar()->GetCancelButton());
    harness->RunFrames(2);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    EXPECT_FALSE(view->IsPreviewing());
    EXPECT_EQ(BracketsElement(), "brackets");
    EXPECT_EQ(DrawnSteps(*view), current);
}

class RoutesOffTest : public RoutesTest {
  protected:
    std::map<std::string, Settings::Value> ExtraSettings() override {
        return {{Preferences::SHOW_ROUTES_KEY, Settings::Value(Preferences::BOOLEAN_FALSE)}};
    }
};

TEST_F(RoutesOffTest, NothingIsDrawnOrPreviewedAndPlacingBehavesAsWithoutRoutes) {
    StartGame("EASY");
    EXPECT_EQ(Play().GetRouteView(), nullptr);
    EXPECT_EQ(harness->FindSprite(RouteView::DOT_ELEMENT), nullptr);
    EXPECT_EQ(CurrentBoard().GetBackgroundLayer()->GetChildCount(), 2);  // picture and CPU

    WallLeavingTheEastEdgeOpen();
    HoldTowerAt(18, 2);
    EXPECT_EQ(BracketsElement(), "brackets");
    EXPECT_EQ(FootprintFeedbackElement(2, 2), "cursor_movement_feedback_unblocked");
    harness->Release(FingerFor(18, 2));
    harness->RunFrames(2);
    EXPECT_EQ(ToastText(), "BLOCKING PATHS!");
}

}  // namespace
}  // namespace tavix::test
