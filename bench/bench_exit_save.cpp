// The game kept on the way out: the suspend signal's save of a LAST STAND game at wave 60 with
// 60 towers (the serialiser, its JSON text and the two atomic writes of the settings file, each
// with its fsync), and the built program's whole ending after a SIGTERM in the middle of a game
// of EASY with two towers: the save, then closing the audio, the renderer and SDL, until the
// process is gone.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/TavixBehaviour.h"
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
#include "towers/Towers.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The process id keeps two runs at once out of each other's directory. Whatever an earlier process
// with the same id left there is deleted first; the caller removes the directory when done.
fs::path ScratchDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("tavix-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_SaveOnSuspendLastStandWave60(benchmark::State& state) {
    const fs::path dir = ScratchDir("suspend");
    {
        test::GameHarnessOptions options;
        // A fixed seed, so that the random part of the game repeats from run to run.
        options.seed = 7;
        options.settingsFile = dir / "settings.json";
        test::GameHarness harness(options);
        if (!test::GameHarness::HaveBakedAssets() || !harness.Start()) {
            state.SkipWithError("no baked assets");
            return;
        }
        TavixBehaviour& game = harness.Behaviour();
        Preferences::SetSelectedLevelName("LAST STAND");
        game.ShowScreen(ScreenId::GAME_IN_PROGRESS);
        harness.RunFrames(2);
        Board& board = *game.currentLevel->GetBoard();
        // Enough lives that creeps getting through during the 60 waves do not end the game before
        // the save is measured.
        game.playerGameData->lives = 1000000;
        int placed = 0;
        // Even squares from 2 to 16 in both directions give 64 candidates for the 60 towers.
        for (int y = 2; y < 18 && placed < 60; y += 2) {
            for (int x = 2; x < 18 && placed < 60; x += 2) {
                // The kind follows the number placed, not the square, so a refused square does not
                // skip a kind: after 7 towers the next is template 2.
                auto tower = Towers::TEMPLATES()[static_cast<size_t>(placed % 5)]->Duplicate();
                tower->SetPosition(x, y);
                if (board.IsTowerBuildableAt(Point(x, y)) && board.AddTower(tower)) ++placed;
            }
        }
        auto tracker = game.currentLevel->GetLevelProgressTracker();
        // Waves are sent 30 frames apart without waiting for the board to empty, so creeps of
        // several waves can be present together.
        while (tracker->GetNextCreepWaveIndex() < 60) {
            tracker->SendNextWaveEarly();
            harness.RunFrames(30);
        }
        // Ending, so no pause menu opens: only the save is measured.
        harness.GetPlatform().RequestQuit();
        for (auto _ : state)
            harness.GetPlatform().SignalSuspend.Emit();
        if (!harness.LogContains("Saved the game in progress")) state.SkipWithError("not saved");
        state.counters["creeps"] = static_cast<double>(board.GetCreepCount());
        state.counters["towers"] = placed;
        state.counters["fileBytes"] = static_cast<double>(fs::file_size(dir / "settings.json"));
    }
    // The harness is gone by the end of the block above, so it no longer uses the directory.
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveOnSuspendLastStandWave60)->Unit(benchmark::kMillisecond)->Iterations(50);

#ifdef TAVIX_PROGRAM

void BM_SigtermToExitMidGame(benchmark::State& state) {
    const fs::path dir = ScratchDir("sigterm");
    const fs::path marker = dir / "marker.png";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the program starts.
    std::ofstream(dir / "script.txt") << test::EasyUnderWayScript(marker);
    const std::vector<std::string> args = {TAVIX_PROGRAM, "--headless",
                                           "--fixed-dt",  "0.05",
                                           "--assets",    test::BakedAssetsDir().string(),
                                           "--data-dir",  (dir / "data").string(),
                                           "--script",    (dir / "script.txt").string(),
                                           "--frames",    "1000000"};
    for (auto _ : state) {
        // A marker left from the round before would end the wait at once, and an old settings file
        // would pass for this round's save.
        fs::remove(marker);
        fs::remove_all(dir / "data");
        const pid_t child = test::StartProgram(args, dir / "log.txt");
        // Start-up and the way into the game happen before the clock starts; the marker tells that
        // the script has got that far.
        if (child < 0 || !test::WaitForFile(marker, std::chrono::seconds(120))) {
            state.SkipWithError("the program did not get under way");
            break;
        }
        const auto start = Clock::now();
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // A program killed by the signal itself fails WIFEXITED; it has to catch SIGTERM, return 0
        // and leave its settings file.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            !fs::exists(dir / "data" / "settings.json")) {
            state.SkipWithError("the program did not end cleanly with its save");
            break;
        }
    }
    fs::remove_all(dir);
}
// Manual time, because only the span handed to SetIterationTime counts, not the start-up in the
// same loop pass.
BENCHMARK(BM_SigtermToExitMidGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
#endif

}  // namespace
}  // namespace tavix
