// Two copies of the built program on one data folder: the one started second reads the
// settings but never writes them, so its exit save cannot put an old highscore table back over
// the first copy's; its failed save makes it exit non-zero. Once the folder is free again, the
// exit save goes through, whatever is left where its temp file goes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/DataFolderLock.h"
#include "platform/storage/Settings.h"
#include "support/ChildProgram.h"
#include "support/GameHarness.h"
#include "support/TestPaths.h"

#ifdef TAVIX_PROGRAM
namespace tavix::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SharedDataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
        dir = fs::temp_directory_path() / ("tavix-shared-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Plays EASY until it is under way, ends it with SIGTERM and gives its exit status. Without
    // the data folder, the program runs where it has no home to keep its data in.
    int PlayAndTerminate(std::string& log, bool withDataFolder = true) {
        const fs::path marker = dir / "marker.png";
        fs::remove(marker);
        std::ofstream(dir / "script.txt") << EasyUnderWayScript(marker);
        std::vector<std::string> args = {TAVIX_PROGRAM, "--headless",
                                         "--seed",      "3",
                                         "--fixed-dt",  "0.05",
                                         "--assets",    BakedAssetsDir().string(),
                                         "--script",    (dir / "script.txt").string(),
                                         "--frames",    "1000000"};
        if (withDataFolder) {
            args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        } else {
            args.insert(args.begin(), {"/usr/bin/env", "-u", "HOME", "-u", "XDG_DATA_HOME"});
        }
        const pid_t child = StartProgram(args, dir / "log.txt");
        if (child < 0) return -1;
        EXPECT_TRUE(WaitForFile(marker, std::chrono::seconds(120))) << "never under way";
        ::kill(child, SIGTERM);
        int raw = 0;
        ::waitpid(child, &raw, 0);
        log = Slurp(dir / "log.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir;
};

TEST_F(SharedDataFolderTest, TheSecondCopyNeverWritesOverTheFirstCopysHighscores) {
    const fs::path file = dir / "data" / "settings.json";
    // What the first copy has just stored: a new highscore at the top of EASY.
    std::ofstream(file) << "{\"EASY.hiscoreTable\": \"95000,NEW,100,1;10000,AAA,-1,-1\"}";
    const std::string stored = Slurp(file);
    std::string log;
    {
        DataFolderLock first(dir / "data");
        ASSERT_EQ(first.GetState(), DataFolderLock::State::Held);
        EXPECT_EQ(DataFolderLock(dir / "data").GetState(), DataFolderLock::State::TakenElsewhere);
        EXPECT_EQ(PlayAndTerminate(log), 1) << log;
        EXPECT_NE(log.find("another copy of the game is using"), std::string::npos) << log;
        EXPECT_EQ(log.find("Saved the game in progress"), std::string::npos) << log;
        EXPECT_NE(log.find("Quitting without saving"), std::string::npos) << log;
        EXPECT_EQ(Slurp(file), stored);
    }
    // The folder is free again, and a directory stands where the temp file would go.
    fs::create_directories(dir / "data" / "settings.json.tmp" / "x");
    EXPECT_EQ(PlayAndTerminate(log), 0) << log;
    EXPECT_NE(log.find("Saved the game in progress"), std::string::npos) << log;
    Settings after(file);
    EXPECT_EQ(after.GetString("EASY.hiscoreTable").rfind("95000,NEW", 0), 0u);
    EXPECT_TRUE(after.HasKey("s.1"));  // the exit save's own slot
}

TEST_F(SharedDataFolderTest, WithoutADataFolderNoSavePassesForDone) {
    if (!fs::exists("/usr/bin/env")) GTEST_SKIP() << "no env to start the program without HOME";
    std::string log;
    EXPECT_EQ(PlayAndTerminate(log, false), 1) << log;
    EXPECT_NE(log.find("there is no data folder"), std::string::npos) << log;
    EXPECT_EQ(log.find("Saved the game in progress"), std::string::npos) << log;
    EXPECT_NE(log.find("Quitting without saving"), std::string::npos) << log;
}

}  // namespace
}  // namespace tavix::test
#endif
