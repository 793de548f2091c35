// A desktop's keys and mouse in a game in progress, through the platform's key, hover and
// secondary-click signals: picking kinds by digit with the bar's refusals, the tower following
// the pointer with its brackets right under it (the finger's offset is a finger's only), clicks
// putting it down, cancelling, and the keys that stand for the selected-tower bar, the wave
// strip, the pause and the mute buttons.
#include <functional>
#include <utility>
#include <vector>

#include "ScreenTestKit.h"
#include "board/Point.h"
#include "levels/LevelProgressTracker.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

constexpr int ANTIVIRUS = 0;
constexpr int HEURISTICS = 1;
constexpr int EMP = 6;

using Square = std::pair<int, int>;
Square Of(const Point& p) {
    return {p.x, p.y};
}

int Cost(int index) {
    return Towers::TEMPLATES()[static_cast<size_t>(index)]->GetPurchaseCost();
}

class DesktopInputTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (harness) harness->UseMouse(true);
    }
    static FKey Digit(int n) { return static_cast<FKey>(static_cast<int>(FKey::Digit1) + n - 1); }
    // Selects the tower standing at (x, y) with a click.
    void Select(int x, int y) {
        harness->Tap(TowerCentre(x, y));
        harness->RunFrames(2);
        ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    }
    Tower* Placing() { return Play().GetPlacingTower().get(); }
};

TEST_F(DesktopInputTest, DigitsPickTheKindsInTheBarsOrderAndRefuseAsItsButtonsDo) {
    StartGame("EASY");
    Player().power = 1000;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        harness->PressKey(Digit(n));
        harness->RunFrames(1);
        ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
        ASSERT_NE(Placing(), nullptr);
        EXPECT_EQ(Placing()->GetName(), Towers::NAMES_BUYABLE()[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(Play().GetPlacingTowerControlBar()->GetTowerNameLabel()->GetText(),
                  Placing()->GetName());
    }
    harness->PressKey(FKey::Escape);
    harness->RunFrames(1);
    ASSERT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);

    // No eighth kind on the bar; a kind at its limit does not react.
    harness->PressKey(Digit(8));
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    PutTower(EMP, 10, 10);  // the one E.M.P. EASY allows
    harness->PressKey(Digit(7));
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    EXPECT_EQ(Placing(), nullptr);

    // Too little POWER is refused where the tap's tower is refused: when it is put down.
    Player().power = Cost(HEURISTICS) - 1;
    harness->PressKey(Digit(2));
    harness->Hover(PointerFor(4, 4));
    harness->Tap(PointerFor(4, 4));
    harness->RunFrames(1);
    EXPECT_EQ(ToastText(), "REQUIRES " + std::to_string(Cost(HEURISTICS)) + " POWER!");
    EXPECT_EQ(Player().power, Cost(HEURISTICS) - 1);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(Play().GetState(), GameState::PLACING_TOWER);
}

TEST_F(DesktopInputTest, TheTowerFollowsTheHoveringPointerWithItsBracketsAndAClickPutsItDown) {
    StartGame("EASY");
    // Hovering before anything is picked shows nothing.
    harness->Hover(PointerFor(6, 6));
    EXPECT_FALSE(Play().GetBracketsSprite()->IsVisible());
    EXPECT_FALSE(Play().GetPlacingTowerSprite()->IsVisible());

    // Picked while the pointer rests on the board: the tower is there at once.
    harness->PressKey(Digit(1));
    harness->RunFrames(1);
    ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
    EXPECT_TRUE(Play().IsPlacingTowerHoverInProgress());
    EXPECT_TRUE(Play().GetBracketsSprite()->IsVisible());
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(6, 6));

    for (const Square& square : {Square(3, 12), Square(14, 5)}) {
        harness->Hover(PointerFor(square.first, square.second));
        EXPECT_EQ(Of(Play().GetCursorPosition()), square);
        EXPECT_TRUE(Play().GetBracketsSprite()->IsVisible());
        EXPECT_TRUE(Play().GetPlacingTowerSprite()->IsVisible());
        EXPECT_TRUE(Play().GetRangeSprite()->IsVisible());
        EXPECT_EQ(Play().GetBracketsSprite()->GetPosition(),
                  GameInProgressScreen::FootprintCentre(square.first, square.second));
        EXPECT_TRUE(Play().GetFeedbackSprite(2, 2)->IsVisible());
    }
    // Off the board the tower waits where it was.
    harness->Hover(TowerButton(3));
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(14, 5));
    EXPECT_TRUE(CurrentBoard().GetTowerList().empty());

    harness->Hover(PointerFor(8, 8));
    harness->Tap(PointerFor(8, 8));
    harness->RunFrames(2);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().front()->GetPosition()), Square(8, 8));
    EXPECT_EQ(Player().power, 100 - Cost(ANTIVIRUS));
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    EXPECT_FALSE(Play().GetBracketsSprite()->IsVisible());
    harness->Hover(PointerFor(12, 12));  // nothing picked any more
    EXPECT_FALSE(Play().GetPlacingTowerSprite()->IsVisible());
}

