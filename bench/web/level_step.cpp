// The level step of the LAST STAND game at wave 60 (60 towers, the waves' creeps on the board),
// timed without Google Benchmark so that the same program runs natively and compiled to
// WebAssembly: the ratio of the two is what the browser costs the game's own work.
//
//   build-test/bench/bench_web_level_step [FRAMES]               native
//   node build-web/bench/tavix_level_step.js [FRAMES]            WebAssembly (target
//                                                                 tavix_level_step of build-web)
//
// Prints the milliseconds per step: the median of five runs of FRAMES steps each (default
// 600). The board is held at wave 60: every second of steps starts again from the same board,
// restored (untimed) from one save of it, because the towers empty it otherwise (158 creeps at
// the start, 52 after ten seconds).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "platform/audio/Audio.h"
#include "platform/storage/Settings.h"
#include "platform/util/Random.h"
#include "support/LevelTestKit.h"

int main(int argc, char** argv) {
    using namespace tavix;
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    test::HeadlessGame& held = test::LastStandAtWave60();
    Settings settings;
    NullAudio audio;
    Preferences::Bind(&settings, &audio);
    SaveGame saved(held.GetLevel(), held.GetPlayer());
    if (!Preferences::SetSaveGame(saved, 0)) {
        std::fprintf(stderr, "level step: the wave-60 game could not be saved\n");
        return 1;
    }
    Preferences::SetSaveGamePresent(true, 0);
    constexpr int HELD_STEPS = 60;
    std::vector<double> runs;
    int creepsAtStart = 0, fewestCreeps = held.GetBoard().GetCreepCount();
    for (int run = 0; run < 5; ++run) {
        std::chrono::steady_clock::duration spent{};
        for (int done = 0; done < frames;) {
            std::shared_ptr<SaveGame> loaded = Preferences::GetSaveGame(0);
            if (!loaded) {
                std::fprintf(stderr, "level step: the wave-60 game did not load\n");
                return 1;
            }
            test::HeadlessGame game(loaded->level, loaded->playerGameData);
            Random::Shared().Seed(5);
            creepsAtStart = game.GetBoard().GetCreepCount();
            const int steps = std::min(HELD_STEPS, frames - done);
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < steps; ++i)
                game.Step(1.0f / 60);
            spent += std::chrono::steady_clock::now() - start;
            done += steps;
            fewestCreeps = std::min(fewestCreeps, game.GetBoard().GetCreepCount());
        }
        runs.push_back(std::chrono::duration<double, std::milli>(spent).count() / frames);
    }
    Preferences::Bind(nullptr, nullptr);
    std::sort(runs.begin(), runs.end());
    std::printf(
        "level step, LAST STAND held at wave 60: %.4f ms (median of 5 x %d steps; %d creeps, "
        "never fewer than %d; %zu towers)\n",
        runs[2], frames, creepsAtStart, fewestCreeps, held.GetBoard().GetTowerList().size());
    return 0;
}
