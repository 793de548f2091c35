#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "platform/util/DateTime.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

namespace tavix {
namespace {

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/tavix-test-XXXXXX";
        _path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Settings, ValuesSurviveAFlushAndComeBackWithTheirTypes) {
    TempDir dir;
    auto file = dir.Path() / "sub" / "settings.json";
    {
        Settings s(file);
        EXPECT_EQ(s.GetInt("missing", 7), 7);
        s.SetInt("i", -3);
        s.SetFloat("f", 0.1f);
        s.SetString("s", "a \"quoted\"\nline");
        EXPECT_TRUE(s.Flush());
        EXPECT_FALSE(s.HasPendingChanges());
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    Settings again(file);
    EXPECT_EQ(again.GetInt("i"), -3);
    EXPECT_EQ(again.GetFloat("f"), 0.1f);  // exactly the same 32-bit value
    EXPECT_EQ(again.GetString("s"), "a \"quoted\"\nline");
    EXPECT_EQ(again.GetFloat("i"), -3.0f);  // an int reads as a float
    LogCapture log;
    EXPECT_EQ(again.GetInt("s", 5), 5);  // wrong type: the default, with a line
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Settings, PendingChangesAreWrittenBehindAndAtDestruction) {
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    Settings s(file);
    s.SetInt("a", 1);
    s.Update(1.0);
    EXPECT_FALSE(std::filesystem::exists(file));
    s.Update(1.0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(s.HasPendingChanges());
    {
        Settings other(dir.Path() / "other.json");
        other.SetString("k", "v");
    }
    EXPECT_EQ(Settings(dir.Path() / "other.json").GetString("k"), "v");
}

TEST(Settings, UnreadableFileIsKeptAsideAndDefaultsStart) {
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    for (const char* text : {"{\"a\": 1", "[1, 2]", "{\"a\": [1]}", "{\"a\": 99999999999}", ""}) {
        std::ofstream(file) << text;
        LogCapture log;
        Settings s(file);
        EXPECT_FALSE(s.HasKey("a")) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(ReadAll(file.string() + ".corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(Settings, FailedWriteIsReportedAndStaysPending) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    TempDir dir;
    auto ro = dir.Path() / "ro";
    std::filesystem::create_directories(ro);
    std::filesystem::permissions(
        ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Settings s(ro / "settings.json");
    s.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(s.Flush());
    EXPECT_TRUE(s.HasPendingChanges());
    EXPECT_EQ(log.Lines().size(), 1u);
    std::filesystem::permissions(ro, std::filesystem::perms::owner_all);
}

TEST(Settings, WriteFailureIsReportedEvenForRoot) {
    TempDir dir;
    std::ofstream(dir.Path() / "plain") << "a file, not a directory";
    Settings s(dir.Path() / "plain" / "settings.json");
    s.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(s.Flush());
    EXPECT_TRUE(s.HasPendingChanges());
    EXPECT_EQ(log.Lines().size(), 1u);
    s.Update(5);  // write-behind tries again later without losing the change
    EXPECT_TRUE(s.HasPendingChanges());
    EXPECT_EQ(s.GetInt("a"), 1);
}

// A browser copies the file to lasting storage after each write: the handler hears every write
// that reached the file, the write-behind's included, and no failed one.
TEST(Settings, TheWrittenHandlerHearsEveryWriteThatReachedTheFile) {
    TempDir dir;
    const auto blocker = dir.Path() / "plain";
    std::ofstream(blocker) << "a file, not a directory";
    int written = 0;
    Settings failing(blocker / "settings.json");
    failing.SetWrittenHandler([&] { ++written; });
    failing.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(failing.Flush());
    EXPECT_EQ(written, 0);

    Settings s(dir.Path() / "settings.json");
    s.SetWrittenHandler([&] { ++written; });
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(written, 1);
    s.SetInt("a", 2);
    s.Update(Settings::WRITE_BEHIND_SECONDS);
    EXPECT_EQ(written, 2);
    EXPECT_NE(ReadAll(dir.Path() / "settings.json").find('2'), std::string::npos);
}

TEST(Settings, AWriteThatKeepsFailingIsLoggedOnceUntilOneSucceeds) {
    TempDir dir;
    const auto blocker = dir.Path() / "plain";
    std::ofstream(blocker) << "a file, not a directory";
    Settings s(blocker / "settings.json");
    s.SetInt("a", 1);
    LogCapture log;
    for (int i = 0; i < 10; ++i)
        s.Update(Settings::WRITE_BEHIND_SECONDS);
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(log.Lines().size(), 1u) << "ten tries of the same failure";

    std::filesystem::remove(blocker);
    s.Update(Settings::WRITE_BEHIND_SECONDS);
    EXPECT_FALSE(s.HasPendingChanges());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("again"), std::string::npos) << log.Lines()[1];
    EXPECT_EQ(Settings(blocker / "settings.json").GetInt("a"), 1);

    // A later failure is news again.
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "in the way once more";
    s.SetInt("a", 2);
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(Resources, PathsOutsideTheRootAreRefused) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "dialogs");
    std::ofstream(dir.Path() / "dialogs" / "options.txt") << "<p>hi</p>";
    Resources r(dir.Path());
    EXPECT_EQ(r.ReadText("dialogs/options"), "<p>hi</p>");
    for (const char* bad :
         {"/etc/passwd", "../secret", "dialogs/../../x", "", "a/..", "..\\x/.."}) {
        LogCapture log;
        EXPECT_FALSE(r.ReadText(bad).has_value()) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << bad;
    }
    LogCapture log;
    EXPECT_FALSE(r.ReadText("dialogs/missing").has_value());
    EXPECT_FALSE(r.AudioFile("sounds/zap1").has_value());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
    Random a(42), b(42);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        sawMin |= v == 3;
        sawMax |= v == 6;
        float f = a.Range(-1.0f, 2.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 2.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(DateTime, TicksCountFromTheFirstOfJanuaryOfYearOne) {
    EXPECT_EQ(DateTime::ToTicks(1, 1, 1), 0);
    EXPECT_EQ(DateTime::ToTicks(2000, 1, 1), 630822816000000000LL);
    EXPECT_EQ(DateTime::ToTicks(2000, 3, 1) - DateTime::ToTicks(2000, 2, 28),
              2 * 86400 * DateTime::TICKS_PER_SECOND);  // 2000 was a leap year
    int64_t now = DateTime::NowTicks();
    EXPECT_GT(now, DateTime::ToTicks(2024, 1, 1));
}

}  // namespace
}  // namespace tavix
