// The saved game: the player's record, the stored slot and highscore tables, refused texts, and
// whole games saved, restored and played on beside the original: in the middle of a wave, just
// after a kill, and with creeps walking routes of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/PathFinderPath.h"
#include "creeps/BaseCreep.h"
#include "creeps/WormCreep.h"
#include "levels/LevelKinds.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/HiscoreTable.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "persistence/SerializedData.h"
#include "platform/audio/Audio.h"
#include "platform/storage/Settings.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "support/LevelTestKit.h"
#include "towers/Tower.h"

namespace tavix {
namespace {

class SaveGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::LoadLevelTestAtlas();
        Preferences::Bind(&settings, &audio);
    }
    void TearDown() override { Preferences::Bind(nullptr, nullptr); }

    Settings settings;
    NullAudio audio;
};

TEST_F(SaveGameTest, PlayerGameDataResetsForTheLevelAndIsStoredAfterTheLevel) {
    PlayerGameData data;
    EXPECT_EQ(data.power, 0);
    EXPECT_EQ(data.lives, 0);
    auto level = std::make_shared<HardLevel>();
    data.score = 5;
    data.gameOver = true;
    data.Reset(*level);
    EXPECT_EQ(data.score, 0);
    EXPECT_EQ(data.power, 100);
    EXPECT_EQ(data.lives, 10);
    EXPECT_FALSE(data.gameOver);

    auto player = std::make_shared<PlayerGameData>(data);
    player->score = 1234;
    player->gameOver = true;
    player->won = false;
    player->needHiscoreDialog = true;
    player->totalGameTime = 61.5f;
    player->timeMinutes = 1;
    player->timeSeconds = 1;
    const std::string text = test::SavedText(level, player);
    std::optional<SerializedData> stored = SerializedData::FromJson(text);
    ASSERT_TRUE(stored);
    // Booleans as the integers 1 and 0.
    const std::pair<const char*, int> ints[] = {{"sg.pgd.go", 1},  {"sg.pgd.pw", 0},
                                                {"sg.pgd.nhd", 1}, {"sg.pgd.s", 1234},
                                                {"sg.pgd.tm", 1},  {"sg.l.__uid", 1}};
    for (const auto& [key, value] : ints) {
        ASSERT_TRUE(stored->FindInt(key)) << key;
        EXPECT_EQ(*stored->FindInt(key), value) << key;
    }
    EXPECT_EQ(*stored->FindString("sg.l.__type"), "HardLevel");
    EXPECT_EQ(*stored->FindString("sg.pgd.__type"), "PlayerGameData");
    EXPECT_EQ(*stored->FindFloat("sg.pgd.t"), 61.5f);
    // The record's entries follow all of the level's, which is saved first.
    const auto& keys = stored->GetIntKeyList();
    size_t lastLevelKey = 0;
    size_t firstPlayerKey = keys.size();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].rfind("sg.l.", 0) == 0) lastLevelKey = i;
        if (keys[i].rfind("sg.pgd.", 0) == 0) firstPlayerKey = std::min(firstPlayerKey, i);
    }
    EXPECT_LT(lastLevelKey, firstPlayerKey);
    const std::vector<std::string> playerKeys(
        keys.begin() + static_cast<std::ptrdiff_t>(firstPlayerKey), keys.end());
    EXPECT_EQ(playerKeys,
              (std::vector<std::string>{"sg.pgd.__uid", "sg.pgd.s", "sg.pgd.p", "sg.pgd.l",
                                        "sg.pgd.go", "sg.pgd.pw", "sg.pgd.tb", "sg.pgd.tm",
                                        "sg.pgd.ts", "sg.pgd.pb", "sg.pgd.nhd"}));

    SaveGame saveGame(level, player);
    ASSERT_TRUE(Preferences::SetSaveGame(saveGame, 0));
    auto restored = Preferences::GetSaveGame(0);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->playerGameData->score, 1234);
    EXPECT_TRUE(restored->playerGameData->gameOver);
    EXPECT_TRUE(restored->playerGameData->needHiscoreDialog);
    EXPECT_EQ(restored->playerGameData->totalGameTime, 61.5f);
    EXPECT_EQ(restored->playerGameData->lives, 10);
    EXPECT_EQ(restored->level->GetName(), "HARD");
    EXPECT_NE(restored->level, level);
}

