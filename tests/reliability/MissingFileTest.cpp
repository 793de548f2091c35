// Files missing from the game's assets or unwritable storage: a missing sound is silent, a
// missing document leaves its dialog's frame, a save that cannot be written says so, and a
// missing atlas ends the program at once with a message naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScreenTable.h"
#include "dialogs/TavixDialog.h"
#include "persistence/Preferences.h"
#include "screens/LevelSelectScreen.h"
#include "support/GameHarness.h"
#include "support/TestPaths.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

namespace fs = std::filesystem;

class MissingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping leaves SetUp here, with dir empty and game null. TearDown still runs then, and
        // removing an empty path removes nothing.
        if (!GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("tavix-missing-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The game goes before the table and the folder, so that nothing of it is alive when they
        // are taken away.
        game.reset();
        // The table is shared by the whole process: a dialog factory that one test put in would
        // otherwise reach the next.
        ScreenTable::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A failed ASSERT leaves only the helper it stands in and needs a void return type. The seed
    // the caller gave is overwritten.
    void StartGame(GameHarnessOptions options = {}) {
        options.seed = 5;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->Start());
        game->RunFrames(2);
    }
    TavixBehaviour& Behaviour() { return game->Behaviour(); }
    size_t LinesMentioning(const std::string& fragment) {
        const auto& lines = game->LogLines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }
    void TapText(const std::string& text) {
        FLabel* label = game->FindLabel(text);
        ASSERT_NE(label, nullptr) << text;
        game->TapNode(*label);
        game->RunSeconds(0.5f);
    }
    std::string ToastText() {
        const auto& label = Behaviour().GetToastLabel();
        return label ? label->GetText() : "";
    }
    // Needs the level select screen to be current: on another screen the cast gives null and the
    // helper stops. It ends with the game under way.
    void PlayEasy() {
        Preferences::SetSelectedLevelName("EASY");
        auto* screen = dynamic_cast<LevelSelectScreen*>(Behaviour().GetCurrentScreen().get());
        ASSERT_NE(screen, nullptr);
        game->TapNode(*screen->GetPlayButton()->GetBackgroundSprite());
        game->RunSeconds(1);
        ASSERT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    }

    fs::path dir;
    // Null until StartGame; the helpers above that reach the game follow it unchecked.
    std::unique_ptr<GameHarness> game;
};

TEST_F(MissingFileTest, AMissingDocumentLeavesTheDialogsFrameWithOneLine) {
    // A dialog with a document name that leads nowhere stands in for the real credits, so the
    // assets need no change.
    ScreenTable::SetDialogFactory(DialogId::CREDITS, [] {
        return std::make_shared<TavixDialog>("CREDITS", "dialogs/no_such_document");
    });
    StartGame();
    FSprite* gears = game->FindSprite("button_icon_menu");
    ASSERT_NE(gears, nullptr);
    game->TapNode(*gears);
    game->RunSeconds(0.5f);
    ASSERT_EQ(Behaviour().GetCurrentDialogId(), DialogId::MAIN_MENU);
    // Taken once the menu is open, so that the one extra line expected below comes from opening
    // CREDITS.
    const size_t before = game->LogLines().size();
    TapText("CREDITS");
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::CREDITS);
    auto dialog = std::dynamic_pointer_cast<TavixDialog>(Behaviour().GetCurrentDialog());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsOnStage());
    EXPECT_TRUE(game->IsTextVisible("CREDITS"));
    ASSERT_EQ(game->LogLines().size(), before + 1);
    EXPECT_NE(game->LogLines().back().find("dialogs/no_such_document"), std::string::npos);
    // The dialog closes as any other, and the game goes on.
    Behaviour().ShowDialog(DialogId::NONE);
    game->RunSeconds(1);
    EXPECT_FALSE(Behaviour().IsDialogOpen());
    PlayEasy();
}

