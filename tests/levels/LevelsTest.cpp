// The level catalogue, each level's board, attack, limits and par time, the step, the black-ice
// level's own tower, the end of a level, and stored levels without parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/Board.h"
#include "board/BoardMap.h"
#include "board/Point.h"
#include "creeps/TrojanCreep.h"
#include "levels/BaseLevel.h"
#include "levels/CreepWave.h"
#include "levels/CreepWaveSequences.h"
#include "levels/LevelKinds.h"
#include "levels/LevelProgressTracker.h"
#include "levels/Levels.h"
#include "persistence/BasicSerializer.h"
#include "persistence/PlayerGameData.h"
#include "persistence/SaveGame.h"
#include "platform/util/Log.h"
#include "support/LevelTestKit.h"
#include "towers/Tower.h"

namespace tavix {
namespace {

// Gives each test below a loaded atlas before it makes its first level. The tests then get a level
// by catalogue name or construct it directly, drive it with Update() and its tracker, and check
// the result through the level's board, tracker, wave sequence or saved text. No level is shared
// between tests.
class LevelsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::LoadLevelTestAtlas(); }
};

// One catalogue row as expected values. The name is the lookup key and need not match the title:
// "TRAPPED!" has an exclamation mark that its title lacks, while the quote marks of "BLACK ICE"
// belong to both.
struct LevelCase {
    std::string name;
    std::string className;
    std::string boardClass;
    std::string sequenceClass;
    // This and the next two are expected GetAvailableTowerCount() results. Towers with the same
    // answer on every level, such as the E.M.P. with 1, have no column and are checked against
    // constants in the loop.
    int recharger;
    int firewall;
    int md5;
    // In seconds: 1500 = 25 × 60 reads "25:00" and 900 = 15 × 60 reads "15:00". The infinite level
    // has -1, reads "INFINITY", and has no par time in its title.
    float parTime;
    std::string parString;
    std::string title;
    // Compared with two sources that must agree: the catalogue's lookup by name and the board of
    // the level it makes.
    Point home;
};

