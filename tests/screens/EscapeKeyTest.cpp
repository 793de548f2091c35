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
    harness->RunFrames(30);

    Game().ShowDialog(DialogId::NEW_HIGHSCORE);
    harness->RunFrames(2);
    harness->PressKey(FKey::Escape);
    harness->RunFrames(2);
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::NEW_HIGHSCORE);
}

}  // namespace
}  // namespace tavix::test
