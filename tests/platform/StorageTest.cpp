#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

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

// The damaged copies beside a settings file, by name.
std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> copies;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
}

TEST(Settings, UnreadableFilesAreEachKeptAsideUnderTheirOwnNameAndDefaultsStart) {
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    // The old single name in the way, as a directory with something in it, costs nothing.
    std::filesystem::create_directories(dir.Path() / "settings.json.corrupt" / "x");
    const std::vector<std::string> texts = {"{\"a\": 1", "[1, 2]", "", "\"a\"", "{\"a\": 1} x"};
    for (const std::string& text : texts) {
        std::ofstream(file) << text;
        LogCapture log;
        Settings s(file);
        EXPECT_FALSE(s.HasKey("a")) << text;
        EXPECT_FALSE(s.IsMemoryOnly()) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_NE(log.Lines()[0].find("kept as"), std::string::npos) << log.Lines()[0];
        EXPECT_FALSE(std::filesystem::exists(file));
        // A write goes to a fresh file and leaves every copy alone.
        s.SetInt("b", 2);
        EXPECT_TRUE(s.Flush());
    }
    // All damaged texts are there, each once, in the order they came (within a second the names
    // carry a number).
    const auto copies = CorruptCopies(file);
    ASSERT_EQ(copies.size(), texts.size());
    std::vector<std::string> kept;
    for (const auto& copy : copies)
        kept.push_back(ReadAll(copy));
    std::sort(kept.begin(), kept.end());
    auto expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.json.corrupt" / "x"));
}

TEST(Settings, OneValueNoSettingHoldsCostsOnlyItsKey) {
    struct Case {
        const char* json;  // the value of "bad"
        const char* why;
    };
    const Case cases[] = {
        {"99999999999", "32 bits"},
        {"-2147483649", "32 bits"},
        {"18446744073709551615", "32 bits"},  // unsigned: must not wrap to -1
        {"1e999", "float"},
        {"-1e999", "float"},
        {"1e300", "float"},
        {"[1]", "nested"},
        {"{\"x\": 1}", "nested"},
        {"true", "boolean"},
        {"null", "null"},
    };
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string text = std::string("{\"volume\": 0.5, \"bad\": ") + c.json +
                                 ", \"big\": 2147483647, \"low\": -2147483648, "
                                 "\"s.0\": \"a saved game\", \"tiny\": 1e-999}";
        std::ofstream(file) << text;
        LogCapture log;
        Settings s(file);
        EXPECT_FALSE(s.HasKey("bad"));
        EXPECT_EQ(s.GetInt("bad", 7), 7);
        EXPECT_EQ(s.GetFloat("volume"), 0.5f);
        EXPECT_EQ(s.GetInt("big"), INT32_MAX);
        EXPECT_EQ(s.GetInt("low"), INT32_MIN);
        EXPECT_EQ(s.GetFloat("tiny", 3), 0.0f);
        EXPECT_EQ(s.GetString("s.0"), "a saved game");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("\"bad\""), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(ReadAll(file), text);  // nothing set aside, nothing written
        EXPECT_TRUE(CorruptCopies(file).empty());
    }
    // A value or key the parser would refuse costs only its key as well.
    struct Bad {
        const char* text;
        const char* why;
    };
    const Bad bad[] = {
        {"\"\xff\xfe"
         "AB\"",
         "not UTF-8"},
        {"\"\xc0\xaf\"", "not UTF-8"},      // an overlong form
        {"\"\xed\xa0\x80\"", "not UTF-8"},  // a surrogate written out
        {"\"\\ud800\"", "surrogate"},
        {"\"tab\there\"", "control character"},
        {"\"\\q\"", "escape"},
        {"NaN", "NaN or an infinity"},
        {"-Infinity", "NaN or an infinity"},
        {"Infinity", "NaN or an infinity"},
    };
    for (const Bad& b : bad) {
        const std::string text = std::string("{\"previousInitials\": ") + b.text +
                                 ", \"EASY.hiscoreTable\": \"99999,ZED,1,1\", \"n\": 5}";
        std::vector<std::string> refused;
        auto values = Settings::Parse(text, &refused);
        ASSERT_TRUE(values) << b.text;
        EXPECT_EQ(values->size(), 2u) << b.text;
        EXPECT_EQ(std::get<std::string>(values->at("EASY.hiscoreTable")), "99999,ZED,1,1");
        EXPECT_EQ(std::get<int>(values->at("n")), 5);
        ASSERT_EQ(refused.size(), 1u) << b.text;
        EXPECT_NE(refused[0].find("\"previousInitials\""), std::string::npos) << refused[0];
        EXPECT_NE(refused[0].find(b.why), std::string::npos) << refused[0];
    }
    {
        std::vector<std::string> refused;
        auto values = Settings::Parse("{\"\xff\": 1, \"\xfe\": 2, \"n\": 5}", &refused);
        ASSERT_TRUE(values);
        EXPECT_EQ(values->size(), 1u);
        EXPECT_EQ(refused.size(), 2u);
    }
    // Good text in strings stays as it was: UTF-8, escapes, pairs, words like NaN.
    auto good = Settings::Parse(
        "{\"a\": \"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae\", \"b\": \"\\ud83c\\udfae\\n\", \"c\": "
        "\"NaN\"}");
    ASSERT_TRUE(good);
    EXPECT_EQ(std::get<std::string>(good->at("a")), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae");
    EXPECT_EQ(std::get<std::string>(good->at("b")), "\xf0\x9f\x8e\xae\n");
    EXPECT_EQ(std::get<std::string>(good->at("c")), "NaN");
    // A number that only looks huge inside a string, or a key, is left as it is.
    auto parsed = Settings::Parse("{\"1e999\": \"1e999\", \"k\": \"\\\"1e999\"}");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::get<std::string>(parsed->at("1e999")), "1e999");
    EXPECT_EQ(std::get<std::string>(parsed->at("k")), "\"1e999");
    // What is not JSON stays refused whole, however its numbers look.
    for (const char* text : {"{\"a\": 01e999}", "{\"a\": 1e999e1}", "{\"a\": 1e999"})
        EXPECT_FALSE(Settings::Parse(text)) << text;
}

