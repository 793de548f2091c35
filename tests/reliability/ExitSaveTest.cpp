// The built program asked to quit by a signal in the middle of a game: it saves the game in
// progress and ends cleanly, and the next start loads exactly that game back; a storm of
// further signals during the save changes nothing; with the option off nothing is saved. (The
// time the ending takes is measured by bench_exit_save.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenId.h"
#include "board/Board.h"
#include "board/Point.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "support/ChildProgram.h"
#include "support/GameHarness.h"
#include "support/TestPaths.h"
#include "towers/Tower.h"

#ifdef TAVIX_PROGRAM
namespace tavix::test {
namespace {

namespace fs = std::filesystem;

struct Ending {
    bool exited = false;
    int status = -1;
    std::string log;
};

class ExitSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("tavix-exit-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the program until the script's picture is written, then sends the signals one
    // millisecond apart and waits for the end.
    Ending RunAndSignal(const std::vector<int>& signals) {
        Ending ending;
        const fs::path marker = dir / "marker.png";
        fs::remove(marker);
        std::ofstream(dir / "script.txt") << EasyUnderWayScript(marker);
        const fs::path logFile = dir / "log.txt";
        const pid_t child = StartProgram(
            {TAVIX_PROGRAM, "--headless", "--seed", "3", "--fixed-dt", "0.05", "--assets",
             BakedAssetsDir().string(), "--data-dir", (dir / "data").string(), "--script",
             (dir / "script.txt").string(), "--frames", "1000000"},
            logFile);
        if (child < 0) return ending;
        EXPECT_TRUE(WaitForFile(marker, std::chrono::seconds(120))) << "never under way";
        // Well into the next waves, not at the picture's frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int s : signals) {
            ::kill(child, s);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        int raw = 0;
        ::waitpid(child, &raw, 0);
        ending.exited = WIFEXITED(raw);
        ending.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        ending.log = ReadFile(logFile);
        return ending;
    }

    // The next start of the game, on the settings file the run left.
    std::unique_ptr<GameHarness> NextStart() {
        GameHarnessOptions options;
        options.settingsFile = dir / "data" / "settings.json";
        auto game = std::make_unique<GameHarness>(options);
        EXPECT_TRUE(game->Start());
        game->RunFrames(2);
        return game;
    }

    fs::path dir;
};

TEST_F(ExitSaveTest, ASignalledGameIsSavedAndLoadsBackAsItWas) {
    struct Case {
        const char* what;
        std::vector<int> signals;
    };
    const std::vector<Case> cases = {
        {"SIGTERM", {SIGTERM}},
        {"SIGTERM, then more of every kind during the save",
         {SIGTERM, SIGTERM, SIGINT, SIGHUP, SIGTERM, SIGTERM, SIGINT, SIGTERM, SIGHUP, SIGTERM}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        const Ending ending = RunAndSignal(c.signals);
        ASSERT_TRUE(ending.exited) << ending.log;
        EXPECT_EQ(ending.status, 0) << ending.log;

        // What the game had when it was asked to quit, as it said on its way out.
        std::smatch said;
        const std::regex line(
            "Saved the game in progress: EASY, wave (\\d+), (\\d+) towers, (\\d+) creeps");
        ASSERT_TRUE(std::regex_search(ending.log, said, line)) << ending.log;
        const int wave = std::stoi(said[1]);
        const int creeps = std::stoi(said[3]);
        EXPECT_EQ(std::stoi(said[2]), 2);
        EXPECT_GE(wave, 3);
        EXPECT_GT(creeps, 0);
        EXPECT_FALSE(fs::exists(dir / "data" / "settings.json.tmp"));

        auto game = NextStart();
        TavixBehaviour& behaviour = game->Behaviour();
        EXPECT_FALSE(game->LogContains("corrupt"));
        // Kept apart from the player's own save, and offered back at once.
        EXPECT_FALSE(Preferences::IsSaveGamePresent(Preferences::PLAYER_SAVE_SLOT));
        ASSERT_TRUE(Preferences::IsSaveGamePresent(Preferences::EXIT_SAVE_SLOT));
        EXPECT_EQ(behaviour.GetCurrentDialogId(), DialogId::CONTINUE_GAME);
        behaviour.ShowDialog(DialogId::NONE);
        ASSERT_TRUE(behaviour.RestoreSaveGame(Preferences::EXIT_SAVE_SLOT));
        // Counted before any step: the next one may drop a creep killed just before the save,
        // or let one reach the CPU.
        ASSERT_TRUE(behaviour.currentLevel && behaviour.currentLevel->GetBoard());
        EXPECT_EQ(behaviour.currentLevel->GetBoard()->GetCreepCount(), creeps);
        game->RunFrames(1);
        ASSERT_EQ(behaviour.GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
        Level& level = *behaviour.currentLevel;
        EXPECT_EQ(level.GetName(), "EASY");
        EXPECT_EQ(level.GetLevelProgressTracker()->GetNextCreepWaveIndex(), wave);
        const Board& board = *level.GetBoard();
        ASSERT_EQ(board.GetTowerList().size(), 2u);
        std::vector<std::pair<int, int>> squares;
        for (const auto& tower : board.GetTowerList()) {
            EXPECT_EQ(tower->GetName(), "ANTIVIRUS");
            squares.emplace_back(tower->GetPosition()->x, tower->GetPosition()->y);
        }
        EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{7, 7}, {10, 10}}));
        // PLAY at 1 s, the picture at 15 s: at least 14 s of play.
        EXPECT_GT(behaviour.playerGameData->totalGameTime, 13.9f);
    }
}

TEST_F(ExitSaveTest, WithTheOptionOffASignalledGameIsNotSaved) {
    std::ofstream(dir / "data" / "settings.json")
        << "{\"" << Preferences::AUTOSAVE_ON_EXIT_KEY << "\": 1}";
    const Ending ending = RunAndSignal({SIGTERM});
    ASSERT_TRUE(ending.exited) << ending.log;
    EXPECT_EQ(ending.status, 0) << ending.log;
    EXPECT_EQ(ending.log.find("Saved the game in progress"), std::string::npos) << ending.log;
    auto game = NextStart();
    EXPECT_FALSE(Preferences::IsSaveGamePresent(Preferences::PLAYER_SAVE_SLOT));
    EXPECT_FALSE(Preferences::IsSaveGamePresent(Preferences::EXIT_SAVE_SLOT));
    EXPECT_FALSE(Preferences::IsAutosaveOnExit());
}

}  // namespace
}  // namespace tavix::test
#endif
