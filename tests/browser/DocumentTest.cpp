// Building documents from tags: words and markers, headings, pictures, pagelets, backgrounds
// and include expansion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "browser/Parser.h"
#include "platform/Platform.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

using S = BrowserFontStyle;

// The part of a Word that the word tests compare: text, style and scale. Font name and colour are
// not carried over; FontNameAndStyleRule checks those directly on a Word.
struct W {
    std::string text;
    S style;
    float scale;
};

// Copies the parsed words into the same shape as the expected lists, in order, so both sides can
// be compared field by field.
std::vector<W> Describe(const std::vector<Word>& words) {
    std::vector<W> out;
    for (const auto& w : words)
        out.push_back({w.text, w.font.style, w.scalingFactor});
    return out;
}

// The size check has to come first because the loop indexes both lists with one counter. ASSERT_EQ
// returns from this helper only, so a wrong count skips the word comparison but the calling test
// carries on with its next case.
void ExpectWords(const std::vector<Word>& words, const std::vector<W>& expected) {
    auto got = Describe(words);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].style, expected[i].style);
        EXPECT_FLOAT_EQ(got[i].scale, expected[i].scale);
    }
}

TEST(DocumentWords, ParagraphMarkers) {
    struct Case {
        const char* content;
        std::vector<W> words;
    };
    // A marker toggles its style, and a run of whitespace and markers between words becomes one
    // space in the style that holds after the run. In "one [b]two[b] three" the space before "two"
    // is therefore already bold and the one after it is normal again. A marker makes that space
    // even where the text has none, as in "a[b]b" or at the start of "[b]Title", while plain
    // leading or trailing whitespace makes no word. In "[b][i]x[b] y" the second [b] switches bold
    // off and leaves italic.
    const std::vector<Case> cases = {
        {"one [b]two[b] three",
         {{"one", S::NORMAL, 1},
          {" ", S::BOLD, 1},
          {"two", S::BOLD, 1},
          {" ", S::NORMAL, 1},
          {"three", S::NORMAL, 1}}},
        {"[i]", {}},
        {"[b]Title", {{" ", S::BOLD, 1}, {"Title", S::BOLD, 1}}},
        {"a[b]b", {{"a", S::NORMAL, 1}, {" ", S::BOLD, 1}, {"b", S::BOLD, 1}}},
        {"[b][i]x[b] y",
         {{" ", S::BOLDITALIC, 1},
          {"x", S::BOLDITALIC, 1},
          {" ", S::ITALIC, 1},
          {"y", S::ITALIC, 1}}},
        // Other bracketed tokens are words; a lone "]" on an empty buffer is dropped.
        {"[x] ]a] b[",
         {{"[x]", S::NORMAL, 1},
          {" ", S::NORMAL, 1},
          {"a]", S::NORMAL, 1},
          {" ", S::NORMAL, 1},
          {"b", S::NORMAL, 1},
          {" ", S::NORMAL, 1},
          {"[", S::NORMAL, 1}}},
        {"  line\none\ttwo\r\n",
         {{"line", S::NORMAL, 1},
          {" ", S::NORMAL, 1},
          {"one", S::NORMAL, 1},
          {" ", S::NORMAL, 1},
          {"two", S::NORMAL, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        ExpectWords(Parser::BuildParagraphWords(c.content, "f"), c.words);
    }
}

TEST(DocumentWords, HeadingsAreBoldLargerAndIgnoreMarkers) {
    // Only the words are enlarged to 1.3; the spaces between them stay at scale 1. Three blanks or
    // a tab still give a single space, and the trailing blank gives none.
    ExpectWords(Parser::BuildHeadingWords("Two   and\twords ", ""), {{"Two", S::BOLD, 1.3f},
                                                                     {" ", S::BOLD, 1},
                                                                     {"and", S::BOLD, 1.3f},
                                                                     {" ", S::BOLD, 1},
                                                                     {"words", S::BOLD, 1.3f}});
    // The bracketed text stays in the word as ordinary characters, and no leading space appears as
    // it would in a paragraph.
    ExpectWords(Parser::BuildHeadingWords("[b]x", ""), {{"[b]x", S::BOLD, 1.3f}});
}

TEST(DocumentWords, FontNameAndStyleRule) {
    Word w;
    EXPECT_EQ(w.color, Word::NO_COLOR_SPECIFIED);
    w.SetFont("name", true, true);
    EXPECT_EQ(w.font.name, "name");
    EXPECT_EQ(w.font.style, S::BOLDITALIC);
    // Arguments are bold, then italic. The call replaces both flags instead of adding to them, so
    // the bold set through SetFont is gone here.
    w.SetFontStyle(false, true);
    EXPECT_EQ(w.font.style, S::ITALIC);
    w.SetFontStyle(false, false);
    EXPECT_EQ(w.font.style, S::NORMAL);
}

TEST(DocumentBuild, ElementsByTag) {
    LogCapture log;
    auto doc = Parser::ParseElements(
        "<h1>A</h1><h2>B</h2><h3>C</h3><p>d</p><br/><cr/><pbr/><unknown/><P>x</P>", "");
    // Nine tags give seven elements: the unknown tag and the capital <P> are both dropped, so tag
    // names are matched by exact case.
    ASSERT_EQ(doc->elementList.size(), 7u);
    EXPECT_NE(dynamic_cast<Heading1*>(doc->elementList[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Heading2*>(doc->elementList[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Heading3*>(doc->elementList[2].get()), nullptr);
    auto* p = dynamic_cast<Paragraph*>(doc->elementList[3].get());
    ASSERT_NE(p, nullptr);
    // The cast to Paragraph would also accept a class derived from it, so this rules out a heading
    // in the paragraph's place.
    EXPECT_EQ(dynamic_cast<Heading1*>(p), nullptr);
    EXPECT_NE(dynamic_cast<Br*>(doc->elementList[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<Cr*>(doc->elementList[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<Pbr*>(doc->elementList[6].get()), nullptr);
    // Unrecognised tags are dropped without a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DocumentBuild, ImageWidthsAndStyles) {
    struct Case {
        const char* tag;
        float width;
        bool percent;
        ElementStyle style;
        bool logs;
    };
    // A width is a positive whole number, optionally followed by one percent sign. Any other text,
    // including an empty value or a number too long for 32 bits, falls back to 50 percent and logs
    // one line. Leaving the attribute out gives the same 50 percent but logs nothing. Style names
    // are matched by exact case, and an unmatched one becomes CENTRE silently.
    const std::vector<Case> cases = {
        {"<img src=\"pic\"/>", 50, true, ElementStyle::CENTRE, false},
        {"<img src=\"pic\" width=\"40%\"/>", 40, true, ElementStyle::CENTRE, false},
        {"<img src=\"pic\" width=\"120\" style=\"top_left\"/>", 120, false, ElementStyle::TOP_LEFT,
         false},
        {"<img src=\"pic\" style=\"top_right\"/>", 50, true, ElementStyle::TOP_RIGHT, false},
        {"<img src=\"pic\" style=\"TOP_RIGHT\"/>", 50, true, ElementStyle::CENTRE, false},
        {"<img src=\"pic\" width=\"12.5\"/>", 50, true, ElementStyle::CENTRE, true},
        {"<img src=\"pic\" width=\"%\"/>", 50, true, ElementStyle::CENTRE, true},
        {"<img src=\"pic\" width=\"\"/>", 50, true, ElementStyle::CENTRE, true},
        {"<img src=\"pic\" width=\"-20\"/>", 50, true, ElementStyle::CENTRE, true},
        {"<img src=\"pic\" width=\"20%%\"/>", 50, true, ElementStyle::CENTRE, true},
        {"<img src=\"pic\" width=\"99999999999999\"/>", 50, true, ElementStyle::CENTRE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new capture for each case, so the line count below belongs to that tag alone.
        LogCapture log;
        auto doc = Parser::ParseElements(c.tag, "");
        ASSERT_EQ(doc->elementList.size(), 1u);
        auto* image = dynamic_cast<Image*>(doc->elementList[0].get());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->src, "pic");
        EXPECT_FLOAT_EQ(image->width, c.width);
        EXPECT_EQ(image->widthPercent, c.percent);
        EXPECT_EQ(image->style, c.style);
        EXPECT_EQ(log.Lines().size(), c.logs ? 1u : 0u);
    }
}

TEST(DocumentBuild, PageletTakesEveryAttributeInOrder) {
    auto doc = Parser::ParseElements(
        "<pagelet classname=\"Cls\" extra=\"1\" name=\"n\" width=\"80%\" style=\"top_left\"/>", "");
    ASSERT_EQ(doc->elementList.size(), 1u);
    auto* pe = dynamic_cast<PageletElement*>(doc->elementList[0].get());
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(pe->name, "n");
    EXPECT_EQ(pe->classname, "Cls");
    EXPECT_FLOAT_EQ(pe->width, 80);
    EXPECT_TRUE(pe->widthPercent);
    EXPECT_EQ(pe->style, ElementStyle::TOP_LEFT);
    // The two lists run in parallel in tag order and hold the raw text. Attributes the element
    // also reads itself stay in them: width is 80 above but still "80%" here.
    EXPECT_EQ(pe->configParameterNames,
              (std::vector<std::string>{"classname", "extra", "name", "width", "style"}));
    EXPECT_EQ(pe->configParameterValues,
              (std::vector<std::string>{"Cls", "1", "n", "80%", "top_left"}));
}

TEST(DocumentBuild, BackgroundsOverrideAttributeByAttribute) {
    auto doc = Parser::ParseElements(
        "<background left=\"L1\" right=\"R1\"/><p>x</p><background right=\"R2\"/>", "");
    // The second background names only the right side, so L1 survives while R1 gives way to R2.
    // Backgrounds set document fields and add no element, which leaves the paragraph as the only
    // one.
    EXPECT_EQ(doc->leftBackground, "L1");
    EXPECT_EQ(doc->rightBackground, "R2");
    EXPECT_EQ(doc->elementList.size(), 1u);
    auto none = Parser::ParseElements("<p>x</p>", "");
    EXPECT_FALSE(none->leftBackground.has_value());
    EXPECT_FALSE(none->rightBackground.has_value());
}

// Include expansion reads real files under a temporary asset root.
class IncludeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the directory name, so the tests of this fixture do not see
        // each other's files.
        _root =
            std::filesystem::temp_directory_path() /
            ("tavix_include_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "dialogs");
        Platform::Services services;
        services.assetRoot = _root;
        _platform = std::make_unique<Platform>(std::move(services));
    }
    // The platform goes first, so it never outlives the asset root it was given.
    void TearDown() override {
        _platform.reset();
        std::filesystem::remove_all(_root);
    }
    // Takes the path as an include tag spells it, without the extension. The stream is a
    // temporary, so the file is closed before the parser reads it. It creates no directories: the
    // path must lie directly under the root or in "dialogs".
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(_root / (path + ".txt")) << text;
    }
    std::filesystem::path _root;
    std::unique_ptr<Platform> _platform;
};

// Flattens a document to one string per element, spaces included. Anything that is not a paragraph
// becomes "*", so a stray element still shows up in the comparison.
std::vector<std::string> Texts(const BrowserDocument& doc) {
    std::vector<std::string> out;
    for (const auto& e : doc.elementList) {
        if (auto* p = dynamic_cast<Paragraph*>(e.get())) {
            std::string s;
            for (const auto& w : p->wordList)
                s += w.text;
            out.push_back(s);
        } else {
            out.push_back("*");
        }
    }
    return out;
}

TEST_F(IncludeTest, ExpandsInPlaceAndNested) {
    Write("dialogs/inner", "<p>inner</p>");
    Write("dialogs/outer",
          "<p>outer1</p><include classname=\"IncludeResource\" "
          "path=\"dialogs/inner\"/><p>outer2</p>");
    LogCapture log;
    auto doc = Parser::ParseElements(
        "<p>a</p><include classname=\"IncludeResource\" path=\"dialogs/outer\"/><p>b</p>", "");
    // Included elements take the place of their tag, and include tags inside the included text are
    // expanded in turn, so "inner" lands between the two outer paragraphs.
    EXPECT_EQ(Texts(*doc), (std::vector<std::string>{"a", "outer1", "inner", "outer2", "b"}));
    EXPECT_TRUE(log.Contains("creating Include 'IncludeResource'"));
    EXPECT_TRUE(log.Contains("raw content from include = <p>inner</p>"));
}

TEST_F(IncludeTest, WithoutClassnameDisappears) {
    LogCapture log;
    auto doc = Parser::ParseElements("<p>a</p><include path=\"dialogs/x\"/><p>b</p>", "");
    EXPECT_EQ(Texts(*doc), (std::vector<std::string>{"a", "b"}));
    // With no classname the tag vanishes silently, unlike an unknown classname, which is logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IncludeTest, UnknownProviderIsDroppedWithOneLine) {
    LogCapture log;
    auto doc = Parser::ParseElements("<p>a</p><include classname=\"Nope\"/><p>b</p>", "");
    EXPECT_EQ(Texts(*doc), (std::vector<std::string>{"a", "b"}));
    // Counts the lines that start with the message, so other log lines do not disturb the result.
    int cant = 0;
    for (const auto& line : log.Lines())
        cant += line.rfind("Can't create include 'Nope'", 0) == 0;
    EXPECT_EQ(cant, 1);
}

TEST_F(IncludeTest, RefusedOrMissingPathsIncludeNothing) {
    // This file really exists just outside the asset root, so getting nothing from
    // "../tavix_outside" shows that the path was refused and not merely that no file was found.
    std::ofstream(_root.parent_path() / "tavix_outside.txt") << "<p>secret</p>";
    for (const char* path : {"../tavix_outside", "/etc/passwd", "dialogs/missing", ""}) {
        SCOPED_TRACE(path);
        auto doc =
            Parser::ParseElements(std::string("<p>a</p><include classname=\"IncludeResource\" "
                                              "path=\"") +
                                      path + "\"/>",
                                  "");
        EXPECT_EQ(Texts(*doc), (std::vector<std::string>{"a"}));
    }
    // It lies beside the root, not in it, so TearDown would not remove it.
    std::filesystem::remove(_root.parent_path() / "tavix_outside.txt");
}

TEST_F(IncludeTest, SelfIncludeStopsAfterSixteenExpansions) {
    Write("dialogs/loop", "<p>x</p><include classname=\"IncludeResource\" path=\"dialogs/loop\"/>");
    LogCapture log;
    auto doc = Parser::ParseElements(
        "<include classname=\"IncludeResource\" path=\"dialogs/loop\"/><p>end</p>", "");
    auto texts = Texts(*doc);
    // Each of the sixteen expansions adds one "x", and the paragraph after the include makes
    // seventeen. The next include is dropped with a single log line, and parsing still goes on to
    // "end".
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(texts.back(), "end");
    int stops = 0;
    for (const auto& line : log.Lines())
        stops += line.find("too many includes") != std::string::npos;
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace tavix
