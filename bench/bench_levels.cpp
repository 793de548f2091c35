// Whole games without a screen: the EASY level played from its start to its end at 60 frames a
// second with a fixed plan of towers and upgrades; and a LAST STAND game at wave 60 with its
// creeps and 60 towers saved into the stored settings and loaded again, in memory and through
// the settings file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "platform/audio/Audio.h"
#include "platform/storage/Settings.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "support/LevelTestKit.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {
namespace {

constexpr float FRAME = 1.0f / 60;

// Towers along both sides of the easy board's route, cheap ones first; the board refuses the
// ones that would block it.
std::vector<test::TowerPlacement> EasyPlan() {
    const char* const kinds[] = {"ANTIVIRUS", "ADAPTIVE", "HEURISTICS", "ADAPTIVE",
                                 "FIREWALL",  "ADAPTIVE", "MD5 HASH",   "ADAPTIVE"};
    std::vector<test::TowerPlacement> plan;
    int k = 0;
    for (int y = 2; y <= 16; y += 3) {
        for (int x = 2; x <= 16; x += 3)
            plan.push_back({kinds[k++ % 8], x, y});
    }
    plan.push_back({"RECHARGER", 16, 2});
    return plan;
}

// Plays EASY to its end: each second the plan buys what it can afford, then every tower that
// can be afforded is upgraded, oldest first.
void BM_EasyLevelPlayedToItsEnd(benchmark::State& state) {
    test::LoadLevelTestAtlas();
    const std::vector<test::TowerPlacement> plan = EasyPlan();
    int frames = 0;
    bool won = false;
    int score = 0;
    int waves = 0;
    int towers = 0;
    int levels = 0;
    for (auto _ : state) {
        Random::Shared().Seed(99);
        test::HeadlessGame game("EASY");
        while (!game.GetPlayer()->gameOver && game.GetFrames() < 60 * 60 * 60) {
            if (game.GetFrames() % 60 == 0) {
                game.BuyFromPlan(plan);
                for (const auto& tower : game.GetBoard().GetTowerList())
                    game.UpgradeTower(tower);
            }
            game.Step(FRAME);
        }
        frames = game.GetFrames();
        won = game.GetPlayer()->won;
        score = game.GetPlayer()->score;
        waves = game.GetLevel()->GetLevelProgressTracker()->GetNextCreepWaveIndex();
        towers = static_cast<int>(game.GetBoard().GetTowerList().size());
        levels = 0;
        for (const auto& tower : game.GetBoard().GetTowerList())
            levels += tower->GetLevel();
    }
    state.counters["towers"] = towers;
    state.counters["tower_levels"] = levels;
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * FRAME;
    state.counters["won"] = won ? 1 : 0;
    state.counters["score"] = score;
    state.counters["waves_started"] = waves;
}
BENCHMARK(BM_EasyLevelPlayedToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

void Counters(benchmark::State& state, test::HeadlessGame& game, size_t bytes) {
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.counters["towers"] = static_cast<double>(game.GetBoard().GetTowerList().size());
    state.counters["creeps_on_board"] = game.GetBoard().GetCreepCount();
    state.counters["wave"] = game.GetLevel()->GetLevelProgressTracker()->GetNextCreepWaveIndex();
}

void BM_LastStandSaveAndLoadAtWave60(benchmark::State& state) {
    test::HeadlessGame& game = test::LastStandAtWave60();
    Settings settings;
    NullAudio audio;
    Preferences::Bind(&settings, &audio);
    SaveGame saveGame(game.GetLevel(), game.GetPlayer());
    size_t bytes = 0;
    for (auto _ : state) {
        Preferences::SetSaveGame(saveGame, 0);
        std::shared_ptr<SaveGame> loaded = Preferences::GetSaveGame(0);
        benchmark::DoNotOptimize(loaded);
        if (!loaded) state.SkipWithError("the saved game did not load");
    }
    bytes = settings.GetString("s.0").size();
    Preferences::Bind(nullptr, nullptr);
    Counters(state, game, bytes);
}
BENCHMARK(BM_LastStandSaveAndLoadAtWave60)->Unit(benchmark::kMillisecond);

// What the player waits for: the save written to the settings file with its fsync and
// rename, then read back from the file as the next start reads it. The file lies in the
// temporary directory; TMPDIR chooses the disk.
void BM_LastStandSaveToTheFileAndLoadFromItAtWave60(benchmark::State& state) {
    test::HeadlessGame& game = test::LastStandAtWave60();
    std::string pattern = (std::filesystem::temp_directory_path() / "tavix-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "settings.json";
    NullAudio audio;
    SaveGame saveGame(game.GetLevel(), game.GetPlayer());
    Settings settings(file);
    for (auto _ : state) {
        Preferences::Bind(&settings, &audio);
        if (!Preferences::SetSaveGame(saveGame, 0)) state.SkipWithError("the save failed");
        Settings again(file);
        Preferences::Bind(&again, &audio);
        std::shared_ptr<SaveGame> loaded = Preferences::GetSaveGame(0);
        benchmark::DoNotOptimize(loaded);
        if (!loaded) state.SkipWithError("the saved game did not load");
        Preferences::Bind(nullptr, nullptr);
    }
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    Counters(state, game, ec ? 0 : static_cast<size_t>(bytes));
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LastStandSaveToTheFileAndLoadFromItAtWave60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