TEST_F(MissingFileTest, ASaveThatCannotBeWrittenSaysSaveFailedAndTheGameGoesOn) {
    // The data "directory" is a regular file: no one, root included, can write beneath it.
    const fs::path blocker = dir / "data";
    std::ofstream(blocker) << "not a directory";
    GameHarnessOptions options;
    options.settingsFile = blocker / "settings.json";
    StartGame(options);
    PlayEasy();
    Behaviour().ShowDialog(DialogId::PAUSE_MENU);
    game->RunSeconds(0.5f);
    // Starting and playing may have logged lines of their own; only those that come after this
    // count.
    const size_t before = game->LogLines().size();
    TapText("SAVE GAME");
    EXPECT_EQ(ToastText(), "SAVE FAILED!");
    EXPECT_GT(game->LogLines().size(), before);
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::PAUSE_MENU);
    EXPECT_TRUE(fs::is_regular_file(blocker));
    // Resume, and the game plays on.
    TapText("RESUME");
    EXPECT_FALSE(Behaviour().IsDialogOpen());
    // Held to show that the same level is still current 3 seconds later, not a fresh one begun in
    // its place.
    const auto level = Behaviour().currentLevel;
    game->RunSeconds(3);
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    EXPECT_EQ(Behaviour().currentLevel, level);
}

#ifdef TAVIX_PROGRAM
// Runs the built program; its exit status and everything it wrote.
struct ProgramRun {
    // Stays -1 when the pipe cannot be opened or the shell does not exit by itself, which matches
    // none of the statuses 0, 1 and 2 the tests expect.
    int status = -1;
    bool signalled = false;
    std::string output;
};

