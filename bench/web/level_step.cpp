// The level step of the LAST STAND game at wave 60 (60 towers, the waves' creeps on the board),
// timed without Google Benchmark so that the same program runs natively and compiled to
// WebAssembly: the ratio of the two is what the browser costs the game's own work.
//
//   build-test/bench/bench_web_level_step [FRAMES]               native
//   node build-web/bench/tavix_level_step.js [FRAMES]            WebAssembly (target
//                                                                 tavix_level_step of build-web)
//
// Prints the milliseconds per step (the median of five runs of FRAMES steps each, default 600).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/LevelTestKit.h"

int main(int argc, char** argv) {
    using namespace tavix;
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    test::HeadlessGame& game = test::LastStandAtWave60();
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            game.Step(1.0f / 60);
        const auto spent = std::chrono::steady_clock::now() - start;
        runs.push_back(std::chrono::duration<double, std::milli>(spent).count() / frames);
    }
    std::sort(runs.begin(), runs.end());
    std::printf(
        "level step, LAST STAND at wave 60: %.4f ms (median of 5 x %d steps; %d creeps, %zu "
        "towers)\n",
        runs[2], frames, game.GetBoard().GetCreepCount(), game.GetBoard().GetTowerList().size());
    return 0;
}
