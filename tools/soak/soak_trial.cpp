// tavix_soak_trial: plays the soak's plan on LAST STAND without screens, thousands of times
// faster than the soak, and prints how far each game gets; for trying changes to the plan.
//   tavix_soak_trial [--games N] [--seed N] [--minutes N] [--verbose]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoakStrategy.h"
#include "board/Board.h"
#include "board/BoardMap.h"
#include "board/CreepEntrance.h"
#include "board/PathFinderPath.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "levels/Levels.h"
#include "persistence/PlayerGameData.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "support/LevelTestKit.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace {

using tavix::soak::SoakDecision;
using tavix::soak::SoakStrategy;

// The fixed time step of a game. At 60 frames to the second a game minute is 3600 frames, the
// number that frame counts are multiplied and divided by below.
constexpr float FRAME = 1.0f / 60;
// The soak looks at POWER every half second.
constexpr int DECIDE_FRAMES = 30;

// How far one game got, read from its state after the last frame. `wave` is the index of the next
// creep wave, and `levels` adds up the levels of the towers still standing.
struct Outcome {
    int wave = 0;
    double minutes = 0;
    int towers = 0;
    int levels = 0;
};

// Plays one game by alternating strategy and simulation: every DECIDE_FRAMES frames the strategy
// may take one step, then the game advances by one frame. Ends at game over or after `maxMinutes`
// of game time, whichever comes first.
Outcome PlayOne(uint64_t seed, double maxMinutes, bool verbose) {
    // Seeded before the game is made, so that anything drawn from the shared generator during
    // setup also follows from this seed.
    tavix::Random::Shared().Seed(seed);
    tavix::test::HeadlessGame game(tavix::Levels::LAST_STAND_LEVEL_NAME);
    SoakStrategy strategy;
    const auto& plan = SoakStrategy::Plan();
    // Refused footprints are tried again after a game minute, as in the soak.
    std::vector<int> refusedUntil(plan.size(), -1);
    // For example, 240 minutes give 864000 frames.
    const int maxFrames = static_cast<int>(maxMinutes * 3600);
    int lastWave = -1;
    while (!game.GetPlayer()->gameOver && game.GetFrames() < maxFrames) {
        // Frame 0 counts too, so the first purchase can come before any time has passed.
        if (game.GetFrames() % DECIDE_FRAMES == 0) {
            const int now = game.GetFrames();
            // An entry is skipped while its frame in `refusedUntil` lies ahead. The initial -1
            // never does, so the whole plan is open at the start. An entry refused at frame 600 is
            // held until 4200 and may be tried again on that very frame.
            const SoakDecision d = strategy.Decide(*game.GetLevel(), game.GetPlayer()->power,
                                                   [&](size_t i) { return refusedUntil[i] > now; });
            if (d.action == SoakDecision::Action::BUY) {
                const auto& p = plan[d.planIndex];
                if (!game.Buy({tavix::Towers::NAMES()[static_cast<size_t>(p.kind)], p.x, p.y}))
                    refusedUntil[d.planIndex] = now + 3600;
            } else if (d.action == SoakDecision::Action::UPGRADE) {
                game.UpgradeTower(d.tower);
            }
        }
        // Taken before the step, because the loss is the difference across this one frame.
        const int livesBefore = game.GetPlayer()->lives;
        game.Step(FRAME);
        if (verbose && game.GetPlayer()->lives < livesBefore) {
            std::printf("  %6.1f min  lost %d lives, %d towers\n", game.GetFrames() / 3600.0,
                        livesBefore - game.GetPlayer()->lives,
                        static_cast<int>(game.GetBoard().GetTowerList().size()));
        }
        const int wave = game.GetLevel()->GetLevelProgressTracker()->GetNextCreepWaveIndex();
        // `lastWave` starts at -1, so index 0 already counts as a change and gets its line.
        if (verbose && wave != lastWave) {
            lastWave = wave;
            int levels = 0;
            for (const auto& t : game.GetBoard().GetTowerList())
                levels += t->GetLevel();
            std::printf(
                "  %6.1f min  wave %3d  lives %2d  power %5d  towers %2zu  levels %3d  "
                "creeps %3d\n",
                game.GetFrames() / 3600.0, wave, game.GetPlayer()->lives, game.GetPlayer()->power,
                game.GetBoard().GetTowerList().size(), levels, game.GetBoard().GetCreepCount());
        }
    }
    if (verbose) {
        // The board at the end: towers (#), the routes (numbers of the entrance), free tiles.
        const tavix::Board& board = game.GetBoard();
        // Indexed by row first, as rows[y][x], so that each string prints as one line of the
        // board.
        std::vector<std::string> rows(20, std::string(20, '.'));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (board.GetMap().isBlocked(x, y)) rows[y][x] = '#';
        int e = 0;
        for (const auto& entrance : board.GetCreepEntranceList()) {
            // Counted before the check for a path, so an entrance without a route still uses up
            // its number and the digits keep matching the order of the list. Where routes share a
            // tile, the later entrance's digit replaces the earlier one.
            ++e;
            const auto& path = entrance->GetPath();
            if (!path) continue;
            std::printf("  route %d: %d steps\n", e, path->getLength());
            for (int i = 0; i < path->getLength(); ++i)
                rows[path->getY(i)][path->getX(i)] = static_cast<char>('0' + e);
        }
        for (const auto& row : rows)
            std::printf("  %s\n", row.c_str());
    }
    Outcome o;
    o.wave = game.GetLevel()->GetLevelProgressTracker()->GetNextCreepWaveIndex();
    o.minutes = game.GetFrames() / 3600.0;
    o.towers = static_cast<int>(game.GetBoard().GetTowerList().size());
    for (const auto& t : game.GetBoard().GetTowerList())
        o.levels += t->GetLevel();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 3;
    uint64_t seed = 1;
    double minutes = 240;
    bool verbose = false;
    // An option that takes a value matches only when another argument follows. A trailing
    // "--games" therefore falls through to the usage text and status 2, like an unknown option.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (i + 1 < argc && arg == "--games") {
            games = std::atoi(argv[++i]);
        } else if (i + 1 < argc && arg == "--seed") {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (i + 1 < argc && arg == "--minutes") {
            minutes = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: tavix_soak_trial [--games N] [--seed N] [--minutes N] "
                         "[--verbose]\n");
            return 2;
        }
    }
    tavix::LogCapture quiet;
    tavix::test::LoadLevelTestAtlas();
    for (int g = 0; g < games; ++g) {
        // Each game has its own seed, counted up from the first: --seed 5 --games 3 plays 5, 6 and
        // 7. To look closer at the second, run --seed 6 --games 1 --verbose.
        const Outcome o = PlayOne(seed + static_cast<uint64_t>(g), minutes, verbose);
        std::printf("seed %" PRIu64 ": wave %d after %.1f game minutes, %d towers, %d levels\n",
                    seed + static_cast<uint64_t>(g), o.wave, o.minutes, o.towers, o.levels);
        // Shows each result as soon as its game ends, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    return 0;
}
