// Damaged settings files, as a crash, a full disk or a hand edit leave them: the game starts
// and stays playable, says once what it dropped, and keeps every value it could read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenId.h"
#include "app/ScreenTable.h"
#include "browser/CheckboxPagelet.h"
#include "dialogs/TavixDialog.h"
#include "persistence/HiscoreTable.h"
#include "persistence/Preferences.h"
#include "platform/storage/Settings.h"
#include "screens/LevelSelectScreen.h"
#include "support/GameHarness.h"
#include "support/TestPaths.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

namespace fs = std::filesystem;

// Score and name have to meet in the same entry; the entry's other values are not compared.
bool HasScore(const HiscoreTable& table, int32_t score, const std::string& name) {
    for (const auto& entry : table.GetScoreList())
        if (entry.GetScore() == score && entry.GetName() == name) return true;
    return false;
}

// An empty table need not be a table without rows, so it is compared with the one
// GetEmptyHiscoreTable gives. The sizes come first, as the loop then indexes both; names are left
// out of the comparison.
bool IsEmptyTable(const HiscoreTable& table) {
    const auto empty = HiscoreTable::GetEmptyHiscoreTable();
    if (table.GetScoreList().size() != empty.GetScoreList().size()) return false;
    for (size_t i = 0; i < empty.GetScoreList().size(); ++i) {
        if (table.GetScoreList()[i].GetScore() != empty.GetScoreList()[i].GetScore()) return false;
    }
    return true;
}

// Written in binary and closed on return, so the game finds exactly these bytes, zero bytes
// included.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

class StoredDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("tavix-stored-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override {
        game.reset();
        ScreenTable::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The game started on the settings file, as the program starts it.
    void StartGame() {
        // The old game has to be gone before the new one opens the same file; the assignment below
        // alone would build the new one first.
        game.reset();
        GameHarnessOptions options;
        options.settingsFile = file;
        options.seed = 3;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->Start());
        game->RunFrames(2);
    }
    TavixBehaviour& Behaviour() { return game->Behaviour(); }
    // Reads the disk, not the game's memory. Text that does not parse fails the test and gives an
    // empty map, so a key may be missing afterwards.
    std::map<std::string, Settings::Value> StoredValues() {
        auto parsed = Settings::Parse(ReadFile(file));
        EXPECT_TRUE(parsed) << ReadFile(file);
        return parsed ? *parsed : std::map<std::string, Settings::Value>{};
    }
    // Counts lines, not occurrences, from the given index on: a caller notes the log's size, does
    // something and counts what that added. An index past the end is cut back to it, since an
    // iterator may not go beyond.
    size_t LinesMentioning(const std::string& fragment, size_t from = 0) {
        const auto& lines = game->LogLines();
        return static_cast<size_t>(std::count_if(
            lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(),
            [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }
    void TapText(const std::string& text) {
        FLabel* label = game->FindLabel(text);
        ASSERT_NE(label, nullptr) << text;
        game->TapNode(*label);
        game->RunSeconds(0.5f);
    }
    // The menu button of the title bar opens the main menu.
    void OpenMainMenu() {
        FSprite* gears = game->FindSprite("button_icon_menu");
        ASSERT_NE(gears, nullptr);
        game->TapNode(*gears);
        game->RunSeconds(0.5f);
        ASSERT_EQ(Behaviour().GetCurrentDialogId(), DialogId::MAIN_MENU);
    }
    std::string ToastText() {
        const auto& label = Behaviour().GetToastLabel();
        return label ? label->GetText() : "";
    }
    // Where damaged files were set aside.
    std::vector<fs::path> CorruptCopies() {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
                copies.push_back(entry.path());
        return copies;
    }
    // Opens the options from the level select screen and taps the mute box.
    void TapMuteInTheOptions() {
        // Goes by way of real taps, and each step is checked before the next relies on it: the
        // screen, the dialog, the entry, the box and the box being on stage.
        auto* screen = dynamic_cast<LevelSelectScreen*>(Behaviour().GetCurrentScreen().get());
        ASSERT_NE(screen, nullptr);
        game->TapNode(*screen->GetOptionsButton()->GetBackgroundSprite());
        game->RunSeconds(0.5f);
        ASSERT_EQ(Behaviour().GetCurrentDialogId(), DialogId::OPTIONS);
        auto dialog = std::dynamic_pointer_cast<TavixDialog>(Behaviour().GetCurrentDialog());
        ASSERT_TRUE(dialog);
        PageletRegistryEntry* entry =
            dialog->GetContentBrowser()->GetPageletRegistry().GetEntry("muteSound");
        ASSERT_NE(entry, nullptr);
        auto box = std::dynamic_pointer_cast<CheckboxPagelet>(entry->pagelet);
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->IsOnStage());
        game->TapNode(*box->GetButton()->GetBackgroundSprite());
        game->RunFrames(2);
    }

    fs::path dir;
    fs::path file;
    std::unique_ptr<GameHarness> game;
};

TEST_F(StoredDataTest, ACorruptOrTruncatedFileStartsFromDefaultsIsKeptAsideAndOptionsStillWork) {
    // Holds a volume of 0.25, away from the default, so a value saved from the readable part would
    // show.
    const std::string good =
        "{\n\t\"muteSound\": 0,\n\t\"volume\": 0.25,\n\t\"selectedLevelName\": "
        "\"EASY\"\n}";
    struct Case {
        const char* name;
        std::string text;
    };
    // The first cut keeps 33 of 66 characters and ends in "volume": 0.2, which looks like a value
    // but must not be taken for one. The junk starts with a zero byte, so its length of 6 is
    // given; without it the string would be empty. The last two are good JSON of the wrong kind.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the last brace", good.substr(0, good.size() - 1)},
        {"empty", ""},
        {"binary junk", std::string("\x00\xff\xfe{\x01\"", 6)},
        {"not an object", "[1, 2, 3]"},
        {"a string, not an object", "\"volume\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies from the case before go first, or the count of exactly one below would not hold.
        for (const auto& copy : CorruptCopies())
            fs::remove(copy);
        WriteFile(file, c.text);
        StartGame();
        EXPECT_EQ(LinesMentioning("unreadable"), 1u);
        EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
        // Defaults, and the damaged file as it was for whoever wants to look at it.
        EXPECT_FALSE(Preferences::IsMuteSound());
        EXPECT_FLOAT_EQ(Preferences::GetVolume(), Preferences::DEFAULT_VOLUME);
        EXPECT_EQ(Preferences::GetSelectedLevelName(), Preferences::DEFAULT_LEVEL_NAME);
        ASSERT_EQ(CorruptCopies().size(), 1u);
        EXPECT_EQ(ReadFile(CorruptCopies()[0]), c.text);

        // The options work and are written to a good file at once.
        TapMuteInTheOptions();
        EXPECT_TRUE(Preferences::IsMuteSound());
        ASSERT_TRUE(fs::exists(file));
        auto stored = StoredValues();
        ASSERT_TRUE(stored.count(Preferences::MUTE_SOUND_KEY));
        EXPECT_EQ(std::get<int>(stored[Preferences::MUTE_SOUND_KEY]), Preferences::BOOLEAN_TRUE);
        // Storing the options neither makes a second copy nor touches the first.
        ASSERT_EQ(CorruptCopies().size(), 1u);
        EXPECT_EQ(ReadFile(CorruptCopies()[0]), c.text);

        // And the next start reads them back without complaint.
        StartGame();
        EXPECT_TRUE(Preferences::IsMuteSound());
        EXPECT_EQ(LinesMentioning("unreadable"), 0u);
    }
}

TEST_F(StoredDataTest, AValueOfTheWrongTypeFallsBackToItsDefaultAloneWithOneLine) {
    HiscoreTable normal = HiscoreTable::GetEmptyHiscoreTable();
    normal.AddScore(987321, "ZED", 65.0f, 1000);
    // Six values have the wrong type, such as text for the volume or 17 for a saved game; NORMAL's
    // table, the mute option and the level name are good and have to come through.
    std::map<std::string, Settings::Value> values = {
        {Preferences::VOLUME_KEY, std::string("loud")},
        {"sgPresent.0", std::string("yes")},
        {"s.0", 17},
        {std::string("EASY") + Preferences::HISCORE_TABLE_KEY_SUFFIX, 5},
        {std::string("NORMAL") + Preferences::HISCORE_TABLE_KEY_SUFFIX, normal.ToString()},
        {Preferences::MUTE_SOUND_KEY, Preferences::BOOLEAN_TRUE},
        {Preferences::SELECTED_LEVEL_NAME_KEY, std::string("EASY")},
        {Preferences::PREVIOUS_INITIALS_KEY, 12},
        {Preferences::CURSOR_OFFSET_KEY, std::string("no")},
    };
    // Values no setting can hold, each under its own key, cost that key alone.
    std::string text = Settings::Serialize(values);
    // Put in as text right behind the opening brace, because the map's value type cannot hold
    // them. 99999999999 is above the int limit of 2147483647, 1e999 above the largest double, and
    // a list is no setting. The comma at the end joins them to the first real key.
    text.insert(1, "\n\t\"tooWide\": 99999999999,\n\t\"tooLarge\": 1e999,\n\t\"nested\": [1],");
    WriteFile(file, text);
    StartGame();
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
    // All of it is well-formed JSON, so the file as a whole is neither called unreadable nor set
    // aside.
    EXPECT_EQ(LinesMentioning("unreadable"), 0u);
    EXPECT_TRUE(CorruptCopies().empty());
    for (const char* key : {"\"tooWide\"", "\"tooLarge\"", "\"nested\""})
        EXPECT_EQ(LinesMentioning(key), 1u) << key;

    // The volume is read at start-up: full volume, one line.
    EXPECT_FLOAT_EQ(Preferences::GetVolume(), Preferences::DEFAULT_VOLUME);
    EXPECT_EQ(LinesMentioning("volume"), 1u);
    // Each other wrong value gives its default, with a line when it is read.
    size_t before = game->LogLines().size();
    // The log's size is noted anew before such a read, so that a line counts for that read alone.
    EXPECT_FALSE(Preferences::IsSaveGamePresent(0));
    EXPECT_EQ(LinesMentioning("sgPresent.0", before), 1u);
    before = game->LogLines().size();
    EXPECT_TRUE(IsEmptyTable(Preferences::GetHiscoreTable("EASY")));
    EXPECT_EQ(LinesMentioning("EASY.hiscoreTable", before), 1u);
    EXPECT_EQ(Preferences::GetPreviousInitials(), Preferences::DEFAULT_INITIALS);
    before = game->LogLines().size();
    EXPECT_TRUE(Preferences::IsCursorOffset());  // its default
    EXPECT_EQ(LinesMentioning(Preferences::CURSOR_OFFSET_KEY, before), 1u);

    // The good values are all there.
    EXPECT_TRUE(Preferences::IsMuteSound());
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "EASY");
    EXPECT_TRUE(HasScore(Preferences::GetHiscoreTable("NORMAL"), 987321, "ZED"));

    // The main menu offers no saved game, and loading it anyway changes nothing.
    OpenMainMenu();
    TapText("LOAD SAVED GAME");
    // The flag for slot 0 holds text and counts as no save, so the tap leaves screen and menu as
    // they are.
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
    EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::MAIN_MENU);

    // The game plays on from here.
    Behaviour().ShowDialog(DialogId::NONE);
    game->RunSeconds(0.5f);
    auto* screen = dynamic_cast<LevelSelectScreen*>(Behaviour().GetCurrentScreen().get());
    ASSERT_NE(screen, nullptr);
    game->TapNode(*screen->GetPlayButton()->GetBackgroundSprite());
    game->RunSeconds(1);
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
    game->RunSeconds(3);

    // Nothing good was dropped from the file on the way.
    game.reset();
    // Read only after the game is gone, so that whatever it writes on its way out is in the file.
    auto stored = StoredValues();
    EXPECT_EQ(std::get<std::string>(stored[Preferences::SELECTED_LEVEL_NAME_KEY]), "EASY");
    EXPECT_EQ(std::get<std::string>(stored["NORMAL.hiscoreTable"]), normal.ToString());
    EXPECT_EQ(std::get<int>(stored[Preferences::MUTE_SOUND_KEY]), Preferences::BOOLEAN_TRUE);
}