TEST_F(DesktopInputTest, TheMouseReachesTheBottomRowsWhileAFingerKeepsItsOffsetExactly) {
    StartGame("EASY");
    Player().power = 1000;
    ASSERT_TRUE(Preferences::IsCursorOffset());
    harness->PressKey(Digit(1));
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetPlacingTowerControlBar()->GetMessageLabel()->GetText(),
              "CLICK TO PLACE TOWER...");
    // Picked by key, clicked under the pointer, on the last row a tower can stand on.
    harness->Hover(PointerFor(4, 18));
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(4, 18));
    harness->Tap(PointerFor(4, 18));
    harness->RunFrames(2);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().back()->GetPosition()), Square(4, 18));
    // Dragged by the mouse from its button: under the pointer too, and the bar says drag.
    harness->Press(TowerButton(ANTIVIRUS));
    harness->Move(PointerFor(12, 17));
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetPlacingTowerControlBar()->GetMessageLabel()->GetText(),
              "DRAG AND DROP TOWER...");
    harness->Move(PointerFor(12, 18));
    harness->Release(PointerFor(12, 18));
    harness->RunFrames(2);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 2u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().back()->GetPosition()), Square(12, 18));
    // A finger holds its tower two tiles above itself, as it always did.
    harness->UseMouse(false);
    DragTower(ANTIVIRUS, 8, 3);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 3u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().back()->GetPosition()), Square(8, 3));
    EXPECT_NE(PointerFor(8, 3).y, FingerFor(8, 3).y);
}

// A touchpad's tap presses and releases within one frame; the board still sees the press and
// then the release, so the tower is put down as by a slower click.
TEST_F(DesktopInputTest, AClickPressedAndReleasedInOneFramePutsTheTowerDown) {
    StartGame("EASY");
    harness->PressKey(Digit(1));
    harness->Hover(PointerFor(8, 8));
    const FVector2 at = harness->ToStage(PointerFor(8, 8));
    harness->GetPlatform().Touches().Press(0, at, true);
    harness->GetPlatform().Touches().Release(0, at);
    harness->RunFrames(3);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().front()->GetPosition()), Square(8, 8));
    EXPECT_EQ(Player().power, 100 - Cost(ANTIVIRUS));
}

TEST_F(DesktopInputTest, WithoutDragAndDropAClickFixesThePositionForPlaceTower) {
    StartGame("EASY");
    Preferences::SetDragNDrop(false);
    harness->Tap(TowerButton(ANTIVIRUS));  // a mouse click on the button picks too
    harness->RunFrames(1);
    harness->Hover(PointerFor(5, 9));
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(5, 9));
    harness->Tap(PointerFor(5, 9));
    harness->RunFrames(1);
    EXPECT_TRUE(CurrentBoard().GetTowerList().empty());
    auto& bar = *Play().GetPlacingTowerControlBar();
    EXPECT_EQ(bar.GetMessageLabel()->GetText(), "PLACE TOWER");
    EXPECT_FALSE(Play().GetBracketsSprite()->IsVisible());
    // On its way to PLACE TOWER the pointer crosses the board without taking the tower along.
    harness->Hover(PointerFor(12, 3));
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(5, 9));
    harness->TapNode(*bar.GetPlaceButton());
    harness->RunFrames(2);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().front()->GetPosition()), Square(5, 9));
}