TEST(Settings, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Nothing, root included, renames a file of /proc; its text is no JSON object.
    const std::filesystem::path file = "/proc/self/status";
    const std::string before = ReadAll(file).substr(0, 5);
    ASSERT_FALSE(before.empty());
    LogCapture log;
    Settings s(file);
    EXPECT_TRUE(s.IsMemoryOnly());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot be moved aside"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("memory only"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find("kept as"), std::string::npos) << log.Lines()[0];
    // The run goes on with its settings in memory; no write is tried, and none is reported
    // as done.
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.Flush());
    s.Update(10);
    EXPECT_TRUE(s.HasPendingChanges());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadAll(file).substr(0, 5), before);
}

TEST(Settings, WritesNeverFollowALinkPlantedForTheTempFile) {
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    auto temp = dir.Path() / "settings.json.tmp";
    const auto outside = dir.Path() / "outside.txt";
    const auto nowhere = dir.Path() / "created-elsewhere";
    std::ofstream(outside) << "precious";
    for (const auto& target : {outside, nowhere}) {
        SCOPED_TRACE(target.string());
        std::filesystem::remove(temp);
        std::filesystem::create_symlink(target, temp);
        Settings s(file);
        s.SetInt("a", 1);
        EXPECT_TRUE(s.Flush());
        EXPECT_EQ(ReadAll(outside), "precious");
        EXPECT_FALSE(std::filesystem::exists(nowhere));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(Settings(file).GetInt("a"), 1);
        // The player's data is theirs alone.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

// Starts settings on the file in a child process that the alarm ends after a few seconds: a
// start that hangs or reads without end fails instead of stopping the test run.
int ExitOfAStartOn(const std::filesystem::path& file) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(5);
        Log::SetSink([](const std::string&) {});
        Settings s(file);
        _exit(s.Values().empty() ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Settings, OnlyARegularFileOfSaneSizeIsRead) {
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    auto fifo = dir.Path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir.Path() / "a-directory");
    for (const auto& target :
         {std::filesystem::path("/dev/zero"), fifo, dir.Path() / "a-directory"}) {
        SCOPED_TRACE(target.string());
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        EXPECT_EQ(ExitOfAStartOn(file), 0);
        // The link went aside, so the next write makes a real file.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
    }
    EXPECT_EQ(CorruptCopies(file).size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(fifo)));

    // A well-formed file over the cap is refused as damaged and kept; at the cap it is read.
    for (const long long size : {Settings::MAX_FILE_BYTES + 1, Settings::MAX_FILE_BYTES}) {
        SCOPED_TRACE(size);
        const std::string head = "{\"a\": 1}";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << head << std::string(static_cast<size_t>(size) - head.size(), ' ');
        }
        LogCapture log;
        Settings s(file);
        const bool over = size > Settings::MAX_FILE_BYTES;
        EXPECT_EQ(s.HasKey("a"), !over);
        EXPECT_EQ(std::filesystem::exists(file), !over);
        EXPECT_EQ(log.Lines().size(), over ? 1u : 0u);
    }
    EXPECT_EQ(CorruptCopies(file).size(), 4u);
    for (const auto& copy : CorruptCopies(file))
        std::filesystem::remove(copy);
}

