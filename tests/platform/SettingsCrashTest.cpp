#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/storage/Settings.h"

namespace tavix {
namespace {

// A child process rewrites the settings (a large saved-game-like text plus its length and a
// generation number) as fast as it can; the parent kills it with SIGKILL at random moments.
// After every kill the file must read back as one complete generation, old or new.
[[noreturn]] void WriteForever(const std::filesystem::path& file) {
    Settings settings(file);
    for (int generation = settings.GetInt("generation", 0) + 1;; ++generation) {
        std::string payload(20000 + (generation % 7) * 3000,
                            static_cast<char>('a' + generation % 26));
        settings.SetString("s.0", payload);
        settings.SetInt("sgPresent.0", 1);
        settings.SetInt("length", static_cast<int>(payload.size()));
        settings.SetInt("generation", generation);
        settings.Flush();
    }
}

TEST(SettingsCrashSafety, KilledWriterLeavesACompleteOldOrNewFile) {
    char pattern[] = "/tmp/tavix-crash-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    auto file = dir / "settings.json";
    std::mt19937 rng(12345);
    int lastGeneration = 0;
    int kills = 300;
    for (int i = 0; i < kills; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) WriteForever(file);
        usleep(std::uniform_int_distribution<int>(200, 4000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!std::filesystem::exists(file)) {
            ASSERT_EQ(lastGeneration, 0) << "the file vanished after generation " << lastGeneration;
            continue;
        }
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto values = Settings::Parse(text);
        ASSERT_TRUE(values.has_value()) << "kill " << i << " left an unreadable file";
        auto& v = *values;
        int generation = std::get<int>(v.at("generation"));
        const std::string& payload = std::get<std::string>(v.at("s.0"));
        EXPECT_EQ(static_cast<int>(payload.size()), std::get<int>(v.at("length")));
        EXPECT_EQ(payload.find_first_not_of(payload[0]), std::string::npos);
        EXPECT_EQ(payload[0], static_cast<char>('a' + generation % 26));
        EXPECT_GE(generation, lastGeneration);  // never an older file than one already seen
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavix
