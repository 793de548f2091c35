// The platform's suspend signal (the program closing, or going out of sight): the game in
// progress is stored as SAVE GAME stores it, in the exit-save slot, when the option is on,
// paused when the program goes on, and the settings are written out at once; away from play,
// or with the option off, nothing is stored.
#include <string>
#include <vector>

#include "ScreenTestKit.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/SaveGame.h"
#include "towers/Tower.h"

namespace tavix::test {
namespace {

class AutosaveTest : public ScreenTest {
  protected:
    // A game of EASY a few seconds into its second wave, with one tower.
    void PlayAWhile() {
        StartGame("EASY");
        DragTower(0, 6, 6);
        harness->TapNode(*Play().GetWaveIndicatorButton());
        harness->RunSeconds(3);
        harness->TapNode(*Play().GetWaveIndicatorButton());
        harness->RunSeconds(2);
        ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
        ASSERT_GT(CurrentBoard().GetCreepCount(), 0);
    }
    std::string Stored(int slot) {
        return harness->GetSettings().GetString("s." + std::to_string(slot), "");
    }
    std::string StoredGame() { return Stored(Preferences::EXIT_SAVE_SLOT); }
};

TEST_F(AutosaveTest, SuspendingAGameInProgressStoresWhatSaveGameStores) {
    struct Case {
        const char* what;
        bool quitting;
    };
    for (const Case& c : {Case{"minimised", false}, Case{"closing", true}}) {
        SCOPED_TRACE(c.what);
        harness->GetSettings().DeleteAll();
        // The player's own save, of another game.
        harness->GetSettings().SetString("s.0", "{\"the player's\": \"own\"}");
        Preferences::SetSaveGamePresent(true, 0);
        ASSERT_NO_FATAL_FAILURE(PlayAWhile());
        Preferences::SetVolume(0.5f);  // pending until the next write
        if (c.quitting) harness->GetPlatform().RequestQuit();
        harness->GetPlatform().SignalSuspend.Emit();

        EXPECT_TRUE(Preferences::IsSaveGamePresent(Preferences::EXIT_SAVE_SLOT));
        EXPECT_EQ(Stored(0), "{\"the player's\": \"own\"}");
        EXPECT_TRUE(Preferences::IsSaveGamePresent(0));
        const std::string stored = StoredGame();
        ASSERT_FALSE(stored.empty());
        EXPECT_FALSE(harness->GetSettings().HasPendingChanges());
        EXPECT_TRUE(harness->LogContains("Saved the game in progress: EASY, wave 2, 1 towers, " +
                                         std::to_string(CurrentBoard().GetCreepCount()) +
                                         " creeps"));
        // Byte for byte what the pause menu's SAVE GAME writes in the same moment.
        ASSERT_TRUE(Game().SaveCurrentGame());
        EXPECT_EQ(Stored(0), stored);
        auto loaded = Preferences::GetSaveGame(Preferences::EXIT_SAVE_SLOT);
        ASSERT_TRUE(loaded && loaded->level);
        EXPECT_EQ(loaded->level->GetName(), "EASY");
        EXPECT_EQ(loaded->level->GetBoard()->GetCreepCount(), CurrentBoard().GetCreepCount());

        // Sent away, the game is paused for the player's return; closing opens nothing.
        EXPECT_EQ(Game().IsDialogOpen(), !c.quitting);
        Game().ShowDialog(DialogId::NONE);
        Game().ShowScreen(ScreenId::LEVEL_SELECT);
        harness->RunFrames(30);
    }
}

TEST_F(AutosaveTest, NothingIsStoredAwayFromPlayOrWithTheOptionOff) {
    harness->GetPlatform().SignalSuspend.Emit();  // the level select screen
    EXPECT_FALSE(Preferences::IsSaveGamePresent(Preferences::EXIT_SAVE_SLOT));

    ASSERT_NO_FATAL_FAILURE(PlayAWhile());
    Preferences::SetAutosaveOnExit(false);
    Preferences::SetVolume(0.5f);
    harness->GetPlatform().SignalSuspend.Emit();
    EXPECT_FALSE(Preferences::IsSaveGamePresent(Preferences::EXIT_SAVE_SLOT));
    EXPECT_TRUE(StoredGame().empty());
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_FALSE(harness->GetSettings().HasPendingChanges());  // written out all the same
}

}  // namespace
}  // namespace tavix::test
