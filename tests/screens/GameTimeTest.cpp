// The game's time on the play screen: the speed (x2 and x3 run exactly the x1 game in fewer
// frames), the pause for planning (time stands still, the hand does not), and the clock and the
// countdown to the next wave.
#include <string>
#include <vector>

#include "ScreenTestKit.h"
#include "browser/FContainerBrowser.h"
#include "browser/PageletRegistry.h"
#include "dialogs/PauseMenuPagelet.h"
#include "dialogs/TavixDialog.h"
#include "levels/LevelProgressTracker.h"
#include "screens/PausedBanner.h"
#include "screens/ScoreBar.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

constexpr int ANTIVIRUS = 0;
constexpr int HEURISTICS = 1;

class GameTimeTest : public ScreenTest {
  protected:
    // The whole stored game, which holds every creep, tower, wave and counter.
    std::string StoredGame() {
        EXPECT_TRUE(Game().SaveCurrentGame());
        return harness->GetSettings().GetString("s.0", "");
    }
    // A fresh game of the same seed, as a new run of the program would start it.
    void Restart() {
        ClearEffects();
        harness.reset();
        GameHarnessOptions options;
        options.seed = 7;
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Start());
        RefreshPooledWisps();
        harness->RunFrames(2);
    }
    // EASY with two towers, one selling and one upgrading, the first wave called, then `frames`
    // frames at the speed; the effects' counts are part of what is compared.
    std::string PlayEasy(int speed, int frames) {
        StartGame("EASY");
        Player().power = 1000;
        PutTower(ANTIVIRUS, 8, 8);
        PutTower(HEURISTICS, 12, 4);
        PutTower(ANTIVIRUS, 4, 14);
        auto towers = CurrentBoard().GetTowerList();
        Play().SendNextWaveEarly();
        harness->RunFrames(1);
        harness->Tap(TowerCentre(12, 4));
        harness->RunFrames(2);
        harness->PressKey(FKey::U);
        harness->Tap(TowerCentre(4, 14));
        harness->RunFrames(2);
        harness->PressKey(FKey::S);
        // Through the screen, not a key: a key press takes a frame, which would be one more.
        for (int i = 1; i < speed; ++i)
            Play().CycleGameSpeed();
        EXPECT_EQ(Play().GetGameSpeed(), speed);
        harness->RunFrames(frames);
        EXPECT_GT(CurrentBoard().GetCreepCount() + Player().score, 0);  // the wave came
        return StoredGame() + " wisps " +
               std::to_string(WispManager::INSTANCE()->GetLiveParticleCount()) + " pops " +
               std::to_string(PopManager::INSTANCE()->GetLiveParticleCount()) + " words " +
               std::to_string(TavixWordParticleManager::INSTANCE()->GetLiveParticleCount());
    }
    std::shared_ptr<PauseMenuPagelet> PauseMenu() {
        auto dialog = std::dynamic_pointer_cast<TavixDialog>(Game().GetCurrentDialog());
        if (!dialog || Game().GetCurrentDialogId() != DialogId::PAUSE_MENU) return nullptr;
        auto* entry = dialog->GetContentBrowser()->GetPageletRegistry().GetEntry("pauseMenu");
        return entry ? std::dynamic_pointer_cast<PauseMenuPagelet>(entry->pagelet) : nullptr;
    }
    void TapButton(const Button& button) {
        harness->TapNode(*button.GetBackgroundSprite());
        harness->RunFrames(2);
    }
    std::string Clock() { return Play().GetScoreBar().GetClockLabel()->GetText(); }
    std::string Countdown() {
        const auto& label = Play().GetScoreBar().GetCountdownLabel();
        return label->IsVisible() ? label->GetText() : "";
    }
};

TEST_F(GameTimeTest, AtTwiceAndThriceTheSpeedTheGameEndsWhereItDoesInTwiceAndThriceTheFrames) {
    // 40 s of game time: the sale and the upgrade finish, the first wave walks and dies.
    const std::string normal = PlayEasy(1, 2400);
    const float normalTime = Player().totalGameTime;
    Restart();
    EXPECT_EQ(PlayEasy(2, 1200), normal);
    EXPECT_FLOAT_EQ(Player().totalGameTime, normalTime);
    Restart();
    EXPECT_EQ(PlayEasy(3, 800), normal);
}

TEST_F(GameTimeTest, TheSpeedCyclesFromTheScoreBarAndByKeyAndEachGameStartsAtOne) {
    StartGame("EASY");
    const auto& label = Play().GetScoreBar().GetSpeedLabel();
    EXPECT_EQ(label->GetText(), "x1");
    TapButton(*Play().GetScoreBar().GetSpeedButton());
    EXPECT_EQ(Play().GetGameSpeed(), 2);
    EXPECT_EQ(label->GetText(), "x2");
    harness->PressKey(FKey::F);
    EXPECT_EQ(label->GetText(), "x3");
    // Three frames at x3 are nine of game time.
    const float before = Player().totalGameTime;
    harness->RunFrames(3);
    EXPECT_NEAR(Player().totalGameTime - before, 9.0f / 60, 1e-5f);
    harness->PressKey(FKey::F);
    EXPECT_EQ(Play().GetGameSpeed(), 1);

    harness->PressKey(FKey::F);
    Game().ShowScreen(ScreenId::LEVEL_SELECT);
    harness->RunFrames(2);
    StartGame("EASY");
    EXPECT_EQ(Play().GetGameSpeed(), 1);
    EXPECT_EQ(Play().GetScoreBar().GetSpeedLabel()->GetText(), "x1");
}