// The arguments go to a shell as they are, so callers put single quotes round their paths, which
// must hold none themselves. Error output and standard output end up in the same text.
ProgramRun RunProgram(const std::string& arguments) {
    ProgramRun run;
    const std::string command = std::string("'") + TAVIX_PROGRAM + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    size_t n;
    // Reads to the end before closing, so the program can write all it has and is not held up by a
    // full pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.signalled = WIFSIGNALED(raw);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

size_t Count(const std::string& text, const std::string& fragment) {
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

class ProgramTest : public MissingFileTest {
  protected:
    // A copy of the baked assets without the named files.
    fs::path AssetsWithout(std::initializer_list<const char*> missing) {
        // The copy has one fixed place, and each call wipes the one before. That brings back a
        // file an earlier case removed or damaged.
        const fs::path copy = dir / "assets";
        fs::remove_all(copy);
        fs::copy(BakedAssetsDir(), copy, fs::copy_options::recursive);
        // Removing a file that is not there gives false, so an asset that has moved fails the test
        // instead of leaving the copy whole unnoticed.
        for (const char* file : missing)
            EXPECT_TRUE(fs::remove(copy / file)) << file;
        return copy;
    }
};

TEST_F(ProgramTest, AMissingAtlasEndsTheProgramAtStartWithAMessageNamingIt) {
    for (const char* file : {"Atlases/1_main.json", "Atlases/1_main.png", "Atlases/2_bg.json",
                             "Atlases/visitor2.fnt"}) {
        SCOPED_TRACE(file);
        const fs::path assets = AssetsWithout({file});
        ProgramRun run = RunProgram("--headless --frames 30 --assets '" + assets.string() +
                                    "' --data-dir '" + (dir / "data").string() + "'");
        EXPECT_FALSE(run.signalled) << run.output;
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(fs::path(file).filename().string()), std::string::npos)
            << run.output;
    }
}

// The page size an atlas in the copy gives.
void SetAtlasSize(const fs::path& file, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    nlohmann::json atlas = nlohmann::json::parse(in);
    in.close();
    atlas["meta"]["size"] = {{"w", width}, {"h", height}};
    std::ofstream(file, std::ios::binary | std::ios::trunc) << atlas.dump(1, '\t');
}

// The PNG's header chunk declaring another size, its checksum made to match.
void DeclarePngSize(const fs::path& file, uint32_t width, uint32_t height) {
    std::fstream png(file, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char chunk[17];  // "IHDR" and its 13 bytes
    // A PNG begins with 8 signature bytes and the chunk's 4 length bytes, so its type name starts
    // at 12. The length stays 13 and needs no change.
    png.seekg(12);
    png.read(reinterpret_cast<char*>(chunk), sizeof chunk);
    for (int i = 0; i < 4; ++i) {
        // PNG numbers have the highest byte first: 1984 is 0x7c0 and becomes 00 00 07 c0. Width
        // fills bytes 4 to 7 of the chunk, height 8 to 11, and the last five are left alone.
        chunk[4 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        chunk[8 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    // The CRC-32 that PNG uses, one bit at a time over type and data but not the length. The mask
    // made from the lowest bit is all ones or zero, so the polynomial is applied only when that
    // bit is 1.
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : chunk) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    unsigned char crcBytes[4];
    for (int i = 0; i < 4; ++i)
        crcBytes[i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    // A seek is required when a stream turns from reading to writing. The 17 bytes end at offset
    // 29, where the old checksum lies, so the second write replaces it.
    png.seekp(12);
    png.write(reinterpret_cast<const char*>(chunk), sizeof chunk);
    png.write(reinterpret_cast<const char*>(crcBytes), sizeof crcBytes);
}

TEST_F(ProgramTest, APageOfAnotherSizeThanItsAtlasOrTooLargeEndsTheProgramNamingIt) {
    // The background page is 1984 x 2044.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* message;
    };
    // The first two cases make atlas and picture disagree, each from its own side. In the third
    // they agree on 20000, so it is the limit of 8192 that has to refuse the page.
    const Case cases[] = {
        {"the atlas says another size",
         [](const fs::path& a) { SetAtlasSize(a / "Atlases/2_bg.json", 2048, 2048); },
         "its atlas says 2048x2048"},
        {"the picture is another size",
         [](const fs::path& a) { DeclarePngSize(a / "Atlases/2_bg.png", 1984, 2040); },
         "is 1984x2040, its atlas says"},
        {"both say a page far too large",
         [](const fs::path& a) {
             SetAtlasSize(a / "Atlases/2_bg.json", 20000, 20000);
             DeclarePngSize(a / "Atlases/2_bg.png", 20000, 20000);
         },
         "at most 8192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path assets = AssetsWithout({});
        c.damage(assets);
        ProgramRun run = RunProgram("--headless --frames 30 --assets '" + assets.string() +
                                    "' --data-dir '" + (dir / "data").string() + "'");
        EXPECT_FALSE(run.signalled) << run.output;
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("2_bg.png"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ProgramTest, AScriptThatIsNoFileIsRefusedForWhatItIs) {
    fs::create_directories(dir / "a-directory");
    struct Case {
        fs::path script;
        const char* message;
    };
    // /dev/null exists and can be opened and read, so a check for opening alone would take it as
    // an empty script.
    const Case cases[] = {{dir / "a-directory", "is not a regular file"},
                          {"/dev/null", "is not a regular file"},
                          {dir / "missing.txt", "does not exist"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.string());
        ProgramRun run = RunProgram("--headless --frames 1 --script '" + c.script.string() + "'");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.script.string() + " " + c.message), std::string::npos)
            << run.output;
    }
}

TEST_F(ProgramTest, AMissingSoundIsSilentWithOneLineAndTheGameGoesOn) {
    // The first wave of EASY with two towers: they fire, creeps die, and their pop is missing.
    const fs::path script = dir / "script.txt";
    // Each line has its time in seconds first. The two runs of press, move and release drag the
    // towers into place, and quit at 33.5 ends the run, which is given no frame limit.
    std::ofstream(script) << "0.5 tap -128 140\n"
                             "1.0 tap 120 -264\n"
                             "1.5 press -198 -264\n1.7 move -100 0\n1.9 move -40 20\n"
                             "2.1 release -40 20\n"
                             "2.5 press -198 -264\n2.7 move -100 0\n2.9 move 30 -60\n"
                             "3.1 release 30 -60\n"
                             "3.5 tap 0 276\n"
                             "33.5 quit\n";
    const fs::path assets = AssetsWithout({"sounds/short_pop_sound.wav"});
    ProgramRun run = RunProgram("--headless --fixed-dt 0.02 --seed 7 --assets '" + assets.string() +
                                "' --data-dir '" + (dir / "data").string() + "' --script '" +
                                script.string() + "'");
    EXPECT_FALSE(run.signalled) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    // Exactly one mention: no word of the missing file fails the test, and so does a complaint for
    // every pop.
    EXPECT_EQ(Count(run.output, "short_pop_sound"), 1u) << run.output;
    // The game got as far as the script took it: EASY was chosen and stored.
    std::ifstream stored(dir / "data" / "settings.json");
    // The extra brackets round the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("EASY"), std::string::npos) << text;
}
#endif

}  // namespace
}  // namespace tavix::test
