/*
 * Taps the rows of the main menu and the pause menu and checks what follows in the open dialog,
 * the current screen, the toast, the preferences and the platform. The fixture opens a dialog by
 * id and returns the typed pagelet inside it, whose rows the tests reach by index. Save slot 0
 * links the two menus: the pause menu fills it, and the main menu's load row depends on it. A save
 * needs the play screen, so tests that expect one to succeed call StartGame first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenTable.h"
#include "app/UIConstants.h"
#include "dialogs/MainMenuPagelet.h"
#include "dialogs/PauseMenuPagelet.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "support/DialogFixture.h"

namespace tavix::test {
namespace {

// Exact on all four channels, alpha included, with no tolerance. That suits colours taken over
// from a constant, not ones that were blended or computed.
bool SameColor(const FColor& a, const FColor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class MenuTest : public DialogTest {
  protected:
    // Gives null when the dialog does not open, so callers assert on the result before they use a
    // row.
    std::shared_ptr<MainMenuPagelet> OpenMainMenu() {
        auto dialog = Open(DialogId::MAIN_MENU);
        return dialog ? Pagelet<MainMenuPagelet>(*dialog, "mainMenu") : nullptr;
    }
    std::shared_ptr<PauseMenuPagelet> OpenPauseMenu() {
        auto dialog = Open(DialogId::PAUSE_MENU);
        return dialog ? Pagelet<PauseMenuPagelet>(*dialog, "pauseMenu") : nullptr;
    }
    // The half second lets the screen change take effect before the id is checked. A failing
    // ASSERT_EQ leaves only this helper, not the test that called it.
    void StartGame() {
        Behaviour().ShowScreen(ScreenId::GAME_IN_PROGRESS);
        game->RunSeconds(0.5f);
        ASSERT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    }
};

TEST_F(MenuTest, RowsReadAsTheyShouldAndHelpAndCreditsOpenTheirDialogs) {
    auto menu = OpenMainMenu();
    ASSERT_TRUE(menu);
    for (const char* text : {"HOW TO PLAY", "LOAD SAVED GAME", "CREDITS", "QUIT!"})
        EXPECT_TRUE(game->IsTextVisible(text)) << text;
    TapButton(*menu->GetRow(0).button);
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::INSTRUCTIONS);
    // The tap has put another dialog in place of the menu, so the menu is opened anew and its new
    // pagelet replaces the old pointer.
    menu = OpenMainMenu();
    TapButton(*menu->GetRow(2).button);
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::CREDITS);
}

TEST_F(MenuTest, WithoutASavedGameTheLoadRowIsGreyedAndDoesNothing) {
    // The precondition for the greyed row: slot 0 must be empty before the menu is opened.
    ASSERT_FALSE(Preferences::IsSaveGamePresent(0));
    auto menu = OpenMainMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->IsLoadable());
    EXPECT_TRUE(
        SameColor(menu->GetRow(1).label->GetColor(), UIConstants::DISABLED_MENU_ITEM_COLOR));
    EXPECT_TRUE(SameColor(menu->GetRow(1).icon->GetColor(), UIConstants::DISABLED_MENU_ITEM_COLOR));
    // Row 0 serves as the control: it keeps the normal colour, so the grey belongs to the load row
    // and not to the whole menu.
    EXPECT_TRUE(SameColor(menu->GetRow(0).label->GetColor(), UIConstants::STYLE().color));
    // Kept to compare identity later, since a load that went through would bring a new screen.
    const auto screen = Behaviour().GetCurrentScreen();
    TapButton(*menu->GetRow(1).button);
    // Gives a delayed reaction time to show itself before the checks that nothing happened.
    game->RunSeconds(0.5f);
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::MAIN_MENU);
    EXPECT_FALSE(Behaviour().GetToastLabel());
    EXPECT_EQ(Behaviour().GetCurrentScreen(), screen);
}

TEST_F(MenuTest, SavedFromThePauseMenuAndLoadedFromTheMainMenu) {
    StartGame();
    // The value at the time of saving. The test later adds 500 to the live data, so finding this
    // number again shows that it came from the save.
    const int32_t power = Behaviour().playerGameData->power;
    auto pause = OpenPauseMenu();
    ASSERT_TRUE(pause);
    for (const char* text : {"RESUME", "SAVE GAME", "ABANDON GAME"})
        EXPECT_TRUE(game->IsTextVisible(text)) << text;
    TapButton(*pause->GetRow(1).button);
    EXPECT_TRUE(ToastShows("GAME SAVED!"));
    EXPECT_FALSE(Behaviour().IsDialogOpen());
    EXPECT_TRUE(Preferences::IsSaveGamePresent(0));

    // The game goes on and changes; loading brings back the saved one on a new play screen.
    Behaviour().playerGameData->power = power + 500;
    // The screen id is GAME_IN_PROGRESS both before and after the load, so only comparing the
    // screens themselves tells a new play screen from the old one.
    const auto playing = Behaviour().GetCurrentScreen();
    auto menu = OpenMainMenu();
    ASSERT_TRUE(menu);
    // The row is live now because the save above filled slot 0; the next check expects the normal
    // colour in place of the grey.
    EXPECT_TRUE(menu->IsLoadable());
    EXPECT_TRUE(SameColor(menu->GetRow(1).label->GetColor(), UIConstants::STYLE().color));
    TapButton(*menu->GetRow(1).button);
    EXPECT_TRUE(ToastShows("SAVE GAME LOADED!"));
    EXPECT_FALSE(Behaviour().IsDialogOpen());
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    EXPECT_NE(Behaviour().GetCurrentScreen(), playing);
    EXPECT_EQ(Behaviour().playerGameData->power, power);
}

TEST_F(MenuTest, ASaveThatFailsSaysSoAndKeepsThePauseMenuOpen) {
    // Away from the play screen there is no game to save.
    auto pause = OpenPauseMenu();
    ASSERT_TRUE(pause);
    TapButton(*pause->GetRow(1).button);
    EXPECT_TRUE(ToastShows("SAVE FAILED!"));
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    // A failed save must not mark the slot as filled, or the main menu would offer a game that
    // does not exist.
    EXPECT_FALSE(Preferences::IsSaveGamePresent(0));
}

TEST_F(MenuTest, WhereTheFileIsCopiedOnTheMessageWaitsForHowTheCopyEnded) {
    // A browser keeps the file only once its copy to the browser's storage has ended.
    StartGame();
    Platform& platform = game->GetPlatform();
    // The failure comes first and leaves the pause menu open, so the second pass also shows that a
    // save can succeed after a failed one.
    for (const FStoredCopy ending : {FStoredCopy::Failed, FStoredCopy::Kept}) {
        auto pause = OpenPauseMenu();
        ASSERT_TRUE(pause);
        // Set before the tap, so that the save finds its copy still under way and has to wait.
        platform.SetStoredCopy(FStoredCopy::Copying);
        const auto toastBefore = Behaviour().GetToastLabel();  // each message is a new label
        TapButton(*pause->GetRow(1).button);
        // Several frames pass with the copy unfinished, so a message that came too early would be
        // caught by the next check.
        game->RunFrames(5);
        EXPECT_EQ(Behaviour().GetToastLabel(), toastBefore) << "a message before the copy ended";
        EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::PAUSE_MENU);
        platform.SetStoredCopy(ending);
        // The new state is picked up while the game runs, so the toast is looked for only after
        // these frames.
        game->RunFrames(2);
        if (ending == FStoredCopy::Failed) {
            EXPECT_TRUE(ToastShows("SAVE FAILED!"));
            EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::PAUSE_MENU);
        } else {
            EXPECT_TRUE(ToastShows("GAME SAVED!"));
            EXPECT_FALSE(Behaviour().IsDialogOpen());
        }
    }
}

TEST_F(MenuTest, ALoadThatFailsSaysSoAndChangesNothing) {
    // A saved game is announced, but its text cannot be read.
    Preferences::SetSaveGamePresent(true, 0);
    // The presence flag and the saved text are stored apart. The flag alone makes the row react to
    // a tap, and the failure appears only when this text is read.
    game->GetSettings().SetString("s.0", "{ not a saved game");
    // Screen and id are both noted before the tap, because a load that failed halfway could
    // already have replaced the screen.
    const auto screen = Behaviour().GetCurrentScreen();
    const ScreenId screenId = Behaviour().GetCurrentScreenId();
    auto menu = OpenMainMenu();
    ASSERT_TRUE(menu);
    TapButton(*menu->GetRow(1).button);
    EXPECT_TRUE(ToastShows("LOAD FAILED!"));
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::MAIN_MENU);
    EXPECT_EQ(Behaviour().GetCurrentScreen(), screen);
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), screenId);
}

TEST_F(MenuTest, ResumeClosesAndAbandonEndsTheGame) {
    StartGame();
    auto pause = OpenPauseMenu();
    ASSERT_TRUE(pause);
    TapButton(*pause->GetRow(0).button);
    EXPECT_FALSE(Behaviour().IsDialogOpen());
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    // Gives the closed pause menu time to go before the same dialog is opened again.
    game->RunSeconds(0.4f);
    pause = OpenPauseMenu();
    // The first tap only asks.
    TapButton(*pause->GetRow(PauseMenuPagelet::ABANDON_ROW).button);
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    // The second tap goes to the same row of the same pagelet, so the menu has to stay open after
    // the first one for the player to confirm.
    TapButton(*pause->GetRow(PauseMenuPagelet::ABANDON_ROW).button);
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_OVER);
}

TEST_F(MenuTest, QuitAsksThePlatformToEnd) {
    auto menu = OpenMainMenu();
    ASSERT_TRUE(menu);
    // Checked before the tap as well, so that the request seen afterwards can only come from the
    // quit row.
    EXPECT_FALSE(game->GetPlatform().IsQuitRequested());
    TapButton(*menu->GetRow(3).button);
    EXPECT_TRUE(game->GetPlatform().IsQuitRequested());
}

}  // namespace
}  // namespace tavix::test
