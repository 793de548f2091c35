// The end of a game and the current game: losing, winning inside the par time, the game over
// screen's rows and buttons, the highscores screen, and saving, abandoning and restoring.
#include "ScreenTestKit.h"
#include "app/ScreenTable.h"
#include "creeps/Creep.h"
#include "levels/CreepWaveSequence.h"
#include "levels/LevelKinds.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/SaveGame.h"
#include "screens/GameOverControlBarContainer.h"
#include "screens/GameOverScreen.h"
#include "screens/HighscoresScreen.h"
#include "screens/LevelSelectScreen.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

// An EASY level without waves: it is beaten at its first step.
class NoWavesLevel : public EasyLevel {
  public:
    // Returns a reference, so the sequence has to be a member: a local pointer would be gone by
    // the time the caller read it.
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override { return sequence; }

  private:
    std::shared_ptr<CreepWaveSequence> sequence = std::make_shared<CreepWaveSequence>();
};

class GameOverTest : public ScreenTest {
  protected:
    // The winning test puts in a screen factory that captures its fixture. The table is reset here
    // so that the factory does not outlive the fixture or build the level without waves for a
    // later test.
    void TearDown() override {
        ScreenTable::Reset();
        ScreenTest::TearDown();
    }
    // Steps one frame at a time, so it stops on the very frame that leaves the play screen.
    // Running out of time is not reported: the caller has to check the screen afterwards.
    void RunUntilGameOver(float maxSeconds) {
        for (float t = 0;
             t < maxSeconds && Game().GetCurrentScreenId() == ScreenId::GAME_IN_PROGRESS;
             t += harness->FrameSeconds()) {
            harness->Frame();
        }
    }
    // Searches everything the harness has recorded for the exact path, so it tells that a sound
    // was played, not when.
    bool PlayedSound(const std::string& path) {
        for (const auto& shot : harness->Audio().shots)
            if (shot.path == path) return true;
        return false;
    }
};

TEST_F(GameOverTest, LosingShowsTheDefeatWithoutBonuses) {
    StartGame("EASY");
    // Zero lives is not yet a defeat: the game is lost when lives fall below zero, so the first
    // loss of a life ends it.
    Player().lives = 0;
    harness->TapNode(*Play().GetWaveIndicatorButton());
    RunUntilGameOver(120);
    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_OVER);
    EXPECT_TRUE(Player().gameOver);
    EXPECT_FALSE(Player().won);
    EXPECT_LT(Player().lives, 0);
    harness->RunSeconds(3);  // the values have grown in
    EXPECT_NE(harness->FindSprite("defeat"), nullptr);
    EXPECT_EQ(harness->FindSprite("victory"), nullptr);
    EXPECT_NE(harness->FindSprite("game_over"), nullptr);
    EXPECT_EQ(harness->FindSprite("level_won"), nullptr);
    EXPECT_TRUE(PlayedSound("sounds/defeat"));
    for (const char* text :
         {"EASY (PAR TIME 25:00)", "SCORE:", "TIME:", "TIME BONUS:", "POWER BONUS:", "TOTAL:",
          "BEAT LEVEL FOR TIME BONUS!", "BEAT LEVEL FOR POWER BONUS!",
          "(COMPLETE LEVEL FOR BONUSES!)", "HIGHSCORES", "LEVELS", "REPLAY", "OPTIONS"}) {
        EXPECT_TRUE(harness->IsTextVisible(text)) << text;
    }
    EXPECT_EQ(Player().timeBonus, 0);
    EXPECT_EQ(Player().powerBonus, 0);
    // The fraction of a second is cut off, not rounded: 75.9 s counts as 75, which is 1 minute and
    // 15 seconds.
    const int whole = static_cast<int>(Player().totalGameTime);
    EXPECT_EQ(Player().timeMinutes, whole / 60);
    EXPECT_EQ(Player().timeSeconds, whole % 60);
    EXPECT_TRUE(harness->IsTextVisible(GameOverScreen::FormatTime(whole / 60, whole % 60)));

    // Replay starts a new game on the selected level.
    harness->TapNode(*Screen<GameOverScreen>()->GetControlBar()->GetReplayButton());
    harness->RunFrames(2);
    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    // The lost game left lives below zero, so a full count shows that the player's data was set up
    // afresh.
    EXPECT_EQ(Player().lives, 10);
    EXPECT_FALSE(Player().gameOver);
}