TEST(Settings, NothingLeftWhereTheTempFileGoesStopsASave) {
    TempDir dir;
    auto file = dir.Path() / "settings.json";
    const auto temp = dir.Path() / "settings.json.tmp";
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "an empty directory" : "a directory with a file in it");
        std::filesystem::create_directories(empty ? temp : temp / "x");
        Settings s(file);
        s.SetInt("a", empty ? 1 : 2);
        LogCapture log;
        EXPECT_TRUE(s.Flush());
        EXPECT_FALSE(s.HasPendingChanges());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        EXPECT_EQ(Settings(file).GetInt("a"), empty ? 1 : 2);
        // What could go went; what could not is left, and no other temp file stays behind.
        EXPECT_EQ(std::filesystem::exists(temp / "x"), !empty);
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            entries += entry.path() != file && entry.path() != temp ? 1 : 0;
        EXPECT_EQ(entries, 0);
        std::filesystem::remove_all(temp);
    }
}

TEST(Settings, ASymlinkedFileIsWrittenWhereItLeadsAndStaysALink) {
    TempDir dir;
    const auto dotfiles = dir.Path() / "dotfiles";
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_directories(data);
    const auto real = dotfiles / "tavix-settings.json";
    std::ofstream(real) << "{\"EASY.hiscoreTable\": \"99999,ZED,1,1\"}";
    struct Case {
        const char* what;
        std::filesystem::path link;
    };
    for (const Case& c :
         {Case{"absolute", real}, Case{"relative", "../dotfiles/tavix-settings.json"}}) {
        SCOPED_TRACE(c.what);
        const auto file = data / "settings.json";
        std::filesystem::remove(file);
        std::filesystem::create_symlink(c.link, file);
        {
            Settings s(file);
            EXPECT_EQ(s.GetString("EASY.hiscoreTable"), "99999,ZED,1,1");
            s.SetInt("volume", 7);
            EXPECT_TRUE(s.Flush());
        }
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_EQ(Settings(real).GetInt("volume"), 7);
        EXPECT_EQ(Settings(real).GetString("EASY.hiscoreTable"), "99999,ZED,1,1");
        // The temp file was made beside the real one (a rename cannot cross file systems).
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dotfiles), {}), 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1);
    }
    // A link to nothing yet makes the file it names.
    const auto file = data / "settings.json";
    std::filesystem::remove(file);
    std::filesystem::create_symlink(dotfiles / "new.json", file);
    Settings s(file);
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Flush());
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(Settings(dotfiles / "new.json").GetInt("a"), 1);
}

