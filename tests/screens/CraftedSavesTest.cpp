// Saved games with one field pushed to the end of its range, loaded through the main menu into
// the play screen and played for half a minute: every such number is held to a sound range as
// it is read (with a log line naming it), and the figures shown stay sane. In the sanitizer
// build the same play would stop at any overflow it still reached.
#include <algorithm>
#include <string>

#include "ScreenTestKit.h"
#include "browser/PageletRegistry.h"
#include "creeps/BaseCreep.h"
#include "dialogs/MainMenuPagelet.h"
#include "dialogs/TavixDialog.h"
#include "persistence/SavedNumbers.h"
#include "support/TestPaths.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

class CraftedSavesTest : public ScreenTest {
  protected:
    // The saved-game fuzz target's corpus holds the crafted texts.
    static std::string Corpus(const std::string& name) {
        return ReadFile(SourceAssetsDir().parent_path() / "fuzz" / "corpus" / "savegame" / name);
    }
    void LoadThroughTheMainMenu(const std::string& text) {
        harness->GetSettings().SetString("s.0", text);
        Preferences::SetSaveGamePresent(true, Preferences::PLAYER_SAVE_SLOT);
        Game().ShowDialog(DialogId::MAIN_MENU);
        harness->RunSeconds(0.4f);
        auto dialog = std::dynamic_pointer_cast<TavixDialog>(Game().GetCurrentDialog());
        ASSERT_TRUE(dialog);
        auto* entry = dialog->GetContentBrowser()->GetPageletRegistry().GetEntry("mainMenu");
        ASSERT_TRUE(entry);
        auto menu = std::dynamic_pointer_cast<MainMenuPagelet>(entry->pagelet);
        ASSERT_TRUE(menu);
        harness->TapNode(*menu->GetLoadRow().button->GetBackgroundSprite());
        ASSERT_EQ(Game().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    }
    void ExpectSaneFigures() {
        const PlayerGameData& player = Player();
        EXPECT_GE(player.score, 0);
        EXPECT_GE(player.power, 0);
        for (const auto& tower : CurrentBoard().GetTowerList()) {
            EXPECT_GE(tower->GetPosition()->x, 0);
            EXPECT_LE(tower->GetPosition()->x, 18);
            EXPECT_GE(tower->GetPosition()->y, 0);
            EXPECT_LE(tower->GetPosition()->y, 18);
            EXPECT_GE(tower->GetKills(), 0);
        }
        for (const auto& creep : CurrentBoard().GetCreepList()) {
            EXPECT_GE(creep->GetLevel(), BaseCreep::START_LEVEL);
            EXPECT_LE(creep->GetLevel(), BaseCreep::MAX_SAVED_LEVEL);
            EXPECT_GE(creep->GetPowerBounty(), 0);
            EXPECT_GE(creep->GetScoreBounty(), 0);
        }
        // No counter shows a wrapped-round number.
        for (const std::string& text : harness->VisibleTexts()) {
            EXPECT_EQ(text.find("-2147"), std::string::npos) << text;
            EXPECT_EQ(text.find("2147483"), std::string::npos) << text;
        }
    }
};

TEST_F(CraftedSavesTest, ExtremeNumbersAreHeldAsTheyAreReadAndPlayStaysSane) {
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {"sg_l_b_tL_N_x_2147483647.s0", "sg.l.b.tL.0.x = 2147483647 is out of range; using 18"},
        {"sg_l_b_tL_N_x__2147483648.s0", "sg.l.b.tL.0.x = -2147483648 is out of range; using 0"},
        {"sg_l_b_tL_N_y_2147483647.s0", "sg.l.b.tL.1.y = 2147483647 is out of range; using 18"},
        {"sg_l_b_tL_N_y__2147483648.s0", "sg.l.b.tL.1.y = -2147483648 is out of range; using 0"},
        {"sg_l_b_tL_N_k_2147483647.s0", "sg.l.b.tL.0.k = 2147483647 is out of range"},
        {"sg_l_b_cL_N_l_2147483647.s0", "sg.l.b.cL.0.l = 2147483647 is out of range"},
        {"sg_l_b_cL_N_pb_2147483647.s0", "sg.l.b.cL.0.pb = 2147483647 is out of range"},
        {"sg_l_b_cL_N_sb_2147483647.s0", "sg.l.b.cL.0.sb = 2147483647 is out of range"},
        {"sg_l_b_cL_N_pbm_3_4e_38.s0", "sg.l.b.cL.0.pbm = 3.4e+38 is out of range"},
        {"sg_l_b_cL_N_pbm__3_4e_38.s0", "sg.l.b.cL.0.pbm = -3.4e+38 is out of range; using 0"},
        {"sg_l_b_tcL_N__2147483648.s0", "The saved tower counts are damaged"},
        {"sg_pgd_p_2147483647.s0", "sg.pgd.p = 2147483647 is out of range; using 1000000000"},
        {"sg_pgd_p__2147483648.s0", "sg.pgd.p = -2147483648 is out of range; using 0"},
        {"sg_pgd_s_2147483647.s0", "sg.pgd.s = 2147483647 is out of range; using 1000000000"},
        {"sg_pgd_s__2147483648.s0", "sg.pgd.s = -2147483648 is out of range; using 0"},
        // Found by the fuzz target's long runs and by pushing every field of a few real saves.
        {"sg_pgd_t_3_4e_38.s0", "sg.pgd.t = 3.4e+38 is out of range; using 1e+06"},
        {"sg_l_cw_cwc__2147483648.json", "sg.l.cw.cwc = -2147483648 is out of range; using 0"},
        {"sg_l_l_ncwi_2147483647.json", "sg.l.l.ncwi = 2147483647 is out of range; using 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = Corpus(c.file);
        ASSERT_FALSE(text.empty());
        Game().ShowScreen(ScreenId::LEVEL_SELECT);
        ASSERT_NO_FATAL_FAILURE(LoadThroughTheMainMenu(text));
        EXPECT_TRUE(harness->LogContains(c.logged));
        EXPECT_GE(Player().lives, -1);
        ExpectSaneFigures();
        // The held values are what is saved from here on.
        ASSERT_TRUE(Game().SaveCurrentGame());
        const std::string again = harness->GetSettings().GetString("s.0");
        EXPECT_EQ(again.find("2147483647"), std::string::npos);
        EXPECT_EQ(again.find("-2147483648"), std::string::npos);
        EXPECT_EQ(again.find("e+38"), std::string::npos);
        // Long enough for the towers to kill, creeps to arrive and the game to end.
        for (int second = 0;
             second < 60 && Game().GetCurrentScreenId() == ScreenId::GAME_IN_PROGRESS; ++second) {
            harness->RunSeconds(1);
        }
        ExpectSaneFigures();
        EXPECT_GE(Player().GetTotalScore(), 0);
        Game().ShowDialog(DialogId::NONE);
        harness->RunSeconds(0.4f);
    }
}

}  // namespace
}  // namespace tavix::test