TEST_F(GameOverTest, WinningInsideTheParTimeEarnsBothBonuses) {
    // The play screen on a level without waves, with a score already earned.
    ScreenTable::SetScreenFactory(ScreenId::GAME_IN_PROGRESS, [this] {
        auto screen = std::make_shared<GameInProgressScreen>();
        // The start function holds the screen weakly, so that keeping the function does not keep
        // the screen alive. If the screen is gone by then, the lock gives null and nothing is
        // started.
        std::weak_ptr<GameInProgressScreen> weak = screen;
        return BuiltScreen{screen, [this, weak] {
                               Game().currentLevel = std::make_shared<NoWavesLevel>();
                               Player().Reset(CurrentLevel());
                               // Set after the reset, so that the reset cannot wipe it, and before
                               // the start, since the level is won at its first step.
                               Player().score = 1000;
                               if (auto s = weak.lock()) s->Start(SaveGame());
                           }};
    });
    Game().ShowScreen(ScreenId::GAME_IN_PROGRESS);
    harness->RunFrames(3);
    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_OVER);
    EXPECT_TRUE(Player().won);
    const float t = Player().totalGameTime;
    EXPECT_GT(t, 0);
    // The par time of 25:00 is 1500 s. A win after 0.05 s gives (1 - 0.05 / 1500) * 1000 = 999.97,
    // and the cast cuts that to 999, not 1000.
    EXPECT_EQ(Player().timeBonus, static_cast<int>((1 - t / 1500) * 1000));
    EXPECT_EQ(Player().powerBonus, 100);
    harness->RunSeconds(3);
    EXPECT_NE(harness->FindSprite("victory"), nullptr);
    // Headed as a win, not GAME OVER.
    EXPECT_NE(harness->FindSprite("level_won"), nullptr);
    EXPECT_EQ(harness->FindSprite("game_over"), nullptr);
    EXPECT_TRUE(PlayedSound("sounds/victory"));
    EXPECT_TRUE(harness->IsTextVisible("0001000"));
    EXPECT_TRUE(harness->IsTextVisible("0000999"));
    EXPECT_TRUE(harness->IsTextVisible("0000100"));
    // 1000 score + 999 time bonus + 100 power bonus = 2099, padded to seven digits.
    EXPECT_TRUE(harness->IsTextVisible("0002099"));
    // A few hundredths of a second are about 0.003% of par, which rounds to 0.0 and loses its
    // leading zero. The factor below rounds up to 100.0% although the bonus itself was cut to 999.
    EXPECT_TRUE(harness->IsTextVisible(".0% OF PAR TIME"));
    EXPECT_TRUE(harness->IsTextVisible("SCORE X 100.0%"));
    EXPECT_TRUE(harness->IsTextVisible("100 POWER REMAINING"));
    EXPECT_FALSE(harness->IsTextVisible("(COMPLETE LEVEL FOR BONUSES!)"));
    // The total beats the lowest entry of EASY's table: the dialog was asked for once.
    EXPECT_FALSE(Player().needHiscoreDialog);
}

TEST_F(GameOverTest, FormatsOfPercentAndTime) {
    EXPECT_EQ(GameOverScreen::FormatPercent(45.67f), "45.7");
    EXPECT_EQ(GameOverScreen::FormatPercent(0.44f), ".4");
    EXPECT_EQ(GameOverScreen::FormatPercent(50), "50.0");
    // 0.25 is an exact tie in binary, where printf-style rounding to even would give .2, so the
    // expected text pins halves going up.
    EXPECT_EQ(GameOverScreen::FormatPercent(0.25f), ".3");
    // Minutes take at least two digits and are then padded with a space to three places, so that
    // times below and above 100 minutes have the same width.
    EXPECT_EQ(GameOverScreen::FormatTime(7, 5), " 07:05");
    EXPECT_EQ(GameOverScreen::FormatTime(123, 59), "123:59");
    // A negative time stands for no time and gives an empty text.
    EXPECT_EQ(HighscoresScreen::FormatTime(-1), "");
    // 754.9 is cut to 754 = 12 * 60 + 34.
    EXPECT_EQ(HighscoresScreen::FormatTime(754.9f), "12:34");
    EXPECT_EQ(HighscoresScreen::FormatTime(6000), "100:00");
}

TEST_F(GameOverTest, HighscoresListsTheSelectedLevelsTable) {
    Preferences::SetSelectedLevelName("HARD");
    // The table is not without rows: it comes with ten entries, the lowest of 1000. Adding 55555
    // puts ZED on top and drops that lowest one, so 2000 is still listed.
    HiscoreTable table = HiscoreTable::GetEmptyHiscoreTable();
    table.AddScore(55555, "ZED", 754.9f, 0);
    Preferences::SetHiscoreTable("HARD", table);
    Game().ShowScreen(ScreenId::HIGHSCORES);
    harness->RunSeconds(1.5f);
    ASSERT_NE(Screen<HighscoresScreen>(), nullptr);
    EXPECT_TRUE(harness->IsTextVisible("HARD (PAR TIME 25:00)"));
    EXPECT_TRUE(harness->IsTextVisible("ZED"));
    EXPECT_TRUE(harness->IsTextVisible("55555"));
    EXPECT_TRUE(harness->IsTextVisible("12:34"));
    EXPECT_TRUE(harness->IsTextVisible("1."));
    EXPECT_TRUE(harness->IsTextVisible("10."));
    EXPECT_FALSE(harness->IsTextVisible("11."));
    EXPECT_FALSE(harness->IsTextVisible("1000"));  // pushed out of the ten
    EXPECT_TRUE(harness->IsTextVisible("2000"));
    EXPECT_TRUE(harness->IsTextVisible("TWO ENTRANCES, VIRUSES\nHAVE 150% HEALTH."));
    harness->TapNode(*Screen<HighscoresScreen>()->GetLevelsButton());
    harness->RunFrames(2);
    EXPECT_NE(Screen<LevelSelectScreen>(), nullptr);
}

