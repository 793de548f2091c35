// Every file the game loads comes through one reader: a FIFO, a device or a directory where an
// asset should be is refused at once, and no file is read past its kind's cap.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FAtlasPageRules.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/Resources.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

class FileReadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavix-read-XXXXXX";
        dir = mkdtemp(pattern);
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
        fs::create_directories(dir / "a-directory");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Puts a link to the hostile target where the loader looks.
    void Plant(const fs::path& where, const fs::path& target) {
        fs::create_directories(where.parent_path());
        fs::remove(where);
        fs::create_symlink(target, where);
    }

    fs::path dir;
};

// Runs the load in a child that the alarm ends after a few seconds, so a load that hangs or
// reads without end fails the test instead of stopping the run: 0 when it refused the file
// with exactly one log line.
int ExitOfALoad(const std::function<bool()>& load) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(5);
        int lines = 0;
        Log::SetSink([&lines](const std::string&) { ++lines; });
        const bool loaded = load();
        _exit(loaded ? 3 : lines == 1 ? 0 : 4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(FileReadTest, OnlyARegularFileWithinItsCapIsRead) {
    std::ofstream(dir / "plain") << "12345";
    fs::create_symlink(dir / "plain", dir / "link");
    struct Case {
        fs::path file;
        size_t cap;
        FileReadStatus status;
    };
    const Case cases[] = {
        {dir / "plain", 5, FileReadStatus::Read},
        {dir / "link", 5, FileReadStatus::Read},
        {dir / "plain", 4, FileReadStatus::TooLarge},
        {dir / "missing", 5, FileReadStatus::Missing},
        {dir / "plain" / "under-a-file", 5, FileReadStatus::Missing},
        {dir / "fifo", 5, FileReadStatus::NotRegular},
        {"/dev/zero", 5, FileReadStatus::NotRegular},
        {dir / "a-directory", 5, FileReadStatus::NotRegular},
    };
    for (const Case& c : cases) {
        const FileReadResult read = ReadWholeFile(c.file, c.cap);
        EXPECT_EQ(read.status, c.status) << c.file;
        EXPECT_EQ(read.bytes, c.status == FileReadStatus::Read ? "12345" : "") << c.file;
        EXPECT_EQ(read.problem.empty(), c.status == FileReadStatus::Read) << c.file;
    }
    // A file that does not know its size is held to the cap while it is read.
    EXPECT_EQ(ReadWholeFile("/proc/self/status", 10).status, FileReadStatus::TooLarge);
}

TEST_F(FileReadTest, EveryLoaderRefusesWhatIsNoFileOfItsKind) {
    const fs::path assets = dir / "assets";
    Resources resources(assets);
    // Larger than any document, atlas or page may be, without writing it all out.
    const fs::path huge = dir / "huge";
    std::ofstream(huge) << "x";
    fs::resize_file(huge, Resources::MAX_SOUND_BYTES + MAX_PAGE_FILE_BYTES);
    struct Loader {
        const char* what;
        fs::path file;
        std::function<bool()> load;
    };
    FAtlasPage page;
    page.imageFile = assets / "Atlases" / "page.png";
    page.width = page.height = 64;
    const Loader loaders[] = {
        {"a document", assets / "dialogs" / "options.txt",
         [&] { return resources.ReadText("dialogs/options").has_value(); }},
        {"an atlas", assets / "Atlases" / "1_main.json",
         [&] { return FAtlasManager::Shared().LoadAtlas(resources, "Atlases/1_main"); }},
        {"a font", assets / "Fonts" / "font.fnt",
         [&] { return FAtlasManager::Shared().LoadFont(resources, "f", "f", "Fonts/font"); }},
        {"a page", page.imageFile,
         [&] {
             std::string message;
             const bool read = !ReadPageFile(page, message).empty();
             if (!message.empty()) Log::Write(message);
             return read;
         }},
        {"a sound", assets / "sounds" / "zap1.wav",
         [&] {
             return Resources::ReadFileOf(assets / "sounds" / "zap1.wav",
                                          Resources::MAX_SOUND_BYTES, "sound")
                 .has_value();
         }},
    };
    for (const Loader& loader : loaders) {
        for (const fs::path& target :
             {dir / "fifo", fs::path("/dev/zero"), dir / "a-directory", huge}) {
            SCOPED_TRACE(std::string(loader.what) + " as " + target.string());
            Plant(loader.file, target);
            EXPECT_EQ(ExitOfALoad(loader.load), 0);
        }
    }
}

TEST(LogLines, ALongLineIsCutWithoutSplittingACharacter) {
    LogCapture log;
    std::string line =
        std::string(Log::MAX_LINE_BYTES - 1, 'a') + "\xc3\xa9" + std::string(10 << 20, 'b');
    Log::Write(line);
    Log::Write("short");
    ASSERT_EQ(log.Lines().size(), 2u);
    const std::string& cut = log.Lines()[0];
    EXPECT_LT(cut.size(), Log::MAX_LINE_BYTES + 40);
    EXPECT_EQ(cut.substr(0, Log::MAX_LINE_BYTES - 1), line.substr(0, Log::MAX_LINE_BYTES - 1));
    EXPECT_EQ(cut[Log::MAX_LINE_BYTES - 1], '.');  // the "é" went whole
    EXPECT_NE(cut.find(std::to_string(line.size()) + " bytes"), std::string::npos);
    EXPECT_EQ(log.Lines()[1], "short");
}

}  // namespace
}  // namespace tavix
