// The play screen follows one finger at a time by its id, and a tower refused on the board can
// still be dropped again.
#include "ScreenTestKit.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

constexpr int ANTIVIRUS = 0;

class TouchFollowTest : public ScreenTest {
  protected:
    FTouchTracker& Touches() { return harness->GetPlatform().Touches(); }
    bool HasTowerAt(int x, int y) {
        for (const auto& tower : CurrentBoard().GetTowerList()) {
            const auto& p = tower->GetPosition();
            if (p && p->x == x && p->y == y) return true;
        }
        return false;
    }
};

TEST_F(TouchFollowTest, AfterABlockedDropATouchFromTheBarLeavesTheTowerAndOneOnTheBoardDropsIt) {
    StartGame("EASY");
    Player().power = 1000;
    for (int x = 0; x < 18; x += 2)
        PutTower(ANTIVIRUS, x, 2);
    harness->RunFrames(1);
    DragTower(ANTIVIRUS, 18, 2);
    ASSERT_EQ(ToastText(), "BLOCKING PATHS!");
    ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
    const Point refusedAt = Play().GetCursorPosition();
    ASSERT_EQ(refusedAt.x, 18);

    // A drag that starts on CANCEL and is lifted over the board neither moves nor drops it.
    const FVector2 cancel =
        harness->DesignPositionOf(*Play().GetPlacingTowerControlBar()->GetCancelButton());
    harness->Drag(cancel, FingerFor(10, 10), 6);
    harness->RunFrames(2);
    EXPECT_TRUE(Play().GetCursorPosition().Equals(refusedAt));
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 9u);
    EXPECT_EQ(Play().GetState(), GameState::PLACING_TOWER);

    // Pressed on the board, it is dragged and dropped.
    harness->Drag(FingerFor(18, 2), FingerFor(10, 10), 6);
    harness->RunFrames(2);
    EXPECT_TRUE(HasTowerAt(10, 10));
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
}

TEST_F(TouchFollowTest, ASecondFingersTapDuringADragIsNotTheDrop) {
    StartGame("EASY");
    harness->Press(TowerButton(ANTIVIRUS), 0);
    harness->Move({-100, 0}, 0);
    harness->Move(FingerFor(6, 6), 0);
    ASSERT_TRUE(Play().IsPlacingTowerDragInProgress());
    // A quick tap by another finger elsewhere on the board, while the first is held: down and
    // up within one frame, so its end comes first in the next frame's touches.
    Touches().Press(1, harness->ToStage(FingerFor(12, 12)));
    Touches().Release(1, harness->ToStage(FingerFor(12, 12)));
    harness->RunFrames(3);
    EXPECT_TRUE(CurrentBoard().GetTowerList().empty());
    EXPECT_TRUE(Play().IsPlacingTowerDragInProgress());
    harness->Release(FingerFor(6, 6), 0);
    harness->RunFrames(2);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_TRUE(HasTowerAt(6, 6));
}

TEST_F(TouchFollowTest, APressInTheFrameAfterAOneFrameTapIsSeen) {
    StartGame("EASY");
    PutTower(ANTIVIRUS, 6, 6);
    PutTower(ANTIVIRUS, 12, 12);
    harness->RunFrames(1);
    // A touchpad's tap on the first tower: press and release within one frame; its end is
    // reported in the next frame, together with a press on the second tower.
    Touches().Press(0, harness->ToStage(TowerCentre(6, 6)));
    Touches().Release(0, harness->ToStage(TowerCentre(6, 6)));
    harness->RunFrames(1);
    Touches().Press(1, harness->ToStage(TowerCentre(12, 12)));
    harness->RunFrames(1);
    Touches().Release(1, harness->ToStage(TowerCentre(12, 12)));
    harness->RunFrames(2);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    EXPECT_TRUE(Play().GetCursorPosition().Equals(Point(12, 12)));
}

}  // namespace
}  // namespace tavix::test
