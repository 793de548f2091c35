// The exit save keeps a slot of its own: closing the program never replaces the player's own
// save, the next start offers the closed game back at once, the main menu names both saves,
// and the exit save goes when the game it holds has ended.
#include <string>

#include "ScreenTestKit.h"
#include "browser/PageletRegistry.h"
#include "dialogs/ContinueGamePagelet.h"
#include "dialogs/MainMenuPagelet.h"
#include "dialogs/TavixDialog.h"
#include "levels/LevelProgressTracker.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

constexpr int OWN = Preferences::PLAYER_SAVE_SLOT;
constexpr int EXIT = Preferences::EXIT_SAVE_SLOT;

class ExitSaveSlotTest : public ScreenTest {
  protected:
    std::string Stored(int slot) {
        return harness->GetSettings().GetString("s." + std::to_string(slot), "");
    }
    int Wave() { return CurrentLevel().GetLevelProgressTracker()->GetNextCreepWaveIndex(); }
    void SendWave() {
        CurrentLevel().GetLevelProgressTracker()->SendNextWaveEarly();
        harness->RunSeconds(1);
    }
    // The program closes, as on SIGTERM or the window's close button.
    void Close() {
        harness->GetPlatform().RequestQuit();
        harness->GetPlatform().SignalSuspend.Emit();
    }
    // The next run of the program on what this one stored.
    void Restart() {
        GameHarnessOptions options;
        options.seed = 7;
        options.settings = harness->GetSettings().Values();
        harness.reset();
        ClearEffects();
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Start());
        RefreshPooledWisps();
        harness->RunSeconds(0.5f);
    }
    // EASY saved by the player at wave 2, then played on to wave 4 and closed.
    void PlayOwnSaveThenClose() {
        StartGame("EASY");
        DragTower(0, 6, 6);
        SendWave();
        SendWave();
        ASSERT_EQ(Wave(), 2);
        ASSERT_TRUE(Game().SaveCurrentGame());
        ownSave = Stored(OWN);
        SendWave();
        SendWave();
        ASSERT_EQ(Wave(), 4);
        Close();
        ASSERT_NO_FATAL_FAILURE(Restart());
    }
    template <typename T>
    std::shared_ptr<T> OpenPagelet(const std::string& name) {
        auto dialog = std::dynamic_pointer_cast<TavixDialog>(Game().GetCurrentDialog());
        if (!dialog) return nullptr;
        PageletRegistryEntry* entry =
            dialog->GetContentBrowser()->GetPageletRegistry().GetEntry(name);
        return entry ? std::dynamic_pointer_cast<T>(entry->pagelet) : nullptr;
    }
    std::shared_ptr<MainMenuPagelet> OpenMainMenu() {
        Game().ShowDialog(DialogId::MAIN_MENU);
        harness->RunSeconds(0.4f);
        return OpenPagelet<MainMenuPagelet>("mainMenu");
    }
    void Tap(const MenuRow& row) {
        harness->TapNode(*row.button->GetBackgroundSprite());
        harness->RunSeconds(0.5f);
    }
    void Abandon() {
        Game().ShowDialog(DialogId::PAUSE_MENU);
        harness->RunSeconds(0.4f);
        Game().ShowDialog(DialogId::NONE);
        Game().AbandonCurrentGame();
        harness->RunFrames(2);
        ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_OVER);
    }

    std::string ownSave;
};

TEST_F(ExitSaveSlotTest, ClosingKeepsTheOwnSaveAndTheNextStartOffersTheClosedGame) {
    ASSERT_NO_FATAL_FAILURE(PlayOwnSaveThenClose());
    EXPECT_EQ(Stored(OWN), ownSave);
    EXPECT_TRUE(Preferences::IsSaveGamePresent(OWN));
    ASSERT_TRUE(Preferences::IsSaveGamePresent(EXIT));

    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
    ASSERT_EQ(Game().GetCurrentDialogId(), DialogId::CONTINUE_GAME);
    auto offer = OpenPagelet<ContinueGamePagelet>("continueGame");
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->GetDetailLabel());
    EXPECT_EQ(offer->GetDetailLabel()->GetText(), "EASY, WAVE 4");
    EXPECT_TRUE(harness->IsTextVisible("CONTINUE"));
    EXPECT_TRUE(harness->IsTextVisible("NEW GAME"));

    Tap(offer->GetContinueRow());
    EXPECT_FALSE(Game().IsDialogOpen());
    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    EXPECT_EQ(Wave(), 4);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(ToastText(), "LAST GAME LOADED!");
    // Played on, the exit save stays as it was until this game closes again or ends.
    EXPECT_TRUE(Preferences::IsSaveGamePresent(EXIT));
    EXPECT_EQ(Stored(OWN), ownSave);
}