// A game saved from the pause menu, with a highscore and an option beside it in the file.
class DamagedSaveTest : public StoredDataTest {
  protected:
    // Plays and saves once through the pause menu, so the cases start from a text the game itself
    // wrote. It leaves no game running: saved then holds the whole file and saveText the save in
    // slot 0.
    void SaveAGame() {
        StartGame();
        HiscoreTable table = HiscoreTable::GetEmptyHiscoreTable();
        table.AddScore(987654, "BOB", 30.0f, 1000);
        // Set beside the save so that a failed load can be shown to leave them alone.
        Preferences::SetHiscoreTable("EASY", table);
        Preferences::SetMuteSound(true);
        Preferences::SetSelectedLevelName("EASY");
        auto* screen = dynamic_cast<LevelSelectScreen*>(Behaviour().GetCurrentScreen().get());
        ASSERT_NE(screen, nullptr);
        game->TapNode(*screen->GetPlayButton()->GetBackgroundSprite());
        game->RunSeconds(1);
        ASSERT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
        Behaviour().ShowDialog(DialogId::PAUSE_MENU);
        game->RunSeconds(0.5f);
        TapText("SAVE GAME");
        ASSERT_EQ(ToastText(), "GAME SAVED!");
        game.reset();
        saved = StoredValues();
        ASSERT_TRUE(saved.count("s.0"));
        saveText = std::get<std::string>(saved["s.0"]);
        // More than 100 characters means that even the quarter cut keeps at least 25, so the cut
        // cases are not just the empty one again.
        ASSERT_GT(saveText.size(), 100u);
    }
    std::map<std::string, Settings::Value> saved;
    std::string saveText;
};