TEST_F(GameTimeTest, WhilePlanningTimeStandsStillButTowersArePlacedUpgradedAndSold) {
    StartGame("EASY");
    harness->RunFrames(30);
    harness->PressKey(FKey::P);
    EXPECT_TRUE(Play().IsPlanning());
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_TRUE(Play().GetPausedBanner()->IsVisible());
    const float time = Player().totalGameTime;
    const float progress = CurrentLevel().GetLevelProgressTracker()->GetIntervalProgress();

    // Built, selected and upgraded with time stopped: paid at once, upgraded once time runs.
    DragTower(ANTIVIRUS, 8, 8);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    auto tower = CurrentBoard().GetTowerList()[0];
    EXPECT_EQ(Player().power, 100 - tower->GetPurchaseCost());
    harness->Tap(TowerCentre(8, 8));
    harness->RunFrames(2);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    const int power = Player().power;
    harness->PressKey(FKey::U);
    EXPECT_LT(Player().power, power);
    // A sale starts too, and refunds only once it has run.
    PutTower(ANTIVIRUS, 2, 14);
    auto sold = CurrentBoard().GetTowerList()[1];
    harness->Tap(TowerCentre(2, 14));
    harness->RunFrames(2);
    harness->PressKey(FKey::S);
    const int afterUpgrade = Player().power;
    harness->RunFrames(600);
    EXPECT_EQ(tower->GetState(), Tower::STATE_UPGRADING);
    EXPECT_EQ(tower->GetCurrentStateProportion(), 0);
    EXPECT_EQ(sold->GetState(), Tower::STATE_SELLING);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 2u);
    EXPECT_EQ(Player().power, afterUpgrade);
    EXPECT_EQ(Player().totalGameTime, time);
    EXPECT_EQ(CurrentLevel().GetLevelProgressTracker()->GetIntervalProgress(), progress);

    harness->PressKey(FKey::P);
    EXPECT_FALSE(Play().IsPlanning());
    EXPECT_FALSE(Play().GetPausedBanner()->IsVisible());
    harness->RunSeconds(6);
    EXPECT_NE(tower->GetState(), Tower::STATE_UPGRADING);
    EXPECT_EQ(tower->GetLevel(), 1);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_GT(Player().power, afterUpgrade);
    EXPECT_GT(Player().totalGameTime, time + 5);
}

TEST_F(GameTimeTest, ThePauseMenuAndTheBannerLeadIntoAndOutOfPlanning) {
    StartGame("EASY");
    // The menu's PLAN row closes it into planning.
    harness->PressKey(FKey::Escape);
    harness->RunSeconds(0.4f);
    auto menu = PauseMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetRow(3).label->GetText(), "PLAN");
    TapButton(*menu->GetRow(3).button);
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_TRUE(Play().IsPlanning());
    harness->RunSeconds(0.4f);  // the menu folds away

    // The banner's MENU opens the pause menu; Escape closes it back into planning.
    TapButton(*Play().GetPausedBanner()->GetMenuButton());
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    harness->PressKey(FKey::Escape);
    harness->RunSeconds(0.4f);
    EXPECT_TRUE(Play().IsPlanning());

    // A tap on the banner is the banner's: nothing is selected or placed under it.
    const float time = Player().totalGameTime;
    TapButton(*Play().GetPausedBanner()->GetResumeButton());
    EXPECT_FALSE(Play().IsPlanning());
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    harness->RunFrames(10);
    EXPECT_GT(Player().totalGameTime, time);

    // The menu's RESUME lets time run even when the menu was opened from planning.
    harness->PressKey(FKey::P);
    TapButton(*Play().GetPausedBanner()->GetMenuButton());
    harness->RunSeconds(0.4f);
    menu = PauseMenu();
    ASSERT_TRUE(menu);
    TapButton(*menu->GetRow(0).button);
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_FALSE(Play().IsPlanning());
}

TEST_F(GameTimeTest, TheClockAndTheCountdownReadTheGameTime) {
    StartGame("EASY");
    // From the first frame: the time to build before the first wave.
    EXPECT_EQ(Clock(), "0:00/25:00");
    EXPECT_EQ(Countdown(), "30s");
    harness->RunSeconds(10.5f);
    EXPECT_EQ(Countdown(), "20s");
    Play().SendNextWaveEarly();
    harness->RunFrames(1);
    EXPECT_EQ(Countdown(), "30s");

    Player().totalGameTime = 61.5f;
    harness->RunFrames(1);
    EXPECT_EQ(Clock(), "1:01/25:00");
    const FColor inTime = Play().GetScoreBar().GetClockLabel()->GetColor();
    Player().totalGameTime = 1500.5f;
    harness->RunFrames(1);
    EXPECT_EQ(Clock(), "25:00/25:00");
    Player().totalGameTime = 1501;
    harness->RunFrames(1);
    EXPECT_EQ(Clock(), "25:01/25:00");
    EXPECT_NE(Play().GetScoreBar().GetClockLabel()->GetColor().g, inTime.g);  // past par

    // LAST STAND has no par: the clock alone.
    Game().ShowScreen(ScreenId::LEVEL_SELECT);
    harness->RunFrames(2);
    StartGame("LAST STAND");
    EXPECT_EQ(Clock(), "0:00");
    Player().totalGameTime = 3600 + 59.9f;
    harness->RunFrames(1);
    EXPECT_EQ(Clock(), "60:59");
}

}  // namespace
}  // namespace tavix::test
