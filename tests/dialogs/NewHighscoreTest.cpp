/*
 * Follows a finished game into the high score table: a score is placed in the player data, the
 * dialog opens, the arrows step the letters and the submit button records the entry. FinishGame
 * comes before OpenEntry because the dialog shows the total of that data and records it for the
 * current level. Results are read back through Preferences and, in one test, from the high scores
 * screen. Submitted initials become the starting letters of the next entry, and the two derived
 * fixtures store such letters before the game is set up.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/NewHighscoreInitialsPagelet.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "support/DialogFixture.h"

namespace tavix::test {
namespace {

class NewHighscoreTest : public DialogTest {
  protected:
    // A finished game of the level: score 20000 plus bonuses 3000 and 500, in 600 seconds.
    void FinishGame(const std::string& levelName) {
        // Sets the level being played and leaves the selected level in the preferences alone, so a
        // test can make the two differ.
        Behaviour().currentLevel = Levels::GetLevelByName(levelName);
        auto& data = *Behaviour().playerGameData;
        data.score = 20000;
        data.timeBonus = 3000;
        data.powerBonus = 500;
        data.totalGameTime = 600;
    }
    std::shared_ptr<NewHighscoreInitialsPagelet> OpenEntry() {
        auto dialog = Open(DialogId::NEW_HIGHSCORE);
        return dialog ? Pagelet<NewHighscoreInitialsPagelet>(*dialog, "initials") : nullptr;
    }
    // Joins the atlas element names of the three letter sprites, which are lower case: the
    // initials ACY read as "acy". A sprite without an element adds "?", so a missing picture fails
    // the comparison instead of dereferencing null.
    static std::string Shown(const NewHighscoreInitialsPagelet& p) {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            const FAtlasElement* e = p.GetInitialSprite(i)->GetElement();
            s += e ? e->name : "?";
        }
        return s;
    }
};

TEST_F(NewHighscoreTest, TheTotalIsShownRankedAndRecordedOnceInThePlayedLevelsTable) {
    Preferences::SetSelectedLevelName("EASY");  // the level played differs from the one selected
    FinishGame("HARD");
    auto entry = OpenEntry();
    ASSERT_TRUE(entry);
    // 20000 + 3000 + 500 = 23500. The 600 seconds are recorded with the entry but add nothing to
    // the total.
    EXPECT_EQ(entry->GetScore(), 23500);
    EXPECT_EQ(entry->GetRank(), 1);  // above the empty table's 10000
    EXPECT_TRUE(game->IsTextVisible("YOUR SCORE: 23500"));
    EXPECT_TRUE(game->IsTextVisible("HIGHSCORE TABLE RANK: 1"));

    // A second tap during the fold must not enter the game twice.
    TapButton(*entry->GetSubmitButton());
    TapButton(*entry->GetSubmitButton());
    EXPECT_TRUE(ToastShows("HIGHSCORE SAVED!"));
    EXPECT_FALSE(Behaviour().IsDialogOpen());

    const HiscoreTable hard = Preferences::GetHiscoreTable("HARD");
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(hard.GetScoreList().size(), 10u);
    EXPECT_EQ(hard.GetScoreList()[0].GetScore(), 23500);
    EXPECT_EQ(hard.GetScoreList()[0].GetName(), "AAA");
    EXPECT_FLOAT_EQ(hard.GetScoreList()[0].GetTime(), 600);
    // Only has to be set; the test does not pin down the moment.
    EXPECT_GT(hard.GetScoreList()[0].GetDateTime(), 0);
    EXPECT_EQ(hard.GetScoreList()[1].GetScore(), 10000);  // only one new entry
    // The selected level's table still starts with 10000, so the entry went by the level played.
    EXPECT_EQ(Preferences::GetHiscoreTable("EASY").GetScoreList()[0].GetScore(), 10000);
}

TEST_F(NewHighscoreTest, ArrowsStepTheLettersAndWrapAtAAndZ) {
    FinishGame("NORMAL");
    auto entry = OpenEntry();
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->GetInitialChars(), "AAA");
    TapButton(*entry->GetUpButton(0));  // up on A wraps to Z
    EXPECT_EQ(entry->GetInitialChars(), "ZAA");
    TapButton(*entry->GetDownButton(0));  // down on Z wraps to A
    EXPECT_EQ(entry->GetInitialChars(), "AAA");
    // Down moves forward and up moves backward through the alphabet: column 1 goes A, B, C and
    // column 2 goes A, Z, Y, while column 0 stays on A, which gives ACY.
    TapButton(*entry->GetDownButton(1));
    TapButton(*entry->GetDownButton(1));
    TapButton(*entry->GetUpButton(2));
    TapButton(*entry->GetUpButton(2));
    EXPECT_EQ(entry->GetInitialChars(), "ACY");
    EXPECT_EQ(Shown(*entry), "acy");

    TapButton(*entry->GetSubmitButton());
    // Submitting writes the initials in two places: the preference that starts the next entry, and
    // the name in the level's table.
    EXPECT_EQ(Preferences::GetPreviousInitials(), "ACY");
    EXPECT_EQ(Preferences::GetHiscoreTable("NORMAL").GetScoreList()[0].GetName(), "ACY");

    // The next entry starts from the initials entered last.
    game->RunSeconds(0.4f);
    entry = OpenEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetInitialChars(), "ACY");
    EXPECT_EQ(Shown(*entry), "acy");
}

TEST_F(NewHighscoreTest, TheSubmittedEntryAppearsOnTheHighscoresScreen) {
    FinishGame("NORMAL");
    // Selected and played level agree here, so the screen shows the table that received the entry
    // whichever of the two it follows.
    Preferences::SetSelectedLevelName("NORMAL");
    auto entry = OpenEntry();
    ASSERT_TRUE(entry);
    // One step down turns AAA into BAA, which keeps the name apart from an entry submitted with
    // its letters untouched.
    TapButton(*entry->GetDownButton(0));
    TapButton(*entry->GetSubmitButton());
    game->RunSeconds(0.4f);
    Behaviour().ShowScreen(ScreenId::HIGHSCORES);
    game->RunSeconds(1.5f);
    EXPECT_TRUE(game->IsTextVisible("BAA"));
    // The score may share a label with other text, so it is searched for as part of each visible
    // text.
    bool found = false;
    for (const std::string& text : game->VisibleTexts())
        found = found || text.find("23500") != std::string::npos;
    EXPECT_TRUE(found);
}

// The step functions are static and need no dialog. '0' lies before 'A' and '~' after 'Z', so a
// step from either leaves the range of letters and lands where a normal wrap would: on Z going up,
// on A going down.
TEST(NewHighscoreLetters, StepsWrapAndStrayCharactersComeBackIntoRange) {
    EXPECT_EQ(NewHighscoreInitialsPagelet::StepUp('A'), 'Z');
    EXPECT_EQ(NewHighscoreInitialsPagelet::StepUp('B'), 'A');
    EXPECT_EQ(NewHighscoreInitialsPagelet::StepUp('0'), 'Z');
    EXPECT_EQ(NewHighscoreInitialsPagelet::StepDown('Z'), 'A');
    EXPECT_EQ(NewHighscoreInitialsPagelet::StepDown('Y'), 'Z');
    EXPECT_EQ(NewHighscoreInitialsPagelet::StepDown('~'), 'A');
}

// Puts two letters into the settings before the base SetUp runs, so that they are already stored
// when the game starts.
class StoredInitialsTest : public NewHighscoreTest {
  protected:
    void SetUp() override {
        options.settings[Preferences::PREVIOUS_INITIALS_KEY] = std::string("ab");
        NewHighscoreTest::SetUp();
    }
};

TEST_F(StoredInitialsTest, InitialsOfTwoLettersLeaveTheColumnsAtA) {
    FinishGame("NORMAL");
    auto entry = OpenEntry();
    ASSERT_TRUE(entry);
    // Initials of the wrong length are dropped as a whole: "ab" gives AAA, not ABA.
    EXPECT_EQ(entry->GetInitialChars(), "AAA");
}

// The same seeding with the right length but a digit in the middle, to reach the check of the
// single characters.
class StoredOddInitialsTest : public NewHighscoreTest {
  protected:
    void SetUp() override {
        options.settings[Preferences::PREVIOUS_INITIALS_KEY] = std::string("q7z");
        NewHighscoreTest::SetUp();
    }
};

TEST_F(StoredOddInitialsTest, StoredInitialsAreUpperCaseAndOnlyLetters) {
    FinishGame("NORMAL");
    auto entry = OpenEntry();
    ASSERT_TRUE(entry);
    // Each column is cleaned by itself: q becomes Q, 7 is no letter and becomes A, and z becomes
    // Z.
    EXPECT_EQ(entry->GetInitialChars(), "QAZ");
    EXPECT_EQ(Shown(*entry), "qaz");
}

}  // namespace
}  // namespace tavix::test
