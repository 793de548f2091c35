// The pause menu on a phone: RESUME gives the board back at once, OPTIONS is reached from it and
// leads back to it, and ABANDON GAME asks before it ends the game.
#include "ScreenTestKit.h"
#include "dialogs/PauseMenuPagelet.h"
#include "dialogs/TavixDialog.h"
#include "screens/GameOverScreen.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

class PauseMenuTouchTest : public ScreenTest {
  protected:
    PauseMenuPagelet* OpenPauseMenu() {
        Game().ShowDialog(DialogId::PAUSE_MENU);
        harness->RunFrames(30);
        PauseMenuPagelet* found = nullptr;
        FindIn(*Game().GetCurrentDialog(), found);
        return found;
    }
    static void FindIn(const FNode& node, PauseMenuPagelet*& found) {
        if (found) return;
        if (auto* menu = dynamic_cast<const PauseMenuPagelet*>(&node)) {
            found = const_cast<PauseMenuPagelet*>(menu);
            return;
        }
        if (auto* container = dynamic_cast<const FContainer*>(&node))
            for (const auto& child : container->Children())
                FindIn(*child, found);
    }
    Button& Row(PauseMenuPagelet& menu, const std::string& text) {
        for (int k = 0; k < PauseMenuPagelet::ROW_COUNT; ++k)
            if (menu.GetRow(k).label->GetText() == text) return *menu.GetRow(k).button;
        ADD_FAILURE() << "no row " << text;
        return *menu.GetRow(0).button;
    }
};

TEST_F(PauseMenuTouchTest, TheFirstTapsAfterResumeReachTheBoardAndTheButtons) {
    StartGame("EASY");
    PutTower(0, 6, 6);
    harness->RunFrames(1);
    PauseMenuPagelet* menu = OpenPauseMenu();
    ASSERT_NE(menu, nullptr);
    harness->TapNode(Row(*menu, "RESUME"));
    ASSERT_FALSE(Game().IsDialogOpen());
    // The very next frames, while the menu still folds away and the backdrop fades, a tap
    // selects the tower and one on the sound button mutes.
    harness->Tap(TowerCentre(6, 6));
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    const bool muted = Preferences::IsMuteSound();
    harness->TapNode(*Play().GetScoreBar().GetMuteButton());
    EXPECT_NE(Preferences::IsMuteSound(), muted);
}

TEST_F(PauseMenuTouchTest, OptionsOpenFromThePauseMenuAndCloseBackToIt) {
    StartGame("EASY");
    PauseMenuPagelet* menu = OpenPauseMenu();
    ASSERT_NE(menu, nullptr);
    harness->TapNode(Row(*menu, "OPTIONS"));
    harness->RunFrames(30);
    ASSERT_EQ(Game().GetCurrentDialogId(), DialogId::OPTIONS);
    harness->PressKey(FKey::Back);
    harness->RunFrames(30);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    harness->PressKey(FKey::Back);
    EXPECT_FALSE(Game().IsDialogOpen());
    // From the level select the options close to the screen, as before.
    Game().ShowScreen(ScreenId::LEVEL_SELECT);
    Game().ShowDialog(DialogId::OPTIONS);
    harness->RunFrames(30);
    harness->PressKey(FKey::Back);
    EXPECT_FALSE(Game().IsDialogOpen());
}

TEST_F(PauseMenuTouchTest, AbandonAsksFirstAndASecondTapEndsTheGame) {
    StartGame("EASY");
    PauseMenuPagelet* menu = OpenPauseMenu();
    ASSERT_NE(menu, nullptr);
    harness->TapNode(Row(*menu, "ABANDON GAME"));
    harness->RunFrames(2);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    EXPECT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    EXPECT_TRUE(harness->IsTextVisible(PauseMenuPagelet::ABANDON_CONFIRM_TEXT));
    harness->TapNode(Row(*menu, PauseMenuPagelet::ABANDON_CONFIRM_TEXT));
    harness->RunFrames(60);
    EXPECT_NE(Screen<GameOverScreen>(), nullptr);

    // Closed in between, the menu asks again.
    StartGame("EASY");
    menu = OpenPauseMenu();
    ASSERT_NE(menu, nullptr);
    harness->TapNode(Row(*menu, "ABANDON GAME"));
    harness->PressKey(FKey::Back);
    harness->RunFrames(30);
    menu = OpenPauseMenu();
    ASSERT_NE(menu, nullptr);
    harness->TapNode(Row(*menu, "ABANDON GAME"));
    harness->RunFrames(2);
    EXPECT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
}

}  // namespace
}  // namespace tavix::test
