// Highscore entries and tables: insertion above equals, the cut to ten, ranks, and the text
// forms in both directions.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/HiscoreTable.h"
#include "platform/util/DateTime.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// Returns the scores in table order, so that one comparison checks order, length and content
// together.
std::vector<int32_t> Scores(const HiscoreTable& table) {
    std::vector<int32_t> scores;
    for (const auto& e : table.GetScoreList())
        scores.push_back(e.GetScore());
    return scores;
}

// Empty here means ten placeholder entries, not a table without entries. Their time and date of -1
// have to survive the way through text and back like any other value.
TEST(HiscoreTableTest, TheEmptyTableAndItsText) {
    HiscoreTable table = HiscoreTable::GetEmptyHiscoreTable();
    EXPECT_EQ(Scores(table),
              (std::vector<int32_t>{10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}));
    std::string expected;
    for (int s = 10000; s >= 1000; s -= 1000) {
        // The separator goes between entries, so none stands before the first or after the last.
        if (!expected.empty()) expected += ";";
        expected += std::to_string(s) + ",AAA,-1,-1";
    }
    EXPECT_EQ(table.ToString(), expected);
    auto back = HiscoreTable::FromString(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToString(), expected);
    EXPECT_EQ(back->GetScoreList()[3].GetName(), "AAA");
    EXPECT_EQ(back->GetScoreList()[3].GetTime(), -1.0f);
    EXPECT_EQ(back->GetScoreList()[3].GetDateTime(), -1);
}

// Five scores lie above 5000, so the new entry takes index 5 and pushes the placeholder with the
// same score to index 6. That makes eleven; the cut removes the 1000, and 2000 becomes the lowest.
TEST(HiscoreTableTest, AnEqualScoreGoesAboveAndTheLowestDropsOut) {
    HiscoreTable table = HiscoreTable::GetEmptyHiscoreTable();
    table.AddScore(5000, "NEW", 12.5f, 7);
    ASSERT_EQ(table.GetScoreList().size(), 10u);
    EXPECT_EQ(table.GetScoreList()[5].GetName(), "NEW");
    EXPECT_EQ(table.GetScoreList()[6].GetName(), "AAA");
    EXPECT_EQ(table.GetScoreList()[6].GetScore(), 5000);
    EXPECT_EQ(table.GetLowestScore(), 2000);

    HiscoreTable unchanged = HiscoreTable::GetEmptyHiscoreTable();
    unchanged.AddScore(999, "LOW", 1, 1);
    EXPECT_EQ(unchanged.ToString(), HiscoreTable::GetEmptyHiscoreTable().ToString());
}

// The rank is 1 plus the number of strictly higher scores, as an equal score goes on top. For 5000
// five are higher, so rank 6; 10000 ties for the top and gets 1. A score below the lowest entry
// gets -1.
TEST(HiscoreTableTest, RankIsThePlaceTheScoreWouldTake) {
    HiscoreTable table = HiscoreTable::GetEmptyHiscoreTable();
    struct Case {
        int32_t score;
        int32_t rank;
    };
    for (Case c : {Case{10001, 1}, Case{10000, 1}, Case{9999, 2}, Case{5000, 6}, Case{1000, 10},
                   Case{999, -1}, Case{INT32_MIN, -1}}) {
        EXPECT_EQ(table.GetRank(c.score), c.rank) << c.score;
    }
    // -1 even while the table has room.
    HiscoreTable shortTable;
    // With one entry the table would still accept a 49, yet its rank is -1: the rank depends on
    // the entries present, not on the free places.
    shortTable.AddScore(50, "ABC", 1, 1);
    EXPECT_EQ(shortTable.GetRank(49), -1);
    EXPECT_EQ(shortTable.GetRank(50), 1);
}

// With no entries the lowest score is INT32_MIN, so that no score counts as too low. The rank is
// still -1, even for a score that AddScore() would take.
TEST(HiscoreTableTest, ATableWithoutEntriesLetsEveryScoreIn) {
    HiscoreTable table;
    EXPECT_EQ(table.GetLowestScore(), INT32_MIN);
    EXPECT_EQ(table.GetRank(0), -1);
    EXPECT_EQ(table.ToString(), "");
    table.SetMaxLength(2);
    // With room for two the table goes 5, then 7 5, then 7 6 as the 5 drops out, then 7 7 as the 6
    // does.
    for (int s : {5, 7, 6, 7})
        table.AddScore(s, "X", 0, 0);
    EXPECT_EQ(Scores(table), (std::vector<int32_t>{7, 7}));
    table.SetMaxLength(0);
    table.AddScore(1, "X", 0, 0);
    EXPECT_TRUE(table.GetScoreList().empty());
    // A negative length acts like 0: the added entry is not kept.
    table.SetMaxLength(-3);
    table.AddScore(1, "X", 0, 0);
    EXPECT_TRUE(table.GetScoreList().empty());
}

