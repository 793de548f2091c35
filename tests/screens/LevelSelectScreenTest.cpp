// The level select screen through the real touch dispatch: the default selection, choosing a
// level, and the way on to the other screens.
#include "ScreenTestKit.h"
#include "effects/WispManager.h"
#include "levels/Levels.h"
#include "screens/HighscoresScreen.h"
#include "screens/LevelSelectScreen.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

// Taps go to the level buttons by index (0 EASY, 1 NORMAL, 2 HARD, 4 TRAPPED!), frames are run so
// the screen can react, and the result is read back from the screen's nodes, the stored preference
// or the wisp count. Each test relies on NORMAL being the selection it starts with, and the last
// one follows the choice through the highscores into a game.
class LevelSelectScreenTest : public ScreenTest {};

TEST_F(LevelSelectScreenTest, StartsOnLevelSelectWithNormalHighlighted) {
    auto* screen = Screen<LevelSelectScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Game().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
    // NORMAL is button 1: enlarged, highlighted, its name and description in the control bar.
    EXPECT_FLOAT_EQ(screen->GetSelectButtonContainer(1)->GetScale(), 1.1f);
    EXPECT_FLOAT_EQ(screen->GetSelectButtonContainer(0)->GetScale(), 1.0f);
    EXPECT_NE(harness->FindSprite("select_normal_highlighted"), nullptr);
    EXPECT_EQ(harness->FindSprite("select_easy_highlighted"), nullptr);
    EXPECT_TRUE(harness->IsTextVisible("NORMAL"));
    EXPECT_TRUE(harness->IsTextVisible("TWO ENTRANCES, VIRUSES\nHAVE NORMAL HEALTH."));
    EXPECT_FALSE(harness->IsTextVisible("EASY"));
    // The expected picture is looked up by the level's name, so a level can be given another
    // background without changing this test.
    EXPECT_EQ(screen->GetBoardBackgroundSprite()->GetElement(),
              FAtlasManager::Shared().FindElement(Levels::GetBackgroundByName("NORMAL")));
}

TEST_F(LevelSelectScreenTest, ChoosingALevelStoresItAndMovesTheCpuPreview) {
    auto* screen = Screen<LevelSelectScreen>();
    ASSERT_NE(screen, nullptr);
    // Copied by value, because the same sprite is read again after the preview has moved.
    const FVector2 cpuBefore = screen->GetCpuSprite()->GetPosition();

    harness->TapNode(*screen->GetSelectButton(0));  // EASY
    harness->RunFrames(40);
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "EASY");
    // Read from the settings store as well, so a choice that Preferences merely remembered would
    // not pass.
    EXPECT_EQ(harness->GetSettings().GetString(Preferences::SELECTED_LEVEL_NAME_KEY, ""), "EASY");
    EXPECT_NE(harness->FindSprite("select_easy_highlighted"), nullptr);
    EXPECT_EQ(harness->FindSprite("select_normal_highlighted"), nullptr);
    EXPECT_FLOAT_EQ(screen->GetSelectButtonContainer(1)->GetScale(), 1.0f);
    // After the 40 frames the newly chosen button need only be within 0.001 of its enlarged scale.
    EXPECT_NEAR(screen->GetSelectButtonContainer(0)->GetScale(), 1.1f, 1e-3);
    EXPECT_TRUE(harness->IsTextVisible("ONE ENTRANCE; 50% VIRUS\nHEALTH; POWER BONUS."));
    EXPECT_FALSE(harness->IsTextVisible("TWO ENTRANCES, VIRUSES\nHAVE NORMAL HEALTH."));

    // TRAPPED! keeps its CPU in the middle of the board: the preview's CPU moves there.
    harness->TapNode(*screen->GetSelectButton(4));
    harness->RunFrames(2);
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "TRAPPED!");
    const FVector2 cpuAfter = screen->GetCpuSprite()->GetPosition();
    EXPECT_NE(cpuAfter.x, cpuBefore.x);
    // 10.5 cells of 24 units are 252, so the CPU belongs at x = -240 + 252 = 12 and y = 252 - 252
    // = 0.
    EXPECT_FLOAT_EQ(cpuAfter.x, -240 + 10.5f * 24);
    EXPECT_FLOAT_EQ(cpuAfter.y, 252 - 10.5f * 24);
    EXPECT_EQ(screen->GetBoardBackgroundSprite()->GetElement(),
              FAtlasManager::Shared().FindElement(Levels::GetBackgroundByName("TRAPPED!")));
}

TEST_F(LevelSelectScreenTest, PressingTheSelectedLevelAgainAddsNoWisps) {
    auto* screen = Screen<LevelSelectScreen>();
    ASSERT_NE(screen, nullptr);
    harness->RunFrames(200);  // any wisps of start-up are gone
    // The baseline for both taps: the first must leave it unchanged after one frame, the second
    // must exceed it.
    const int before = WispManager::INSTANCE()->GetLiveParticleCount();
    harness->TapNode(*screen->GetSelectButton(1));
    harness->RunFrames(1);
    EXPECT_EQ(WispManager::INSTANCE()->GetLiveParticleCount(), before);
    // The counter-check: a different level does add wisps, so the equality above cannot pass
    // merely because taps never make any.
    harness->TapNode(*screen->GetSelectButton(2));
    harness->RunFrames(1);
    EXPECT_GT(WispManager::INSTANCE()->GetLiveParticleCount(), before);
}

TEST_F(LevelSelectScreenTest, PlayStartsANewGameOnTheSelectedLevelAndHighscoresShowsItsTable) {
    auto* screen = Screen<LevelSelectScreen>();
    ASSERT_NE(screen, nullptr);
    harness->TapNode(*screen->GetSelectButton(2));  // HARD
    harness->RunFrames(2);
    harness->TapNode(*screen->GetHighscoresButton());
    harness->RunFrames(30);
    ASSERT_NE(Screen<HighscoresScreen>(), nullptr);
    // The table follows the level tapped on the previous screen, not the default NORMAL.
    EXPECT_TRUE(harness->IsTextVisible("HARD (PAR TIME 25:00)"));

    // PLAY is pressed on the highscores screen, so the selection has to survive two changes of
    // screen.
    harness->TapNode(*Screen<HighscoresScreen>()->GetPlayButton());
    harness->RunFrames(2);
    ASSERT_NE(Screen<GameInProgressScreen>(), nullptr);
    EXPECT_EQ(CurrentLevel().GetName(), "HARD");
    EXPECT_EQ(Player().power, 100);
    EXPECT_EQ(Player().lives, 10);
}

}  // namespace
}  // namespace tavix::test
