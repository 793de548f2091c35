// The tokenizer's state machine: accepted forms, and the one log line of each syntax error.
#include <gtest/gtest.h>

#include "browser/Parser.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// Tags completed before an error are still returned, so names can be filled even where log is set:
// the junk case gives p and one message.
struct TokenCase {
    const char* text;
    std::vector<std::string> names;  // tags returned, in order
    const char* log;                 // the only log line expected, or null for none
};

TEST(ParserTokenizer, CasesAndMessages) {
    const std::vector<TokenCase> cases = {
        {"", {}, nullptr},
        {" \t\r\n ", {}, nullptr},
        {"x", {}, "unexpected char x before the start of a tag"},
        {"<p>a</p>junk", {"p"}, "unexpected char j before the start of a tag"},
        {"<br/>", {"br"}, nullptr},
        {"<br />", {"br"}, nullptr},
        {"<br / >", {}, "can't have a / in a tag without a following >"},
        {"<br/ >", {}, "invalid tag name character: /"},
        {"<>", {}, "empty opening tag"},
        {"</>", {}, "empty opening tag"},
        {"</p>", {}, "invalid tag name character: /"},
        {"<img src=x>", {}, "invalid character x before starting attribute value"},
        {"<p>a<b>b</b></p>", {}, "invalid start of end tag; < without /"},
        {"<p>a<", {}, "invalid start of end tag; < without /"},
        {"<p>a</q>", {}, "end tag q does not match tagname p"},
        {"<p>a</P>", {}, "end tag P does not match tagname p"},
        {"< p >text</ p >", {"p"}, nullptr},
        {"<p\"></p>", {}, "invalid tag name character: \""},
        {"<a=b></a>", {}, "invalid tag name character: ="},
        {"<p =\"1\"></p>", {}, "invalid character for attribute name: ="},
        {"<p \\></p>", {}, "invalid character for attribute name: \\"},
        {"<br/><cr/><p>x</p>\n<pbr/>", {"br", "cr", "p", "pbr"}, nullptr},
        {"<img a=\"1\" a=\"2\"/>", {}, "duplicate attribute a"},
        {"<br/><img a=\"1\" b=\"2\" a=\"3\"/><cr/>", {"br"}, "duplicate attribute a"},
        // Unfinished at the end of the text: dropped without a message.
        {"<br/><p>abc", {"br"}, nullptr},
        {"<br/><img src=\"abc", {"br"}, nullptr},
        {"<br/><p>a</p", {"br"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps one case's message from being counted in the next.
        LogCapture log;
        auto tags = Parser::ParseIntoXMLTags(c.text);
        std::vector<std::string> names;
        for (const auto& t : tags)
            names.push_back(t.name);
        EXPECT_EQ(names, c.names);
        if (c.log) {
            // This has to stop the test when the count is wrong, since the next line reads the
            // first entry.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0], c.log);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// A self-closed tag has no content at all, while an h1 that is opened and closed at once has an
// empty string, so a caller can tell the two apart.
TEST(ParserTokenizer, ContentIsVerbatimAndSelfClosedHasNone) {
    auto tags = Parser::ParseIntoXMLTags("<p>one\n  two & \"three\" > four</p><br/><h1></h1>");
    ASSERT_EQ(tags.size(), 3u);
    ASSERT_TRUE(tags[0].content.has_value());
    EXPECT_EQ(*tags[0].content, "one\n  two & \"three\" > four");
    EXPECT_FALSE(tags[1].content.has_value());
    ASSERT_TRUE(tags[2].content.has_value());
    EXPECT_EQ(*tags[2].content, "");
}

TEST(ParserTokenizer, AttributesKeepOrderAndRawValues) {
    auto tags =
        Parser::ParseIntoXMLTags("<pagelet name = \"n 1\" a b=\"x<y>=z\nw\" classname=\"C\"/>");
    ASSERT_EQ(tags.size(), 1u);
    // The attributes are an ordered list of pairs, not a sorted map. A value runs to its closing
    // quote, so angle brackets, an equals sign and a line break inside it are kept as they are.
    const auto& attrs = tags[0].attributesDictionary;
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0], (std::pair<std::string, std::string>{"name", "n 1"}));
    // Whitespace inside an attribute name is skipped: "a b" names the attribute ab.
    EXPECT_EQ(attrs[1], (std::pair<std::string, std::string>{"ab", "x<y>=z\nw"}));
    EXPECT_EQ(attrs[2], (std::pair<std::string, std::string>{"classname", "C"}));
    EXPECT_EQ(*tags[0].FindAttribute("classname"), "C");
    // FindAttribute returns a pointer, so a missing attribute is null and differs from one with an
    // empty value.
    EXPECT_EQ(tags[0].FindAttribute("missing"), nullptr);
}

TEST(ParserTokenizer, ErrorKeepsEarlierTagsAndContent) {
    LogCapture log;
    auto tags = Parser::ParseIntoXMLTags("<h1>Title</h1>\n<p>first</p><p>bad</q><p>never</p>");
    // Parsing stops at the mismatched end tag: the h1 and the first p are kept, the bad p is
    // dropped and the one after it is not returned.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(*tags[1].content, "first");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(MarkupWords, AWordIsHeldToTheLongestALineShows) {
    LogCapture log;
    const std::string word(1 << 20, 'w');
    const auto words = Parser::BuildParagraphWords("short " + word + " end", "font");
    // Words and spaces alternate: short, space, the long word, space, end. The long word is
    // therefore at index 2, and cutting it must not swallow what follows.
    ASSERT_EQ(words.size(), 5u);  // with the spaces between
    EXPECT_EQ(words[2].text.size(), Parser::MAX_WORD_BYTES);
    EXPECT_EQ(words[4].text, "end");
    const auto heading = Parser::BuildHeadingWords(word + " " + word, "font");
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_EQ(heading[2].text.size(), Parser::MAX_WORD_BYTES);
    // The heading held two overlong words but adds a single line, so the message is given per text
    // and not per word.
    EXPECT_EQ(log.Lines().size(), 2u);  // one for each text
}

}  // namespace
}  // namespace tavix