// Whether settings on the file, started by the user "nobody" in a child process, kept
// everything as it was: 0 when memory only and nothing was moved or written.
int ExitOfAStartAsNobody(const std::filesystem::path& file) {
    pid_t pid = fork();
    if (pid == 0) {
        Log::SetSink([](const std::string&) {});
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        Settings s(file);
        s.SetInt("a", 1);
        _exit(s.IsMemoryOnly() && !s.Flush() ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Settings, AFileThatCannotBeOpenedIsLeftAloneAndNothingIsWritten) {
    TempDir dir;
    const auto file = dir.Path() / "settings.json";
    const std::string stored = "{\"EASY.hiscoreTable\": \"99999,ZED,1,1\"}";
    {
        // A loop of links: open() fails, as root too, with something other than "no such file".
        const auto other = dir.Path() / "other.json";
        std::filesystem::create_symlink(other, file);
        std::filesystem::create_symlink(file, other);
        LogCapture log;
        Settings s(file);
        EXPECT_TRUE(s.IsMemoryOnly());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("memory only"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("cannot be opened"), std::string::npos) << log.Lines()[0];
        s.SetInt("a", 1);
        EXPECT_FALSE(s.Flush());
        EXPECT_TRUE(s.HasPendingChanges());
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_TRUE(std::filesystem::is_symlink(other));
        EXPECT_TRUE(CorruptCopies(file).empty());
        std::filesystem::remove(file);
        std::filesystem::remove(other);
    }
    // No permission to read it, for a user without root's powers where the test can be one.
    std::ofstream(file) << stored;
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
        EXPECT_EQ(ExitOfAStartAsNobody(file), 0);
        EXPECT_TRUE(CorruptCopies(file).empty());
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(ReadAll(file), stored);
    } else {
        Settings s(file);
        EXPECT_TRUE(s.IsMemoryOnly());
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        EXPECT_TRUE(CorruptCopies(file).empty());
        EXPECT_EQ(ReadAll(file), stored);
    }
}

TEST(Settings, ReadOnlySettingsShowTheFileAndNeverWriteIt) {
    TempDir dir;
    const auto file = dir.Path() / "settings.json";
    const std::string stored = "{\"EASY.hiscoreTable\": \"95000,AAA,1,1\"}";
    std::ofstream(file) << stored;
    LogCapture log;
    Settings s(file, "another copy of the game is using " + dir.Path().string());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("another copy"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(s.IsMemoryOnly());
    EXPECT_EQ(s.GetString("EASY.hiscoreTable"), "95000,AAA,1,1");
    s.SetString("EASY.hiscoreTable", "100,OLD,1,1");
    EXPECT_FALSE(s.Flush());
    s.Update(10);
    EXPECT_EQ(ReadAll(file), stored);
    // A damaged file is not this copy's to move aside either.
    std::ofstream(file) << "{ damaged";
    {
        Settings damaged(file, "another copy");
        EXPECT_TRUE(damaged.Values().empty());
    }
    EXPECT_EQ(ReadAll(file), "{ damaged");
    EXPECT_TRUE(CorruptCopies(file).empty());
    // Settings without a data folder say so once, and no save passes for done.
    log.Clear();
    Settings none(std::filesystem::path(), "there is no data folder");
    EXPECT_EQ(log.Lines().size(), 1u);
    none.SetInt("a", 1);
    EXPECT_FALSE(none.Flush());
    EXPECT_EQ(none.GetInt("a"), 1);
    // A backend that learns of the other copy later stops writing from then on.
    std::ofstream(file) << stored;
    Settings late(file);
    late.KeepInMemoryOnly("another tab holds the game");
    late.SetInt("a", 1);
    EXPECT_FALSE(late.Flush());
    EXPECT_EQ(ReadAll(file), stored);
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
