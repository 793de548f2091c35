// Random bytes and random tag soup through the parser and the layout: no crash, no hang, and
// the layout's own promises (no empty pages, pagelets started once) still hold.
#include <gtest/gtest.h>

#include <random>

#include "browser/BrowserFixture.h"
#include "browser/FContainerPagelet.h"
#include "browser/Parser.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

using test::BrowserFixture;

// Shared check for both tests, run on a browser that is already laid out. It lays the same
// document out again, so anything left over from the first pass would show up as a changed page
// count.
void CheckLayout(SinglePageBrowser& b) {
    for (const auto& page : b.GetPageContainers())
        EXPECT_GT(page->GetChildCount(), 0);
    const int pages = b.GetPageCount();
    b.UpdateLayout();
    EXPECT_EQ(b.GetPageCount(), pages);
    // A document can come out with no page at all, and then there is no page to require in the
    // page layer. One page has no indicator buttons; from two pages on there is a button for each
    // page, so three pages need three.
    if (pages > 0) {
        EXPECT_EQ(b.GetPageLayer()->GetChildCount(), 1);
        EXPECT_EQ(b.GetPageIndicatorButtons().size(), pages > 1 ? static_cast<size_t>(pages) : 0u);
    }
}

// The fixed seed repeats the same inputs on each run of a build, so a failing round can be
// reproduced.
TEST_F(BrowserFixture, RandomBytesNeverBreakParserOrLayout) {
    LogCapture quiet;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 400);
    // Weighted towards markup characters, so that tags, attributes and style markers form far more
    // often than they would from evenly spread bytes.
    const std::string alphabet = "<>/=\" \n\tabcdefghijklmnopqrstuvwxyz[]%;_";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = length(rng);
        for (int i = 0; i < n; ++i) {
            // Odd rounds take raw bytes from 0 to 255, including zero bytes, which std::string
            // keeps; even rounds draw from the alphabet.
            text += round % 2 ? static_cast<char>(byte(rng)) : alphabet[pick(rng)];
        }
        auto tags = Parser::ParseIntoXMLTags(text);
        for (const auto& t : tags)
            EXPECT_FALSE(t.name.empty());
        // Rounds divisible by 3 are 200 wide and rounds divisible by 5 are 120 high, so every
        // fifteenth round gets the cramped 200 × 120.
        auto b = MakeBrowser(round % 3 ? 600 : 200, round % 5 ? 400 : 120, text);
        CheckLayout(*b);
    }
}

TEST_F(BrowserFixture, RandomDocumentsNeverBreakTheLayout) {
    LogCapture quiet;
    std::mt19937 rng(777);
    const std::vector<std::string> pieces = {
        "<p>one two three four five six seven eight</p>",
        "<p>[b]bold[b] plain [i]italic [b]both[b][i] gjpqy, end;</p>",
        "<p>" + std::string(60, 'w') + "</p>",
        "<p>[b][i][b][i]</p>",
        "<p></p>",
        "<h1>Heading one</h1>",
        "<h2>  </h2>",
        "<h3>x</h3>",
        "<br/>",
        "<cr/>",
        "<pbr/>",
        "<img src=\"pic\" width=\"30%\" style=\"top_left\"/>",
        "<img src=\"pic\" width=\"45%\" style=\"top_right\"/>",
        "<img src=\"pic\"/>",
        "<img src=\"tall\" width=\"100%\"/>",
        "<img src=\"pic\" width=\"0\"/>",
        "<img src=\"missing\"/>",
        "<img src=\"pic\" width=\"5000\" style=\"top_left\"/>",
        "<pagelet name=\"c\" classname=\"CheckboxPagelet\" label=\"a_b\" width=\"40%\"/>",
        "<pagelet name=\"r\" classname=\"RadioButtonGroupPagelet\" labels=\"a;b;c\" "
        "style=\"top_left\" width=\"30%\"/>",
        "<pagelet name=\"r0\" classname=\"RadioButtonGroupPagelet\"/>",
        "<pagelet name=\"s\" classname=\"SliderPagelet\" style=\"top_right\"/>",
        "<pagelet name=\"u\" classname=\"Unknown\"/>",
        "<pagelet name=\"n\"/>",
        "<background right=\"paper\"/>",
        "<background right=\"missing\"/>",
    };
    // Pieces are drawn with repetition, so a document can use the same pagelet name several times.
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 40);
    for (int round = 0; round < 150; ++round) {
        std::string text;
        const int n = count(rng);
        for (int i = 0; i < n; ++i)
            text += pieces[pick(rng)];
        // Sizes run from 100 to 799 wide and from 60 to 759 high. Separate statements keep the
        // order of the two draws fixed.
        const float w = 100.0f + static_cast<float>(rng() % 700);
        const float h = 60.0f + static_cast<float>(rng() % 700);
        auto b = MakeBrowser(w, h, text);
        CheckLayout(*b);
        // Pagelets survive relayout at another size and never start twice (checked through
        // their children: a second start would add more).
        std::map<std::string, int> children;
        for (const auto& [name, entry] : b->GetPageletRegistry().Entries()) {
            children[name] = entry.pagelet->GetChildCount();
        }
        // Swapping the sides usually turns a wide browser into a tall one or the reverse, which
        // changes the margins as well as the line length.
        b->SetSize(h, w);
        b->UpdateLayout();
        for (const auto& [name, entry] : b->GetPageletRegistry().Entries()) {
            // A name first seen after the relayout gets 0 from the map, so a pagelet that appears
            // late with children fails here.
            EXPECT_EQ(entry.pagelet->GetChildCount(), children[name]) << name;
        }
        // One step more than it takes to get from the first page to the last, so paging past the
        // end is tried too.
        for (int p = 0; p < b->GetPageCount(); ++p)
            b->NextPage();
    }
}

}  // namespace
}  // namespace tavix