// The stored text runs upwards and has twelve entries, so reading cannot rely on its order or
// length. The 100 and the 200 drop out. The title is no part of the text form and comes back
// empty.
TEST(HiscoreTableTest, ReadingReSortsAndKeepsTen) {
    std::string text;
    for (int s = 1; s <= 12; ++s) {
        if (s > 1) text += ";";
        text += std::to_string(s * 100) + ",P" + std::to_string(s) + ",1.5,5";
    }
    auto table = HiscoreTable::FromString(text);
    ASSERT_TRUE(table);
    EXPECT_EQ(Scores(*table),
              (std::vector<int32_t>{1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300}));
    EXPECT_EQ(table->GetTitle(), "");
}

// The written order is TOP, NEW, OLD. Inserting entries one by one on reading, with equals placed
// on top, would put OLD above NEW and swap them at each read.
TEST(HiscoreTableTest, EqualScoresKeepTheirStoredOrderThroughReadAndWrite) {
    HiscoreTable table;
    table.AddScore(900, "OLD", 10, 1);
    table.AddScore(900, "NEW", 20, 2);  // a later equal score stands first
    table.AddScore(950, "TOP", 30, 3);
    const std::string text = table.ToString();
    std::string again = text;
    // The odd count matters: a swap at each read would cancel out after two rounds and show after
    // three.
    for (int round = 0; round < 3; ++round) {  // as often as a game stores the table
        auto read = HiscoreTable::FromString(again);
        ASSERT_TRUE(read);
        again = read->ToString();
    }
    EXPECT_EQ(again, text);
    auto read = HiscoreTable::FromString(text);
    EXPECT_EQ(read->GetScoreList()[1].GetName(), "NEW");
}

TEST(HiscoreScoreTest, TextFormOfAnEntry) {
    int64_t ticks = DateTime::ToTicks(2024, 5, 17, 20, 15, 0);
    HiscoreScore entry(4200, "ABC", 754.5f, ticks);
    EXPECT_EQ(entry.ToString(), "4200,ABC,754.5," + std::to_string(ticks));
    auto back = HiscoreScore::FromString(entry.ToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetScore(), 4200);
    EXPECT_EQ(back->GetName(), "ABC");
    EXPECT_EQ(back->GetTime(), 754.5f);
    EXPECT_EQ(back->GetDateTime(), ticks);

    // Times read back to within a hundredth of a second.
    for (float t : {0.0f, 0.01f, 59.999f, 3599.99f, 123456.78f, 1e7f}) {
        // The large times test the precision of the text. Near 123456.78 neighbouring floats are
        // about 0.008 apart, so being off by two of them would already fail.
        auto e = HiscoreScore::FromString(HiscoreScore(1, "A", t, 0).ToString());
        ASSERT_TRUE(e) << t;
        EXPECT_NEAR(e->GetTime(), t, 0.01) << t;
    }
}

// Missing parts at the end take defaults, an empty name becomes a blank, and parts after the
// fourth are ignored. 1e39 is a valid number but beyond the largest float, about 3.4e38, so the
// entry is kept with time -1.
TEST(HiscoreScoreTest, MissingPartsTakeTheirDefaults) {
    struct Case {
        const char* text;
        int32_t score;
        const char* name;
        float time;
        int64_t date;
    };
    const Case cases[] = {
        {"300", 300, " ", -1, -1},
        {"300,XY", 300, "XY", -1, -1},
        {"300,XY,2.25", 300, "XY", 2.25f, -1},
        {"-5,,0,0", -5, " ", 0, 0},
        {"7,A,1,2,extra", 7, "A", 1, 2},
        // Blanks around a number, and a time no float holds (kept, as not recorded).
        {" 5,A, 1 ,1 ", 5, "A", 1, 1},
        {"99999,ZED,1e39,1700000000", 99999, "ZED", -1, 1700000000},
    };
    for (const auto& c : cases) {
        auto e = HiscoreScore::FromString(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->GetScore(), c.score) << c.text;
        EXPECT_EQ(e->GetName(), c.name) << c.text;
        EXPECT_EQ(e->GetTime(), c.time) << c.text;
        EXPECT_EQ(e->GetDateTime(), c.date) << c.text;
    }
    HiscoreScore fresh;
    EXPECT_EQ(fresh.GetScore(), 0);
    EXPECT_EQ(fresh.GetTime(), -1.0f);
    // An entry made without arguments has date 0, whereas a date missing from the text reads as
    // -1.
    EXPECT_EQ(fresh.GetDateTime(), 0);
}