TEST_F(DamagedSaveTest, LoadingADamagedSavedGameSaysLoadFailedAndChangesNothing) {
    SaveAGame();
    struct Case {
        const char* name;
        std::string text;
    };
    std::string swapped = saveText;
    // Same length, but no double quote is left, so the damage lies in the marks and not in a cut.
    std::replace(swapped.begin(), swapped.end(), '"', '\'');
    const Case cases[] = {
        {"cut to a quarter", saveText.substr(0, saveText.size() / 4)},
        {"cut in half", saveText.substr(0, saveText.size() / 2)},
        {"last byte lost", saveText.substr(0, saveText.size() - 1)},
        {"quotes mangled", swapped},
        {"empty", ""},
        {"another kind of text", "{\"volume\": 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = saved;
        // Only the save's text is changed. Its presence flag stays set, so the menu really tries
        // to load it instead of treating the slot as free.
        damaged["s.0"] = c.text;
        WriteFile(file, Settings::Serialize(damaged));
        StartGame();
        ASSERT_TRUE(Preferences::IsSaveGamePresent(0));
        // Kept to show that the very same screen is still current after the failed load, not just
        // one of the same kind.
        const auto screen = Behaviour().GetCurrentScreen();
        OpenMainMenu();
        // Noted with the menu already open, so the one new line is the failed load's.
        const size_t before = game->LogLines().size();
        TapText("LOAD SAVED GAME");
        EXPECT_EQ(ToastText(), "LOAD FAILED!");
        EXPECT_EQ(game->LogLines().size(), before + 1);
        EXPECT_EQ(Behaviour().GetCurrentDialogId(), DialogId::MAIN_MENU);
        EXPECT_EQ(Behaviour().GetCurrentScreen(), screen);
        EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
        // Gives anything a failed load might have left behind a second to show itself before the
        // last checks.
        game->RunSeconds(1);

        // The highscores and options beside it survive, in memory and on disk.
        EXPECT_TRUE(HasScore(Preferences::GetHiscoreTable("EASY"), 987654, "BOB"));
        EXPECT_TRUE(Preferences::IsMuteSound());
        game.reset();
        // The whole file equals what the test wrote: the load has changed no key, nor removed the
        // damaged save.
        EXPECT_EQ(StoredValues(), damaged);
    }
    // The good text still loads, so the cases above failed for their damage alone.
    WriteFile(file, Settings::Serialize(saved));
    StartGame();
    OpenMainMenu();
    TapText("LOAD SAVED GAME");
    EXPECT_EQ(ToastText(), "SAVE GAME LOADED!");
    EXPECT_EQ(Behaviour().GetCurrentScreenId(), ScreenId::GAME_IN_PROGRESS);
}

}  // namespace
}  // namespace tavix::test