TEST_F(SaveGameTest, SlotAndPresentFlagAreStoredAndFlushedAndASecondSaveReplacesTheFirst) {
    EXPECT_FALSE(Preferences::IsSaveGamePresent(0));
    {
        LogCapture log;
        EXPECT_EQ(Preferences::GetSaveGame(0), nullptr);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"save game JSON is null!"});
    }
    auto player = std::make_shared<PlayerGameData>();
    SaveGame first{std::make_shared<NormalLevel>(), player};
    player->score = 1;
    ASSERT_TRUE(Preferences::SetSaveGame(first, 0));
    Preferences::SetSaveGamePresent(true, 0);
    EXPECT_TRUE(Preferences::IsSaveGamePresent(0));
    EXPECT_EQ(settings.GetInt("sgPresent.0", 1), 0);
    EXPECT_TRUE(settings.HasKey("s.0"));
    SaveGame second{std::make_shared<DripFeedLevel>(), std::make_shared<PlayerGameData>()};
    second.playerGameData->score = 2;
    ASSERT_TRUE(Preferences::SetSaveGame(second, 0));
    EXPECT_TRUE(Preferences::IsSaveGamePresent(0));
    auto restored = Preferences::GetSaveGame(0);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->level->GetName(), "DRIP FEED");
    EXPECT_EQ(restored->playerGameData->score, 2);
    // The pass let go of what it saved: the same objects save again in full.
    EXPECT_EQ(first.level.use_count(), 1);
    EXPECT_EQ(test::SavedText(first.level, player), test::SavedText(first.level, player));
}