TEST_F(DesktopInputTest, EscapeAndRightClickCancelThePlacingAndPAndEscapePause) {
    StartGame("EASY");
    struct Case {
        const char* how;
        std::function<void()> cancel;
    };
    const std::vector<Case> cases = {
        {"escape", [&] { harness->PressKey(FKey::Escape); }},
        {"back", [&] { harness->PressKey(FKey::Back); }},
        {"right click", [&] { harness->SecondaryClick(PointerFor(6, 6)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        harness->PressKey(Digit(1));
        harness->Hover(PointerFor(6, 6));
        ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
        c.cancel();
        harness->RunFrames(1);
        EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
        EXPECT_FALSE(Game().IsDialogOpen());
        EXPECT_FALSE(Play().GetPlacingTowerSprite()->IsVisible());
        EXPECT_TRUE(CurrentBoard().GetTowerList().empty());
    }

    // A right click closes the selected tower's bar too.
    PutTower(ANTIVIRUS, 8, 8);
    Select(8, 8);
    harness->SecondaryClick(TowerCentre(8, 8));
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);

    // Nothing to cancel: Escape opens the pause menu; P closes it and is no use for other
    // dialogs (P on the board pauses for planning, without a dialog).
    harness->PressKey(FKey::Escape);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    harness->PressKey(FKey::P);
    EXPECT_FALSE(Game().IsDialogOpen());
    harness->RunFrames(30);
    harness->PressKey(FKey::Escape);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    // While the menu is open the play keys do nothing.
    harness->PressKey(Digit(1));
    harness->PressKey(FKey::M);
    EXPECT_EQ(Play().GetPlacingTower(), nullptr);
    EXPECT_FALSE(Preferences::IsMuteSound());
    harness->PressKey(FKey::Escape);
    harness->RunFrames(30);
    Game().ShowDialog(DialogId::OPTIONS);
    harness->PressKey(FKey::P);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::OPTIONS);
}

TEST_F(DesktopInputTest, USAndDActOnTheSelectedTowerAsItsBarsButtonsDo) {
    StartGame("EASY");
    Player().power = 1000;
    PutTower(ANTIVIRUS, 8, 8);
    PutTower(EMP, 2, 12);
    auto gun = CurrentBoard().GetTowerList()[0];
    auto emp = CurrentBoard().GetTowerList()[1];

    // Nothing selected: no key touches a tower.
    for (FKey key : {FKey::U, FKey::S, FKey::D})
        harness->PressKey(key);
    EXPECT_EQ(gun->GetLevel(), 0);
    EXPECT_EQ(emp->GetState(), Tower::STATE_READY);
    EXPECT_EQ(Player().power, 1000);

    // U with too little POWER does nothing; with enough it pays and upgrades.
    Select(8, 8);
    const int upgradeCost = gun->GetUpgradeCost();
    Player().power = upgradeCost - 1;
    harness->PressKey(FKey::U);
    EXPECT_EQ(gun->GetLevel(), 0);
    EXPECT_EQ(Player().power, upgradeCost - 1);
    Player().power = upgradeCost;
    harness->PressKey(FKey::U);
    EXPECT_EQ(gun->GetLevel(), 1);
    EXPECT_EQ(gun->GetState(), Tower::STATE_UPGRADING);
    EXPECT_EQ(Player().power, 0);
    // D is no use on a gun; S waits for the upgrade to end, as the SELL button does.
    harness->PressKey(FKey::D);
    harness->PressKey(FKey::S);
    EXPECT_EQ(gun->GetState(), Tower::STATE_UPGRADING);
    harness->RunSeconds(8);
    harness->PressKey(FKey::S);
    EXPECT_EQ(gun->GetState(), Tower::STATE_SELLING);
    harness->RunSeconds(6);
    EXPECT_EQ(CurrentBoard().GetTowerCount("ANTIVIRUS"), 0);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);

    // An E.M.P. is never sold by S; D sets it off.
    Player().power = 0;
    Select(2, 12);
    harness->PressKey(FKey::S);
    EXPECT_EQ(emp->GetState(), Tower::STATE_READY);
    harness->PressKey(FKey::D);
    EXPECT_EQ(emp->GetState(), Tower::STATE_FIRING);
    harness->RunSeconds(10);
    EXPECT_EQ(CurrentBoard().GetTowerCount("E.M.P."), 0);
    EXPECT_EQ(Player().power, 0);
}

TEST_F(DesktopInputTest, NAndSpaceSendTheNextWaveAndMTogglesTheSound) {
    StartGame("EASY");
    auto tracker = CurrentLevel().GetLevelProgressTracker();
    ASSERT_EQ(tracker->GetNextCreepWaveIndex(), 0);
    harness->PressKey(FKey::N);
    EXPECT_EQ(tracker->GetNextCreepWaveIndex(), 1);
    harness->PressKey(FKey::Space);
    EXPECT_EQ(tracker->GetNextCreepWaveIndex(), 2);

    ASSERT_FALSE(Preferences::IsMuteSound());
    harness->PressKey(FKey::M);
    EXPECT_TRUE(Preferences::IsMuteSound());
    EXPECT_TRUE(Play().GetUnmuteIcon()->IsVisible());
    EXPECT_FALSE(Play().GetMuteIcon()->IsVisible());
    harness->PressKey(FKey::M);
    EXPECT_FALSE(Preferences::IsMuteSound());
    EXPECT_TRUE(Play().GetMuteIcon()->IsVisible());
}

}  // namespace
}  // namespace tavix::test