// Rows are matched to the catalogue by index, so the order of the names counts as well as their
// spelling. Adding, removing or moving a level there needs the same change in the rows here.
TEST_F(LevelsTest, CatalogueMakesEachLevelWithItsBoardAttackLimitsAndParTime) {
    // The values are positional, in the order of the fields of LevelCase. The three tower counts
    // stand side by side as plain ints, so a swapped pair would still compile.
    const LevelCase cases[] = {
        {"EASY",
         "EasyLevel",
         "OneEntranceBoard",
         "DefaultCreepWaveSequence",
         3,
         -1,
         -1,
         1500,
         "25:00",
         "EASY (PAR TIME 25:00)",
         {18, 18}},
        {"NORMAL",
         "NormalLevel",
         "TwoEntranceBoard",
         "DefaultCreepWaveSequence",
         2,
         -1,
         -1,
         1500,
         "25:00",
         "NORMAL (PAR TIME 25:00)",
         {18, 18}},
        {"HARD",
         "HardLevel",
         "TwoEntranceBoard",
         "DefaultCreepWaveSequence",
         1,
         -1,
         -1,
         1500,
         "25:00",
         "HARD (PAR TIME 25:00)",
         {18, 18}},
        {"TROJAN SWARM",
         "TrojanSwarmLevel",
         "TwoEntranceBoard",
         "TrojanSwarmCreepWaveSequence",
         2,
         -1,
         -1,
         900,
         "15:00",
         "TROJAN SWARM (PAR TIME 15:00)",
         {18, 18}},
        {"TRAPPED!",
         "TrappedLevel",
         "FourEntranceBoard",
         "TrappedCreepWaveSequence",
         2,
         -1,
         -1,
         1500,
         "25:00",
         "TRAPPED (PAR TIME 25:00)",
         {10, 10}},
        {"FORKED PATH",
         "ForkedPathLevel",
         "ForkedPathBoard",
         "DefaultCreepWaveSequence",
         2,
         -1,
         -1,
         1500,
         "25:00",
         "FORKED PATH (PAR TIME 25:00)",
         {10, 9}},
        {"\"BLACK ICE\"",
         "BlackIceLevel",
         "BlackIceBoard",
         "DefaultCreepWaveSequence",
         2,
         -1,
         -1,
         1500,
         "25:00",
         "\"BLACK ICE\" (PAR TIME 25:00)",
         {10, 18}},
        {"LAST STAND",
         "LastStandLevel",
         "TwoEntranceBoard",
         "LastStandCreepWaveSequence",
         1,
         4,
         -1,
         -1,
         "INFINITY",
         "LAST STAND",
         {18, 18}},
        {"DRIP FEED",
         "DripFeedLevel",
         "TopCornersBoard",
         "DripFeedWaveSequence",
         2,
         4,
         1,
         1500,
         "25:00",
         "DRIP FEED (PAR TIME 25:00)",
         {10, 4}},
    };
    const ClassTable& table = GameClassTable();
    // Asserted rather than expected, because the loop indexes the name list with the row number
    // and would run past its end if the list were shorter.
    ASSERT_EQ(Levels::LEVEL_NAMES_LIST().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const LevelCase& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Levels::LEVEL_NAMES_LIST()[i], c.name);
        std::shared_ptr<Level> level = Levels::GetLevelByName(c.name);
        ASSERT_TRUE(level);
        // The class table is asked through the Serializable side of the level. A failed cast gives
        // null, so the assert has to come before the dereference below.
        auto* saveable = dynamic_cast<Serializable*>(level.get());
        ASSERT_TRUE(saveable);
        EXPECT_EQ(*table.NameOf(*saveable), c.className);
        EXPECT_EQ(level->GetName(), c.name);
        EXPECT_EQ(*table.NameOf(*level->GetBoard()), c.boardClass);
        EXPECT_EQ(*table.NameOf(*level->GetCreepWaveSequence()), c.sequenceClass);
        // Compares identity, not content: the second call must hand back the object that the first
        // one returned. Waves keep their own release progress, which a newly built sequence would
        // not have.
        EXPECT_EQ(level->GetCreepWaveSequence(), level->GetCreepWaveSequence());
        EXPECT_EQ(level->GetStartingCash(), 100);
        EXPECT_EQ(level->GetAvailableTowerCount("RECHARGER"), c.recharger);
        EXPECT_EQ(level->GetAvailableTowerCount("E.M.P."), 1);
        EXPECT_EQ(level->GetAvailableTowerCount("FIREWALL"), c.firewall);
        EXPECT_EQ(level->GetAvailableTowerCount("MD5 HASH"), c.md5);
        EXPECT_EQ(level->GetAvailableTowerCount("ANTIVIRUS"), BaseLevel::INFINITE_AVAILABLE);
        EXPECT_EQ(level->GetAvailableTowerCount("ADAPTIVE"), BaseLevel::INFINITE_AVAILABLE);
        EXPECT_EQ(level->GetParTime(), c.parTime);
        EXPECT_EQ(level->GetParTimeString(), c.parString);
        EXPECT_EQ(level->IsInfinite(), c.name == "LAST STAND");
        EXPECT_EQ(Levels::GetLevelTitleByName(c.name), c.title);
        EXPECT_EQ(Levels::GetHomePositionByName(c.name).x, c.home.x);
        EXPECT_EQ(Levels::GetHomePositionByName(c.name).y, c.home.y);
        EXPECT_EQ(level->GetBoard()->GetHomePosition()->x, c.home.x);
        EXPECT_EQ(level->GetBoard()->GetHomePosition()->y, c.home.y);
        // The background can be reached through the catalogue or through Board; both routes must
        // give the same element name.
        EXPECT_EQ(Levels::GetBackgroundByName(c.name),
                  Board::GetBackgroundElementNameForLevel(c.name));
        EXPECT_FALSE(Levels::GetLevelDescriptionByName(c.name).empty());
    }
    EXPECT_EQ(Levels::GetLevelDescriptionByName("EASY"),
              "ONE ENTRANCE; 50% VIRUS\nHEALTH; POWER BONUS.");
    EXPECT_EQ(Levels::GetBackgroundByName("TROJAN SWARM"), "board_background_9");
}

