// A game controller through the whole game: the d-pad's square cursor on the board with the
// tower in hand, A putting it down or selecting, B cancelling, the shoulders choosing the kind,
// X and Y upgrading and selling, Start pausing, and the menus walked by the d-pad.
#include <utility>

#include "ScreenTestKit.h"
#include "board/Point.h"
#include "screens/LevelSelectScreen.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "towers/Tower.h"

namespace tavix::test {
namespace {

using Square = std::pair<int, int>;
Square Of(const Point& p) {
    return {p.x, p.y};
}

class GamepadPlayTest : public ScreenTest {
  protected:
    void Pad(FPadButton button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            harness->GetPlatform().SignalPadButton.Emit(button);
            harness->RunFrames(1);
        }
    }
    std::string Holding() {
        return Play().GetPlacingTower() ? Play().GetPlacingTower()->GetName() : "";
    }
};

TEST_F(GamepadPlayTest, TheCursorCarriesTheTowerAndAPutsItDownEvenOnTheBottomRow) {
    StartGame("EASY");
    Player().power = 1000;
    // The shoulders go round the kinds, from the first one on.
    Pad(FPadButton::RightShoulder);
    EXPECT_EQ(Holding(), "ANTIVIRUS");
    Pad(FPadButton::RightShoulder);
    EXPECT_EQ(Holding(), "HEURISTICS");
    Pad(FPadButton::LeftShoulder, 2);
    EXPECT_EQ(Holding(), Towers::NAMES_BUYABLE().back());
    Pad(FPadButton::RightShoulder);
    EXPECT_EQ(Holding(), "ANTIVIRUS");
    ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
    EXPECT_EQ(Play().GetPlacingTowerControlBar()->GetMessageLabel()->GetText(),
              "PRESS A TO PLACE TOWER...");
    EXPECT_TRUE(Play().GetBracketsSprite()->IsVisible());
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(9, 9));  // it starts in the middle

    Pad(FPadButton::Right, 2);
    Pad(FPadButton::Down, 12);  // stops at the last row a footprint fits
    EXPECT_EQ(Of(Play().GetCursorPosition()), Square(11, 18));
    EXPECT_EQ(Play().GetBracketsSprite()->GetPosition(),
              GameInProgressScreen::FootprintCentre(11, 18));
    Pad(FPadButton::A);
    harness->RunFrames(1);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    auto gun = CurrentBoard().GetTowerList().front();
    EXPECT_EQ(Of(*gun->GetPosition()), Square(11, 18));
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);

    // B puts back a tower picked but not yet down.
    Pad(FPadButton::RightShoulder);
    Pad(FPadButton::B);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);

    // The cursor over any part of the tower selects it; X upgrades, Y sells once it is done.
    Pad(FPadButton::Up);
    EXPECT_TRUE(Play().GetCursorSprite()->IsVisible());
    Pad(FPadButton::A);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    EXPECT_EQ(Play().GetSelectedTower(), gun);
    const int power = Player().power;
    Pad(FPadButton::X);
    EXPECT_EQ(gun->GetLevel(), 1);
    EXPECT_EQ(Player().power, power - Towers::TEMPLATES()[0]->GetUpgradeCost());
    harness->RunSeconds(8);
    Pad(FPadButton::Y);
    EXPECT_EQ(gun->GetState(), Tower::STATE_SELLING);
    Pad(FPadButton::B);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
}

TEST_F(GamepadPlayTest, TheKeyboardsArrowsAndEnterWorkTheBoardAsTheDpadAndADo) {
    StartGame("EASY");
    harness->PressKey(FKey::Digit1);
    harness->RunFrames(1);
    for (FKey key : {FKey::Left, FKey::Left, FKey::Up, FKey::Enter}) {
        harness->PressKey(key);
        harness->RunFrames(1);
    }
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(Of(*CurrentBoard().GetTowerList().front()->GetPosition()), Square(7, 8));
}

TEST_F(GamepadPlayTest, StartPausesAndTheDpadWalksTheMenus) {
    // On the level select screen the d-pad walks the buttons and A presses.
    Pad(FPadButton::Down, 2);  // the focus shows (help), then the grid below it (EASY)
    Pad(FPadButton::A);
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "EASY");
    StartGame("EASY");
    // Start is P: it pauses with the board in view, and again resumes.
    Pad(FPadButton::Start);
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_TRUE(Play().IsPlanning());
    Pad(FPadButton::Start);
    EXPECT_FALSE(Play().IsPlanning());
    Pad(FPadButton::Back);  // the Back button is Escape: with nothing to cancel, the menu
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    harness->RunFrames(20);
    Pad(FPadButton::Down);
    ASSERT_NE(Game().GetKeyFocus()->GetFocused(), nullptr);
    Pad(FPadButton::B);  // closes the menu as Escape does
    EXPECT_FALSE(Game().IsDialogOpen());
}

}  // namespace
}  // namespace tavix::test