TEST_F(ExitSaveSlotTest, ANewGameInsteadLeavesBothSavesAndClosingItReplacesOnlyTheExitSave) {
    ASSERT_NO_FATAL_FAILURE(PlayOwnSaveThenClose());
    auto offer = OpenPagelet<ContinueGamePagelet>("continueGame");
    ASSERT_TRUE(offer);
    Tap(offer->GetNewGameRow());
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_EQ(Game().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);

    // A new game that ends leaves the closed one alone: it is still there to continue.
    StartGame("HARD");
    ASSERT_NO_FATAL_FAILURE(Abandon());
    EXPECT_TRUE(Preferences::IsSaveGamePresent(EXIT));

    // Closing on a new game makes that the last game; the player's own save is as it was.
    StartGame("HARD");
    Close();
    EXPECT_EQ(Stored(OWN), ownSave);
    EXPECT_EQ(Preferences::GetSaveGameSummary(EXIT)->ToString(), "HARD, WAVE 0");
    EXPECT_EQ(Preferences::GetSaveGameSummary(OWN)->ToString(), "EASY, WAVE 2");
}

TEST_F(ExitSaveSlotTest, TheMainMenuNamesBothSavesAndLoadsEach) {
    ASSERT_NO_FATAL_FAILURE(PlayOwnSaveThenClose());
    Game().ShowDialog(DialogId::NONE);
    harness->RunSeconds(0.4f);

    struct Case {
        const char* row;
        int slot;
        int wave;
        const char* toast;
    };
    for (const Case& c : {Case{"CONTINUE LAST GAME", EXIT, 4, "LAST GAME LOADED!"},
                          Case{"LOAD SAVED GAME", OWN, 2, "SAVE GAME LOADED!"}}) {
        SCOPED_TRACE(c.row);
        Game().ShowScreen(ScreenId::LEVEL_SELECT);
        auto menu = OpenMainMenu();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->IsContinuable());
        ASSERT_EQ(menu->GetRowCount(), 5);
        for (const char* text : {"HOW TO PLAY", "CONTINUE LAST GAME", "EASY, WAVE 4",
                                 "LOAD SAVED GAME", "EASY, WAVE 2", "CREDITS", "QUIT!"}) {
            EXPECT_TRUE(harness->IsTextVisible(text)) << text;
        }
        Tap(c.slot == EXIT ? menu->GetContinueRow() : menu->GetLoadRow());
        EXPECT_FALSE(Game().IsDialogOpen());
        ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
        EXPECT_EQ(Wave(), c.wave);
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(Stored(OWN), ownSave);
        EXPECT_TRUE(Preferences::IsSaveGamePresent(EXIT));
    }
}

TEST_F(ExitSaveSlotTest, TheExitSaveIsUsedUpWhenItsGameEnds) {
    struct Case {
        const char* what;
        bool loaded;  // else saved by being sent away in this run
        bool lost;    // else abandoned
    };
    for (const Case& c :
         {Case{"loaded, then lost", true, true}, Case{"loaded, then abandoned", true, false},
          Case{"minimised, then lost", false, true},
          Case{"minimised, then abandoned", false, false}}) {
        SCOPED_TRACE(c.what);
        harness->GetSettings().DeleteAll();
        ASSERT_NO_FATAL_FAILURE(PlayOwnSaveThenClose());
        if (c.loaded) {
            auto offer = OpenPagelet<ContinueGamePagelet>("continueGame");
            ASSERT_TRUE(offer);
            Tap(offer->GetContinueRow());
        } else {
            Game().ShowDialog(DialogId::NONE);
            StartGame("NORMAL");
            harness->GetPlatform().SignalSuspend.Emit();
            ASSERT_EQ(Preferences::GetSaveGameSummary(EXIT)->levelName, "NORMAL");
            Game().ShowDialog(DialogId::NONE);
        }
        ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
        ASSERT_TRUE(Preferences::IsSaveGamePresent(EXIT));
        if (c.lost) {
            Player().lives = -1;
            harness->RunFrames(2);
        } else {
            ASSERT_NO_FATAL_FAILURE(Abandon());
        }
        ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_OVER);
        EXPECT_FALSE(Preferences::IsSaveGamePresent(EXIT));
        EXPECT_FALSE(harness->GetSettings().HasKey("s.1"));
        EXPECT_EQ(Stored(OWN), ownSave);

        // Nothing is offered at the next start, and the menu is the plain one of four rows.
        ASSERT_NO_FATAL_FAILURE(Restart());
        EXPECT_FALSE(Game().IsDialogOpen());
        auto menu = OpenMainMenu();
        ASSERT_TRUE(menu);
        EXPECT_FALSE(menu->IsContinuable());
        EXPECT_EQ(menu->GetRowCount(), 4);
        EXPECT_FALSE(harness->IsTextVisible("EASY, WAVE 2"));
        Game().ShowDialog(DialogId::NONE);
        harness->RunSeconds(0.4f);
    }
}

}  // namespace
}  // namespace tavix::test