// The lookup is exact, and a miss falls back to EASY instead of returning null. "easy" misses by
// its case, and BLACK ICE without quote marks misses because the marks are part of that level's
// name. Title, background and home position fall back in the same way, so they stay consistent
// with the level that is made.
TEST_F(LevelsTest, NamesNotInTheCatalogueGiveTheEasyLevel) {
    for (const std::string name : {"", "easy", "NOWHERE", "BLACK ICE"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<Level> level = Levels::GetLevelByName(name);
        ASSERT_TRUE(dynamic_cast<EasyLevel*>(level.get()));
        EXPECT_EQ(level->GetName(), "EASY");
        EXPECT_EQ(Levels::GetLevelTitleByName(name), "EASY (PAR TIME 25:00)");
        EXPECT_EQ(Levels::GetBackgroundByName(name), "board_background_1");
        EXPECT_EQ(Levels::GetHomePositionByName(name).x, 18);
    }
}

// The easy level changes its waves through multipliers: a first-wave virus with 50 life at
// multiplier 1 has 25 here. It also keeps its sequence out of the saved text, which the normal
// level does not.
TEST_F(LevelsTest, EasyLevelUsesHalfLifeDoubleBountyWavesAndDoesNotStoreThem) {
    EasyLevel easy;
    auto first = easy.GetCreepWaveSequence()->GetCreepWave(0)->GetCreepList()[0];
    EXPECT_EQ(first->GetMaxLife(), 25);
    EXPECT_EQ(first->GetPowerBounty(), 1);  // ceiling of 2 / 5
    EXPECT_EQ(easy.GetCreepWaveSequence()->GetCreepWave(4)->GetCreepList()[0]->GetPowerBounty(),
              20);  // boss: 2 × 5 × 2
    // The level lives on the stack, so the shared_ptr gets a deleter that does nothing; the
    // default one would delete an object that was never allocated with new.
    const std::string text = test::SavedText(std::shared_ptr<Level>(&easy, [](Level*) {}),
                                             std::make_shared<PlayerGameData>());
    // Searching for the bare key prefix also rules out longer keys that begin with it. The next
    // check looks for a class name ending in CreepWave with its closing quote, so a wave stored
    // under some other key would be found too.
    EXPECT_EQ(text.find("sg.l.cw"), std::string::npos);
    EXPECT_EQ(text.find("CreepWave\""), std::string::npos);
    NormalLevel normal;
    // Asking for the sequence first makes sure there is one to store. This is the counterpart of
    // the check above: it shows that the key does appear when a level stores its waves, so its
    // absence for EASY means something.
    normal.GetCreepWaveSequence();
    const std::string normalText = test::SavedText(std::shared_ptr<Level>(&normal, [](Level*) {}),
                                                   std::make_shared<PlayerGameData>());
    EXPECT_NE(normalText.find("sg.l.cw.__type"), std::string::npos);
}

// The tower is placed by Start(), not by the constructor, so a level that has only been
// constructed has an empty board. The tower has position (9, 9), cannot be sold by the player, and
// is counted under its name with the quote marks.
TEST_F(LevelsTest, BlackIceLevelStartsWithItsTowerInTheMiddle) {
    BlackIceLevel level;
    EXPECT_TRUE(level.GetBoard()->GetTowerList().empty());
    level.Start();
    const auto& towers = level.GetBoard()->GetTowerList();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->GetName(), "\"BLACK ICE\"");
    EXPECT_EQ(towers[0]->GetPosition()->x, 9);
    EXPECT_EQ(towers[0]->GetPosition()->y, 9);
    EXPECT_FALSE(towers[0]->IsPlayerSellable());
    EXPECT_EQ(level.GetBoard()->GetTowerCount("\"BLACK ICE\""), 1);
    // The tower covers two cells each way from its position: (9, 9), (9, 10), (10, 9) and (10, 10)
    // must all be closed to the creeps.
    for (int x = 9; x <= 10; ++x) {
        for (int y = 9; y <= 10; ++y)
            EXPECT_TRUE(level.GetBoard()->GetMap().isBlocked(x, y));
    }
}

TEST_F(LevelsTest, StepReleasesCreepsAtEveryEntranceAndReportsTheBoardsResult) {
    NormalLevel level;
    // Update() returns a reference to a result that the level reuses. These checks therefore have
    // to come before the next Update(), after which the same reference shows the newer step.
    BoardStepResult& idle = level.Update(0.5f);
    EXPECT_TRUE(idle.creepsKilledList.empty());
    EXPECT_TRUE(idle.creepsReachedDestinationList.empty());
    EXPECT_TRUE(idle.towersSoldList.empty());
    EXPECT_EQ(idle.playerPowerBonus, 0);
    EXPECT_EQ(idle.playerScoreBonus, 0);
    // Skips the 30 s wait before the first wave. Its first creep has a delay of 0, so the short
    // step that follows is enough to release it.
    level.GetLevelProgressTracker()->SendNextWaveEarly();
    BoardStepResult& next = level.Update(0.1f);
    EXPECT_EQ(&next, &idle);  // one result object for every step
    // One creep released, one copy at each of the two entrances.
    ASSERT_EQ(level.GetBoard()->GetCreepCount(), 2);
    auto wavesCreep = level.GetCreepWaveSequence()->GetCreepWave(0)->GetCreepList()[0];
    // The wave's own creep object goes on the board for one entrance; the other entrance gets the
    // copy. A change made to the first one is thus visible through the wave as well.
    EXPECT_EQ(level.GetBoard()->GetCreepList()[0], wavesCreep);
    EXPECT_EQ(level.GetBoard()->GetCreepList()[1]->GetName(), "VIRUS");
    EXPECT_FALSE(level.IsFinished());
}

