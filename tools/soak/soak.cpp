// tavix_soak: plays LAST STAND headless for hours of game time at 1/60 s frames on the baked
// assets, through the game's own screens (towers bought and upgraded by touch, saves through the
// pause menu, loads through the main menu, game over and REPLAY), and watches resident memory.
//
// One line per report period of game time; a summary at the end. Exit status 0 when the game
// played without a fault it could see and memory stayed flat, 1 otherwise, 2 for a bad option.
//
// Memory is flat when the resident size at the end exceeds the resident size at the baseline
// mark (10 game minutes, or a third of a shorter run) by no more than the allowance:
// --allowance-mb (default 8 MiB) plus 2 % of the baseline. By the mark every pool, cache and
// table of the game has reached its working size; what grows after it grows with play time.
// Under AddressSanitizer the same allowance holds for the heap in use instead (see below), and
// LeakSanitizer reports at exit whatever was lost.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ProcessMemory.h"
#include "SoakPlayer.h"
#include "levels/Levels.h"
#include "persistence/Preferences.h"
#include "platform/storage/Settings.h"
#include "support/GameHarness.h"

namespace {

using tavix::soak::ProcessMemory;
using tavix::soak::SoakPlayer;

constexpr int64_t FRAMES_PER_MINUTE = 60 * 60;
// Log lines echoed while running; all are counted.
constexpr size_t ECHOED_LOG_LINES = 40;

struct Options {
    double minutes = 180;
    double reportMinutes = 10;
    double allowanceMb = 8;
    double allowancePercent = 2;
    uint64_t seed = 1;
    float saveEverySeconds = 60;
    int loadEverySaves = 10;
};

void PrintUsage() {
    std::printf(
        "usage: tavix_soak [options]\n"
        "  --minutes N          game minutes to play (default 180)\n"
        "  --report-minutes N   game minutes between report lines (default 10)\n"
        "  --allowance-mb N     growth of resident memory allowed after the baseline mark, in\n"
        "                       MiB, on top of 2%% of the baseline (default 8)\n"
        "  --seed N             random seed (default 1)\n"
        "  --save-seconds N     game seconds between saves through the pause menu (default 60)\n"
        "  --load-every N       load every N-th save back through the main menu (default 10;\n"
        "                       0: never)\n");
}

std::optional<double> Number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0)) return std::nullopt;
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintUsage();
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tavix_soak: %s needs a value (see --help)\n", arg.c_str());
            return std::nullopt;
        }
        const std::optional<double> value = Number(argv[++i]);
        if (!value) {
            std::fprintf(stderr, "tavix_soak: %s needs a number, not \"%s\"\n", arg.c_str(),
                         argv[i]);
            return std::nullopt;
        }
        if (arg == "--minutes" && *value > 0) {
            options.minutes = *value;
        } else if (arg == "--report-minutes" && *value > 0) {
            options.reportMinutes = *value;
        } else if (arg == "--allowance-mb") {
            options.allowanceMb = *value;
        } else if (arg == "--seed") {
            options.seed = static_cast<uint64_t>(*value);
        } else if (arg == "--save-seconds" && *value > 0) {
            options.saveEverySeconds = static_cast<float>(*value);
        } else if (arg == "--load-every") {
            options.loadEverySaves = static_cast<int>(*value);
        } else {
            std::fprintf(stderr, "tavix_soak: unknown option or bad value: %s %s\n", arg.c_str(),
                         argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

double Mib(int64_t kb) {
    return static_cast<double>(kb) / 1024.0;
}

std::string Clock(int64_t frames) {
    const int64_t seconds = frames / 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buffer;
}

// A settings file of its own, so that every save really goes to disk.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavix-soak-XXXXXX");
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) return 2;
    const Options options = *parsed;
    const int64_t totalFrames = static_cast<int64_t>(options.minutes * FRAMES_PER_MINUTE + 0.5);
    const int64_t reportFrames =
        std::max<int64_t>(1, static_cast<int64_t>(options.reportMinutes * FRAMES_PER_MINUTE));
    const int64_t baselineFrame = std::min<int64_t>(10 * FRAMES_PER_MINUTE, totalFrames / 3);

    if (!tavix::test::GameHarness::HaveBakedAssets()) {
        std::fprintf(stderr, "tavix_soak: no baked assets in this build\n");
        return 1;
    }
    ScratchDirectory scratch;
    if (scratch.path.empty()) {
        std::fprintf(stderr, "tavix_soak: cannot make a directory for the settings\n");
        return 1;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    int exitStatus = 0;
    {
        tavix::test::GameHarnessOptions harnessOptions;
        harnessOptions.seed = options.seed;
        harnessOptions.settingsFile = scratch.path / "settings.json";
        // As an earlier session would leave it: LAST STAND chosen on the level select screen.
        harnessOptions.settings = {
            {tavix::Preferences::SELECTED_LEVEL_NAME_KEY,
             tavix::Settings::Value(std::string(tavix::Levels::LAST_STAND_LEVEL_NAME))}};
        tavix::test::GameHarness game(harnessOptions);
        if (!game.Start()) {
            std::fprintf(stderr, "tavix_soak: the game did not start\n");
            return 1;
        }

        tavix::soak::SoakPlayerSettings playerSettings;
        playerSettings.saveEverySeconds = options.saveEverySeconds;
        playerSettings.loadEverySaves = options.loadEverySaves;
        SoakPlayer player(game, playerSettings);

        ProcessMemory::Reading baseline;
        size_t echoedLog = 0;
        auto echoLog = [&] {
            const auto& lines = game.LogLines();
            for (; echoedLog < lines.size() && echoedLog < ECHOED_LOG_LINES; ++echoedLog)
                std::fprintf(stderr, "log: %s\n", lines[echoedLog].c_str());
        };
        auto report = [&](const char* tag) {
            const ProcessMemory::Reading memory = ProcessMemory::Read();
            std::printf("%-8s %s  frames %" PRId64
                        "  wave %d  creeps %d  towers %d  games %d  "
                        "rss %.1f MiB  peak %.1f MiB  heap %.1f MiB\n",
                        tag, Clock(player.Frames()).c_str(), player.Frames(), player.CurrentWave(),
                        player.CreepCount(), player.TowerCount(), player.GamesStarted(),
                        Mib(memory.residentKb), Mib(memory.peakKb), Mib(memory.heapInUseKb));
            std::fflush(stdout);
        };
        player.onFrame = [&] {
            const int64_t frame = player.Frames();
            if (frame == baselineFrame) {
                baseline = ProcessMemory::Read();
                std::printf("baseline %s  rss %.1f MiB  peak %.1f MiB\n", Clock(frame).c_str(),
                            Mib(baseline.residentKb), Mib(baseline.peakKb));
            }
            if (frame % reportFrames == 0) {
                report("soak");
                echoLog();
            }
        };

        std::printf("tavix_soak: LAST STAND for %s of game time (%" PRId64 " frames), seed %" PRIu64
                    ", settings in %s\n",
                    Clock(totalFrames).c_str(), totalFrames, options.seed, scratch.path.c_str());
        player.PlayUntil(totalFrames);
        echoLog();
        report("end");

        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const ProcessMemory::Reading end = ProcessMemory::Read();
        std::printf("summary: %.1f game minutes in %.1f s wall time (%.0f frames/s)\n",
                    static_cast<double>(player.Frames()) / FRAMES_PER_MINUTE, wallSeconds,
                    static_cast<double>(player.Frames()) / std::max(wallSeconds, 1e-9));
        std::printf("summary: games started %d, finished %d, highest wave %d\n",
                    player.GamesStarted(), static_cast<int>(player.FinishedGames().size()),
                    player.HighestWave());
        for (size_t i = 0; i < player.FinishedGames().size(); ++i) {
            const auto& g = player.FinishedGames()[i];
            std::printf("summary:   game %zu: %s at wave %d, score %d, %.1f game minutes\n", i + 1,
                        g.won ? "won" : "lost", g.waves, g.score, g.seconds / 60);
        }
        std::printf(
            "summary: towers bought %d, upgrades %d, refused placements %d, saves %d, loads %d\n",
            player.Purchases(), player.Upgrades(), player.RefusedPlacements(), player.Saves(),
            player.Loads());
        std::printf("summary: log lines %zu\n", game.LogLines().size());

        if (player.Failed()) {
            std::printf("FAIL: %s\n", player.Failure().c_str());
            exitStatus = 1;
        }
        if (player.Frames() < baselineFrame) {
            std::printf("summary: the run ended before the baseline mark; no memory verdict\n");
        } else if (!baseline.Valid() || !end.Valid()) {
            std::printf("FAIL: resident memory could not be read from /proc/self/status\n");
            exitStatus = 1;
        } else {
            // Under AddressSanitizer the resident size keeps growing while the quarantine of
            // freed blocks fills; the heap in use, which the sanitizer's allocator counts
            // without the quarantine, is held to the allowance instead.
            const bool heapVerdict = ProcessMemory::UnderAddressSanitizer();
            const char* what = heapVerdict ? "heap in use" : "resident memory";
            const int64_t from = heapVerdict ? baseline.heapInUseKb : baseline.residentKb;
            const int64_t to = heapVerdict ? end.heapInUseKb : end.residentKb;
            const double growth = Mib(to - from);
            const double allowed = options.allowanceMb + Mib(from) * options.allowancePercent / 100;
            std::printf(
                "summary: rss at %s %.1f MiB (peak %.1f), at the end %.1f MiB (peak %.1f)\n",
                Clock(baselineFrame).c_str(), Mib(baseline.residentKb), Mib(baseline.peakKb),
                Mib(end.residentKb), Mib(end.peakKb));
            std::printf("summary: heap in use at %s %.1f MiB, at the end %.1f MiB\n",
                        Clock(baselineFrame).c_str(), Mib(baseline.heapInUseKb),
                        Mib(end.heapInUseKb));
            std::printf("summary: %s grew by %+.1f MiB after the mark, allowed %.1f MiB\n", what,
                        growth, allowed);
            if (growth > allowed) {
                std::printf("FAIL: %s grew by %.1f MiB after the baseline mark\n", what, growth);
                exitStatus = 1;
            }
        }
        if (exitStatus == 0) std::printf("PASS\n");
    }
    return exitStatus;
}