// A number must fill its whole part: trailing letters, a second dot or a blank between digits make
// the entry unreadable. 99999999999 exceeds the 32-bit limit of 2147483647. The words nan and inf
// are refused, unlike an oversized time written in digits.
TEST(HiscoreScoreTest, TextsWithNonNumbersAreUnreadable) {
    for (const char* text : {"", "abc", "12x,A,1,1", "1,A,fast,1", "1,A,1,today", "1,A,nan,1",
                             "1,A,inf,1", "99999999999,A,1,1", "5 5,A,1,1", "5,A,1.5.2,1"}) {
        EXPECT_FALSE(HiscoreScore::FromString(text)) << text;
    }
    LogCapture log;
    EXPECT_FALSE(HiscoreTable::FromString("oops,AAA,-1,-1"));
    EXPECT_FALSE(HiscoreTable::FromString(""));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Unreadable entries are skipped and the rest of the table is kept. Empty or blank parts, as left
// by a trailing semicolon, are passed over without a log line.
TEST(HiscoreTableTest, AnEntryThatDoesNotReadCostsOnlyItself) {
    const std::string stored = "99999,ZED,123.5,1700000000;88888,YOU,100,1700000001";
    struct Case {
        std::string text;
        size_t entries;
        bool logged;
    };
    const Case cases[] = {
        {stored + ";", 2, false},
        {stored + " ", 2, false},
        {stored + ";;", 2, false},
        {"99999,ZED,1e39,1700000000;88888,YOU,100,1700000001", 2, false},
        {stored + ";oops,AAA,-1,-1", 2, true},
        {"x;" + stored + ";1,A,fast,1", 2, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto table = HiscoreTable::FromString(c.text);
        ASSERT_TRUE(table) << c.text;
        ASSERT_EQ(table->GetScoreList().size(), c.entries) << c.text;
        EXPECT_EQ(table->GetScoreList()[0].GetName(), "ZED") << c.text;
        EXPECT_EQ(table->GetScoreList()[1].GetScore(), 88888) << c.text;
        // One line for the whole table, not one per entry: the last case has two unreadable
        // entries and still logs once.
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.text;
        // The next highscore keeps both.
        table->AddScore(95000, "NEW", 10, 1);
        EXPECT_EQ(table->ToString().find("99999,ZED"), 0u) << c.text;
        EXPECT_NE(table->ToString().find("88888,YOU"), std::string::npos) << c.text;
    }
}

// Names are cut on reading to MAX_NAME_CHARS, while their entries stay. The second name is nine
// two-byte UTF-8 characters, so a cut counted in bytes would keep too few and could split one.
TEST(HiscoreTableTest, StoredNamesAreHeldToWhatTheTableShows) {
    LogCapture log;
    const std::string huge(1 << 20, 'Q');
    auto table = HiscoreTable::FromString(
        "500," + huge +
        ",1,1;400,\xc3\xa9\xc3\xa9\xc3\xa9"
        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9,1,1;300,ABC,1,1");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetScoreList().size(), 3u);
    EXPECT_EQ(table->GetScoreList()[0].GetName(), std::string(HiscoreScore::MAX_NAME_CHARS, 'Q'));
    // Characters, not bytes: none is cut in two.
    std::string most;
    for (size_t i = 0; i < HiscoreScore::MAX_NAME_CHARS; ++i)
        most += "\xc3\xa9";
    EXPECT_EQ(table->GetScoreList()[1].GetName(), most);
    EXPECT_EQ(table->GetScoreList()[2].GetName(), "ABC");
    ASSERT_EQ(log.Lines().size(), 1u);
    // Both cut names are reported together in a single line that gives their number; ABC is short
    // enough and is not counted.
    EXPECT_NE(log.Lines()[0].find("2 highscore name"), std::string::npos) << log.Lines()[0];
}

// Comma and semicolon separate parts and entries in the text form, so a name has them replaced by
// blanks before it is stored. Left in, "X;Y" would split one entry into two on reading.
TEST(HiscoreScoreTest, NamesNeverEmptyAndNeverBreakTheText) {
    HiscoreScore entry(10, "", 1, 1);
    EXPECT_EQ(entry.GetName(), " ");
    entry.SetName("A,B;C");
    EXPECT_EQ(entry.GetName(), "A B C");
    HiscoreTable table;
    table.AddScore(10, "X;Y", 1, 1);
    table.AddScore(20, "Q,R", 2, 2);
    auto back = HiscoreTable::FromString(table.ToString());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetScoreList().size(), 2u);
    EXPECT_EQ(back->GetScoreList()[0].GetName(), "Q R");
    // The score of 20 comes first, so index 1 is the entry added first. Its date of 1 shows that
    // no part has shifted.
    EXPECT_EQ(back->GetScoreList()[1].GetDateTime(), 1);
}

}  // namespace
}  // namespace tavix