// A level ends when its tracker has finished and its board is empty; either condition alone is not
// enough. The test reaches the state between the two: all waves are released, but the children of
// a killed trojan are still walking.
TEST_F(LevelsTest, LevelIsNotFinishedWhileATrojansChildIsLeftOnTheBoard) {
    TrojanSwarmLevel level;
    auto& tracker = *level.GetLevelProgressTracker();
    // One call for each of the swarm's 30 waves, so that none is left waiting for its interval.
    // The creeps themselves still come out through Update().
    for (int i = 0; i < 30; ++i)
        tracker.SendNextWaveEarly();
    // Release everything; kill each trojan the moment it is on the board, so that only its
    // children remain.
    for (int i = 0; i < 40; ++i)
        level.Update(0.5f);
    ASSERT_TRUE(tracker.IsFinished());
    ASSERT_GT(level.GetBoard()->GetCreepCount(), 0);
    auto trojan = std::dynamic_pointer_cast<TrojanCreep>(level.GetBoard()->GetCreepList().back());
    ASSERT_TRUE(trojan);
    // Take every creep off but that trojan, then kill it.
    for (const auto& creep : level.GetBoard()->GetCreepList()) {
        // Die() releases no children, unlike the killing Hit() below: after the next step exactly
        // one creep is left. That step is needed because Update() is what takes dead creeps off
        // the board.
        if (creep != trojan) creep->Die();
    }
    level.Update(0.01f);
    ASSERT_EQ(level.GetBoard()->GetCreepCount(), 1);
    // The damage is far beyond any life a creep has here, so a single hit kills. The children
    // appear inside Hit() itself, while the dead trojan stays listed until the next step: 1 + 2 =
    // 3.
    ASSERT_TRUE(trojan->Hit(1e9f, 1));
    EXPECT_EQ(level.GetBoard()->GetCreepCount(), 3);
    level.Update(0.01f);  // the trojan is taken off; its two children walk on
    EXPECT_EQ(level.GetBoard()->GetCreepCount(), 2);
    EXPECT_FALSE(level.IsFinished());
    for (const auto& creep : level.GetBoard()->GetCreepList())
        creep->Die();
    level.Update(0.01f);
    EXPECT_TRUE(level.IsFinished());
    EXPECT_FALSE(LastStandLevel().IsFinished());
}

// A missing tracker is no loading error: the level supplies a new one when asked. Index and
// interval progress then start at 0, and the parent must be the restored level, not the one that
// was saved.
TEST_F(LevelsTest, StoredLevelWithoutItsTrackerLoadsWithAFreshOne) {
    NormalLevel level;
    level.GetCreepWaveSequence();  // a level saved before its first step has no tracker yet
    const std::string text = test::SavedText(std::shared_ptr<Level>(&level, [](Level*) {}),
                                             std::make_shared<PlayerGameData>());
    // Guards the premise of the test: if the text held a tracker, the checks below would pass or
    // fail for another reason.
    ASSERT_EQ(text.find("sg.l.l.__type"), std::string::npos);
    SaveGame restored;
    BasicSerializer serializer;
    ASSERT_TRUE(serializer.LoadPass(text, restored, "sg"));
    auto& tracker = *restored.level->GetLevelProgressTracker();
    EXPECT_EQ(tracker.GetParent(), restored.level.get());
    EXPECT_EQ(tracker.GetNextCreepWaveIndex(), 0);
    EXPECT_EQ(tracker.GetIntervalProgress(), 0);
    EXPECT_TRUE(tracker.GetActiveCreepWaveList().empty());
    // And it plays: the first wave comes after 30 s.
    for (int i = 0; i < 59; ++i)
        restored.level->Update(0.5f);
    // 59 steps of 0.5 s make 29.5 s, just short of the interval. The 60th reaches 30 s and
    // releases the first creep in that same step, once per entrance, which makes two. Halves add
    // up exactly in a float, so the boundary is not blurred by rounding.
    EXPECT_EQ(restored.level->GetBoard()->GetCreepCount(), 0);
    restored.level->Update(0.5f);
    EXPECT_EQ(restored.level->GetBoard()->GetCreepCount(), 2);
}

// The text stays well formed and only the class named for the board changes. Loading must report
// failure and log it, rather than go on with an object that cannot serve as a board.
TEST_F(LevelsTest, StoredLevelWhoseBoardIsOfAnotherClassIsRefused) {
    NormalLevel level;
    level.GetLevelProgressTracker();
    std::string text = test::SavedText(std::shared_ptr<Level>(&level, [](Level*) {}),
                                       std::make_shared<PlayerGameData>());
    const size_t at = text.find("\"TwoEntranceBoard\"");
    ASSERT_NE(at, std::string::npos);
    // 18 is the length of the quoted name: 16 letters and two quote marks. The new name has
    // another length, which replace() handles by moving the rest of the text.
    text.replace(at, 18, "\"PlayerGameData\"");
    // Has to exist before LoadPass() runs, since it is there to collect what the load logs.
    LogCapture log;
    SaveGame restored;
    BasicSerializer serializer;
    EXPECT_FALSE(serializer.LoadPass(text, restored, "sg"));
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
}  // namespace tavix
