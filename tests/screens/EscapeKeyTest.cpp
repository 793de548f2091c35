/*
 * Presses Escape and Back in different states of the game and checks what follows: a dialog opens,
 * a dialog closes, nothing changes, or the platform is asked to quit. Each test takes one harness
 * through its states in order, so a later check relies on the earlier steps having closed their
 * dialog.
 */
#include "screens/ScreenTestKit.h"

namespace tavix::test {
namespace {

class EscapeKeyTest : public ScreenTest {};

TEST_F(EscapeKeyTest, PausesAGameAndClosesTheDialogButNeverTheHighscoreEntry) {
    harness->PressKey(FKey::Escape);  // the level select screen has nothing to pause
    harness->RunFrames(2);
    EXPECT_FALSE(Game().IsDialogOpen());

    StartGame("EASY");
    harness->PressKey(FKey::Escape);
    harness->RunFrames(2);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    harness->PressKey(FKey::Back);
    EXPECT_FALSE(Game().IsDialogOpen());
    // Half a second at 60 frames a second, for the closed menu to fold away before the next dialog
    // opens.
    harness->RunFrames(30);

    Game().ShowDialog(DialogId::NEW_HIGHSCORE);
    harness->RunFrames(2);
    harness->PressKey(FKey::Escape);
    harness->RunFrames(2);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::NEW_HIGHSCORE);
}

TEST_F(EscapeKeyTest, BackLeavesTheGameFromTheLevelSelectOnlyWithNoDialogOpen) {
    Game().ShowDialog(DialogId::OPTIONS);
    harness->RunFrames(2);
    harness->PressKey(FKey::Back);  // closes the dialog first
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_FALSE(harness->GetPlatform().IsQuitRequested());
    harness->RunFrames(30);
    harness->PressKey(FKey::Escape);  // a desktop's Escape stays on the screen
    EXPECT_FALSE(harness->GetPlatform().IsQuitRequested());
    Game().ShowScreen(ScreenId::HIGHSCORES);
    // Back away from the level select screen must not ask to quit.
    harness->PressKey(FKey::Back);
    EXPECT_FALSE(harness->GetPlatform().IsQuitRequested());
    Game().ShowScreen(ScreenId::LEVEL_SELECT);
    harness->PressKey(FKey::Back);
    EXPECT_TRUE(harness->GetPlatform().IsQuitRequested());
}

}  // namespace
}  // namespace tavix::test