TEST_F(GameOverTest, SaveAbandonRestoreContinuesWhereItWas) {
    EXPECT_FALSE(Game().SaveCurrentGame());  // nothing to save on the level select screen
    EXPECT_FALSE(Preferences::IsSaveGamePresent(0));

    StartGame("HARD");
    DragTower(0, 6, 6);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    harness->TapNode(*Play().GetWaveIndicatorButton());
    harness->RunSeconds(4);
    ASSERT_GT(CurrentBoard().GetCreepCount(), 0);
    ASSERT_TRUE(Game().SaveCurrentGame());
    EXPECT_TRUE(Preferences::IsSaveGamePresent(0));
    // Read with no frame run since the save, so these are exactly the values that were stored.
    const int score = Player().score;
    const int power = Player().power;
    const float time = Player().totalGameTime;
    const int creeps = CurrentBoard().GetCreepCount();
    // A copy of the position, not the creep, because the restore builds a new board with its own
    // creeps.
    const FVector2 firstCreep = CurrentBoard().GetCreepList().front()->GetPosition();

    Game().AbandonCurrentGame();
    harness->RunFrames(2);
    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_OVER);
    EXPECT_FALSE(Player().won);
    Game().ShowScreen(ScreenId::LEVEL_SELECT);
    // Selects a different level from the saved one, so that HARD after the restore can only have
    // come from the save.
    Preferences::SetSelectedLevelName("EASY");

    ASSERT_TRUE(Game().RestoreSaveGame());
    harness->RunFrames(1);
    ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    ASSERT_NE(Screen<GameInProgressScreen>(), nullptr);
    EXPECT_EQ(CurrentLevel().GetName(), "HARD");
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "EASY");  // a restore keeps the selection
    EXPECT_EQ(Player().score, score);
    EXPECT_EQ(Player().power, power);
    // The tolerance of three frames' time covers the frame run since the restore.
    EXPECT_NEAR(Player().totalGameTime, time, 0.05f);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(CurrentBoard().GetCreepCount(), creeps);
    EXPECT_NEAR(CurrentBoard().GetCreepList().front()->GetPosition().y, firstCreep.y, 0.2f);
    // The label shows four digits: a power of 85 has two, so two zeros go in front for 0085. The
    // sum holds for a power of up to four digits.
    EXPECT_EQ(Play().GetPowerLabel()->GetText(),
              std::to_string(power).insert(0, 4 - std::to_string(power).size(), '0'));
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    harness->RunSeconds(2);
    // Two seconds were run and more than 1.5 are asked for: the restored game has to go on, not
    // just show its old state.
    EXPECT_GT(Player().totalGameTime, time + 1.5f);

    // A second restore is an independent copy of what was stored.
    auto firstRestore = Game().currentLevel;
    ASSERT_TRUE(Game().RestoreSaveGame());
    harness->RunFrames(1);
    // The first restored level is still held here, so its address cannot be reused and different
    // pointers mean different objects.
    EXPECT_NE(Game().currentLevel, firstRestore);
    // The first restore had played on for two seconds. Had that changed the stored game, the time
    // would be off by far more than the tolerance.
    EXPECT_NEAR(Player().totalGameTime, time, 0.05f);
}

TEST_F(GameOverTest, AnUnreadableSavedGameChangesNothing) {
    StartGame("EASY");
    harness->GetSettings().SetString("s.0", "{not a saved game");
    // Marks the slot as filled, so that the restore fails on the text itself and not for want of a
    // save.
    Preferences::SetSaveGamePresent(true, 0);
    auto level = Game().currentLevel;
    auto player = Game().playerGameData;
    // Used for comparing addresses alone. Level, player data and screen must be the same objects
    // as before, not equal replacements.
    auto* screen = Game().GetCurrentScreen().get();
    EXPECT_FALSE(Game().RestoreSaveGame());
    EXPECT_EQ(Game().currentLevel, level);
    EXPECT_EQ(Game().playerGameData, player);
    EXPECT_EQ(Game().GetCurrentScreen().get(), screen);
    // A change of screen may show only on a later frame, so the screen is checked again after two.
    harness->RunFrames(2);
    EXPECT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
}

TEST_F(GameOverTest, RestoreWithoutASavedGameLogsAndStays) {
    EXPECT_FALSE(Game().RestoreSaveGame());
    // The failure has to reach the log as well as the return value, while the screen stays as it
    // was.
    EXPECT_TRUE(harness->LogContains("couldn't restore game"));
    EXPECT_EQ(Game().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
}

}  // namespace
}  // namespace tavix::test