TEST_F(SaveGameTest, UnreadableSavedTextGivesNoneWithOneLineAndTouchesNothing) {
    auto level = std::make_shared<NormalLevel>();
    auto player = std::make_shared<PlayerGameData>();
    player->Reset(*level);
    level->GetLevelProgressTracker()->SendNextWaveEarly();
    for (int i = 0; i < 30; ++i)
        level->Update(0.1f);
    const std::string before = test::SavedText(level, player);
    SaveGame current{level, player};
    ASSERT_TRUE(Preferences::SetSaveGame(current, 0));
    const std::string good = settings.GetString("s.0");

    const std::string texts[] = {"", "not json", "{\"broken\":", "[1,2,3]",
                                 good.substr(0, good.size() / 2)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        settings.SetString("s.0", text);
        LogCapture log;
        EXPECT_EQ(Preferences::GetSaveGame(0), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(test::SavedText(level, player), before);
    }
    settings.SetString("s.0", good);
    EXPECT_TRUE(Preferences::GetSaveGame(0));
}

TEST_F(SaveGameTest, HiscoreTablesAreStoredPerLevelNameAndFallBackToTheEmptyTable) {
    const std::string empty = HiscoreTable::GetEmptyHiscoreTable().ToString();
    for (const std::string& name : {std::string("NORMAL"), std::string("\"BLACK ICE\"")}) {
        HiscoreTable table = Preferences::GetHiscoreTable(name);
        EXPECT_EQ(table.GetTitle(), "HIGHSCORES (" + name + ")");
        EXPECT_EQ(table.ToString(), empty);
    }
    settings.SetString("HARD.hiscoreTable", "");
    EXPECT_EQ(Preferences::GetHiscoreTable("HARD").ToString(), empty);
    settings.SetString("HARD.hiscoreTable", "garbage;;");
    {
        LogCapture log;
        EXPECT_EQ(Preferences::GetHiscoreTable("HARD").ToString(), empty);
    }
    HiscoreTable table = HiscoreTable::GetEmptyHiscoreTable();
    table.AddScore(55555, "ZZZ", 300, 42);
    Preferences::SetHiscoreTable("TRAPPED!", table);
    EXPECT_EQ(settings.GetString("TRAPPED!.hiscoreTable"), table.ToString());
    HiscoreTable stored = Preferences::GetHiscoreTable("TRAPPED!");
    EXPECT_EQ(stored.ToString(), table.ToString());
    EXPECT_EQ(stored.GetTitle(), "HIGHSCORES (TRAPPED!)");
    EXPECT_EQ(stored.GetScoreList()[0].GetName(), "ZZZ");
    EXPECT_EQ(Preferences::GetHiscoreTable("NORMAL").ToString(), empty);
}

// A game stepped at 60 frames a second with a fixed plan of towers and early waves, up to the
// middle of the fourth wave: all four kinds on the board, a worm curled, effects on creeps, an
// E.M.P. going off and a tower being upgraded.
class SavedGameInProgressTest : public SaveGameTest {
  protected:
    static constexpr float FRAME = 1.0f / 60;

    static std::set<std::string> KindsOnBoard(const Board& board) {
        std::set<std::string> kinds;
        for (const auto& creep : board.GetCreepList()) {
            if (creep->GetState() != Creep::STATE_DEAD) kinds.insert(creep->GetName());
        }
        return kinds;
    }
    static bool AnyCurledWorm(const Board& board) {
        for (const auto& creep : board.GetCreepList()) {
            auto worm = std::dynamic_pointer_cast<WormCreep>(creep);
            if (worm && worm->IsTurtled() && worm->GetState() != Creep::STATE_DEAD) return true;
        }
        return false;
    }
    static bool AnyEffects(const Board& board) {
        for (const auto& creep : board.GetCreepList()) {
            auto base = std::dynamic_pointer_cast<BaseCreep>(creep);
            if (base && !base->GetCreepEffectList().empty()) return true;
        }
        return false;
    }
    static std::shared_ptr<Tower> TowerNamed(const Board& board, const std::string& name) {
        for (const auto& tower : board.GetTowerList()) {
            if (tower->GetName() == name) return tower;
        }
        return nullptr;
    }
    // The tiles a creep has still to walk, from the one it is heading for.
    static std::vector<std::pair<int, int>> RouteAhead(const Creep& creep) {
        std::vector<std::pair<int, int>> tiles;
        const auto* walker = dynamic_cast<const BaseCreep*>(&creep);
        if (!walker || !walker->GetPath()) return tiles;
        const PathFinderPath& route = *walker->GetPath();
        for (int k = walker->GetCurrentPathStepIndex(); k < route.getLength(); ++k)
            tiles.emplace_back(route.getX(k), route.getY(k));
        return tiles;
    }
    // The pictures standing on the board's creep layer: one per creep still walking.
    static int CreepVisuals(const test::HeadlessGame& game) {
        return game.GetBoard().GetCreepLayer()->GetChildCount();
    }
    // Live creeps walking a route of their own, with and without an entrance.
    static std::pair<int, int> CreepsOnOwnRoutes(const Board& board) {
        std::pair<int, int> counts{0, 0};
        for (const auto& creep : board.GetCreepList()) {
            auto walker = std::dynamic_pointer_cast<BaseCreep>(creep);
            if (!walker || walker->GetState() == Creep::STATE_DEAD || !walker->HasOwnRoute())
                continue;
            ++(walker->GetOriginatingEntrance() ? counts.first : counts.second);
        }
        return counts;
    }

    // The game saved into the first slot and read back from it, as the main menu restores it;
    // the restored game stores exactly the text the original stored.
    static std::optional<test::HeadlessGame> SaveAndRestore(const test::HeadlessGame& game) {
        SaveGame saveGame{game.GetLevel(), game.GetPlayer()};
        EXPECT_TRUE(Preferences::SetSaveGame(saveGame, 0));
        Preferences::SetSaveGamePresent(true, 0);
        std::shared_ptr<SaveGame> loaded = Preferences::GetSaveGame(0);
        if (!loaded) {
            ADD_FAILURE() << "the saved game does not load";
            return std::nullopt;
        }
        test::HeadlessGame restored(loaded->level, loaded->playerGameData);
        EXPECT_EQ(test::FirstDifference(test::SavedText(game.GetLevel(), game.GetPlayer()),
                                        test::SavedText(restored.GetLevel(), restored.GetPlayer())),
                  "");
        return restored;
    }

    // Steps both games alike, comparing their stored texts and their creep pictures every 250
    // frames and at the end.
    static void StepSideBySide(test::HeadlessGame& original, test::HeadlessGame& restored,
                               int frames) {
        ASSERT_EQ(CreepVisuals(restored), CreepVisuals(original)) << "on restoring";
        for (int frame = 0; frame < frames; ++frame) {
            original.Step(FRAME);
            restored.Step(FRAME);
            if (frame % 250 == 0 || frame == frames - 1) {
                ASSERT_EQ(test::FirstDifference(
                              test::SavedText(original.GetLevel(), original.GetPlayer()),
                              test::SavedText(restored.GetLevel(), restored.GetPlayer())),
                          "")
                    << "after " << frame + 1 << " frames";
                ASSERT_EQ(CreepVisuals(restored), CreepVisuals(original))
                    << "after " << frame + 1 << " frames";
            }
        }
    }
};

TEST_F(SavedGameInProgressTest, RestoredGamePlaysOnExactlyLikeTheOriginal) {
    Random::Shared().Seed(1234);
    test::HeadlessGame original("NORMAL");
    original.GetPlayer()->power = 1000;
    const std::vector<test::TowerPlacement> plan = {
        {"ANTIVIRUS", 6, 4},  {"FIREWALL", 4, 8},   {"HEURISTICS", 10, 6}, {"ADAPTIVE", 8, 12},
        {"MD5 HASH", 12, 10}, {"RECHARGER", 14, 4}, {"E.M.P.", 14, 14}};
    original.BuyFromPlan(plan);
    ASSERT_EQ(original.GetBoard().GetTowerList().size(), plan.size());
    auto emp = TowerNamed(original.GetBoard(), "E.M.P.");
    auto upgraded = TowerNamed(original.GetBoard(), "ANTIVIRUS");

    LevelProgressTracker& tracker = *original.GetLevel()->GetLevelProgressTracker();
    bool detonated = false;
    int countdown = -1;
    for (int frame = 0; frame < 60 * 60 && countdown != 0; ++frame) {
        // The first four waves called early, a second apart.
        if (frame % 60 == 0 && tracker.GetNextCreepWaveIndex() < 4) tracker.SendNextWaveEarly();
        original.Step(FRAME);
        const Board& board = original.GetBoard();
        if (!detonated && KindsOnBoard(board).size() == 4 && AnyCurledWorm(board)) {
            emp->SetState(Tower::STATE_FIRING);
            ASSERT_TRUE(original.UpgradeTower(upgraded));
            detonated = true;
            countdown = 45;
        }
        if (countdown > 0) --countdown;
    }
    ASSERT_TRUE(detonated) << "the plan never had all four kinds and a curled worm at once";
    const Board& board = original.GetBoard();
    ASSERT_EQ(KindsOnBoard(board).size(), 4u);
    ASSERT_TRUE(AnyCurledWorm(board));
    ASSERT_TRUE(AnyEffects(board));
    ASSERT_EQ(emp->GetState(), Tower::STATE_FIRING);
    ASSERT_EQ(upgraded->GetState(), Tower::STATE_UPGRADING);
    ASSERT_FALSE(tracker.GetActiveCreepWaveList().empty());

    const std::string savedText = test::SavedText(original.GetLevel(), original.GetPlayer());
    // The curled worm's state is stored with it.
    std::optional<SerializedData> savedData = SerializedData::FromJson(savedText);
    ASSERT_TRUE(savedData);
    bool curledStored = false;
    const auto& intKeys = savedData->GetIntKeyList();
    for (size_t i = 0; i < intKeys.size(); ++i) {
        if (intKeys[i].ends_with(".tt") && savedData->GetIntValueList()[i] == 1)
            curledStored = true;
    }
    EXPECT_TRUE(curledStored);

    std::optional<test::HeadlessGame> loaded = SaveAndRestore(original);
    ASSERT_TRUE(loaded);
    test::HeadlessGame& restored = *loaded;
    EXPECT_TRUE(AnyCurledWorm(restored.GetBoard()));

    const int killsBefore = original.GetPlayer()->score;
    StepSideBySide(original, restored, 2000);
    const std::string originalText = test::SavedText(original.GetLevel(), original.GetPlayer());
    const std::string restoredText = test::SavedText(restored.GetLevel(), restored.GetPlayer());
    EXPECT_EQ(test::FirstDifference(originalText, restoredText), "");
    EXPECT_TRUE(originalText == restoredText);
    // The game really went on: creeps died, the E.M.P. is gone, the upgrade is done.
    EXPECT_GT(original.GetPlayer()->score, killsBefore);
    EXPECT_EQ(TowerNamed(original.GetBoard(), "E.M.P."), nullptr);
    EXPECT_EQ(TowerNamed(restored.GetBoard(), "E.M.P."), nullptr);
    EXPECT_EQ(TowerNamed(restored.GetBoard(), "ANTIVIRUS")->GetLevel(), 1);
    EXPECT_EQ(restored.GetPlayer()->totalGameTime, original.GetPlayer()->totalGameTime);
}

// A creep killed in a frame's tower step waits, dead, in the board's list until the next frame;
// a game saved then (the pause menu stops the frames) stores it.
TEST_F(SavedGameInProgressTest, ASaveJustAfterAKillBringsBackNoPictureOfTheDeadCreep) {
    Random::Shared().Seed(77);
    test::HeadlessGame original("EASY");
    original.BuyFromPlan({{"ANTIVIRUS", 7, 7}, {"ANTIVIRUS", 10, 10}});
    ASSERT_EQ(original.GetBoard().GetTowerList().size(), 2u);
    LevelProgressTracker& tracker = *original.GetLevel()->GetLevelProgressTracker();
    tracker.SendNextWaveEarly();
    auto deadOnBoard = [](const Board& board) {
        return std::ranges::any_of(board.GetCreepList(), [](const auto& creep) {
            return creep->GetState() == Creep::STATE_DEAD;
        });
    };
    for (int frame = 0; frame < 60 * 60 && !deadOnBoard(original.GetBoard()); ++frame)
        original.Step(FRAME);
    ASSERT_TRUE(deadOnBoard(original.GetBoard())) << "nothing was killed in a minute";
    ASSERT_GT(CreepVisuals(original), 0) << "the kill should not be the last creep on the board";

    // None of these creeps left its entrance's route, so none stores a route of its own.
    std::optional<SerializedData> saved =
        SerializedData::FromJson(test::SavedText(original.GetLevel(), original.GetPlayer()));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(std::ranges::any_of(saved->GetStringKeyList(),
                                     [](const auto& key) { return key.ends_with(".r.__type"); }));

    std::optional<test::HeadlessGame> restored = SaveAndRestore(original);
    ASSERT_TRUE(restored);
    StepSideBySide(original, *restored, 600);
}

// Creeps off their entrance's route: a trojan's children, which have no entrance, and a creep
// sent round a tower put down in its way.
TEST_F(SavedGameInProgressTest, CreepsOnRoutesOfTheirOwnWalkOnAlikeAfterARestore) {
    Random::Shared().Seed(4321);
    test::HeadlessGame original("TROJAN SWARM");
    original.GetPlayer()->power = 5000;
    original.BuyFromPlan({{"HEURISTICS", 15, 8},
                          {"HEURISTICS", 8, 15},
                          {"ANTIVIRUS", 16, 11},
                          {"ANTIVIRUS", 11, 16},
                          {"ANTIVIRUS", 13, 13}});
    ASSERT_EQ(original.GetBoard().GetTowerList().size(), 5u);
    LevelProgressTracker& tracker = *original.GetLevel()->GetLevelProgressTracker();
    tracker.SendNextWaveEarly();
    for (int frame = 0; frame < 60 * 60 && CreepsOnOwnRoutes(original.GetBoard()).second == 0;
         ++frame)
        original.Step(FRAME);
    ASSERT_FALSE(original.GetPlayer()->gameOver);
    ASSERT_GT(CreepsOnOwnRoutes(original.GetBoard()).second, 0) << "no trojan split in a minute";

    // A tower two steps ahead of a walking creep sends it round, unless the entrance's new
    // route happens to pass its tile.
    for (int tries = 0; tries < 40 && CreepsOnOwnRoutes(original.GetBoard()).first == 0; ++tries) {
        original.Step(FRAME);
        for (const auto& creep : original.GetBoard().GetCreepList()) {
            auto walker = std::dynamic_pointer_cast<BaseCreep>(creep);
            if (!walker || walker->HasOwnRoute() || walker->GetState() == Creep::STATE_DEAD)
                continue;
            const auto& route = walker->GetPath();
            const int ahead = walker->GetCurrentPathStepIndex() + 2;
            if (!route || ahead >= route->getLength() - 2) continue;
            if (original.Buy({"ANTIVIRUS", route->getX(ahead), route->getY(ahead)})) break;
        }
    }
    // Placing the tower gave every creep off its entrance's route a new route from where it
    // stands, which is what a restore would find again; they walk on along them a while.
    for (int frame = 0; frame < 45; ++frame)
        original.Step(FRAME);
    const auto [rerouted, children] = CreepsOnOwnRoutes(original.GetBoard());
    ASSERT_GT(rerouted, 0) << "no creep was sent round a tower";
    ASSERT_GT(children, 0) << "the trojan's children are gone";

    EXPECT_LT(rerouted + children, original.GetBoard().GetCreepCount())
        << "every creep is off its entrance's route";

    // Every creep comes back on the route it walked, heading for the same step.
    std::optional<test::HeadlessGame> restored = SaveAndRestore(original);
    ASSERT_TRUE(restored);
    const auto& before = original.GetBoard().GetCreepList();
    const auto& after = restored->GetBoard().GetCreepList();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i]->GetState() == Creep::STATE_DEAD) continue;
        EXPECT_EQ(RouteAhead(*after[i]), RouteAhead(*before[i])) << "creep " << i;
    }
    StepSideBySide(original, *restored, 2000);
}

}  // namespace
}  // namespace tavix
