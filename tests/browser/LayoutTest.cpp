// The flow layout with the synthetic font: margins, line metrics, runs and baselines, floats,
// breaks and pages, pictures and pagelets in the flow.
#include <gtest/gtest.h>

#include "browser/BrowserFixture.h"
#include "browser/FContainerPagelet.h"
#include "browser/PageletFactory.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

using test::BrowserFixture;
using test::LINE;
using test::TextWidth;

// 13 letters: two never share a 540-unit line.
const std::string LONG = "aaaaaaaaaaaaa";

std::string Words(int n, const std::string& word = LONG) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? " " : "") + word;
    return s;
}

TEST_F(BrowserFixture, SizesAndMargins) {
    struct Case {
        float w, h, left, top, right, bottom, area, padding;
    };
    for (const Case& c :
         {Case{600, 400, 30, 30, 570, 340, 60, 12}, Case{400, 600, 40, 40, 360, 520, 80, 8}}) {
        SinglePageBrowser b(test::TestStyle());
        b.SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(b.GetDefaultLeftMargin(), c.left);
        EXPECT_FLOAT_EQ(b.GetDefaultTopMargin(), c.top);
        EXPECT_FLOAT_EQ(b.GetDefaultRightMargin(), c.right);
        EXPECT_FLOAT_EQ(b.GetDefaultBottomMargin(), c.bottom);
        EXPECT_FLOAT_EQ(b.GetPageIndicatorAreaHeight(), c.area);
        EXPECT_FLOAT_EQ(b.GetDefaultImagePadding(), c.padding);
    }
}

TEST_F(BrowserFixture, NothingWithoutSizeOrDocument) {
    SinglePageBrowser b(test::TestStyle());
    b.SetContent("<p>x</p>", true);
    EXPECT_EQ(b.GetPageCount(), 0);
    SinglePageBrowser c(test::TestStyle());
    c.SetSize(600, 400);
    c.UpdateLayout();
    EXPECT_EQ(c.GetPageCount(), 0);
}

TEST_F(BrowserFixture, LineMetricsFollowTextScale) {
    auto b = MakeBrowser(600, 400, "<p>x</p>");
    EXPECT_FLOAT_EQ(b->GetDefaultLineBreakSize(), LINE);
    EXPECT_FLOAT_EQ(b->GetDefaultParagraphBreakSize(), LINE);
    b->SetTextScale(0.5f);
    b->UpdateLayout();
    EXPECT_FLOAT_EQ(b->GetDefaultLineBreakSize(), LINE / 2);
}

TEST_F(BrowserFixture, OneLabelPerLineAndParagraphGap) {
    auto b = MakeBrowser(600, 400, "<p>one two three</p><p>four</p>");
    ASSERT_EQ(b->GetPageCount(), 1);
    auto labels = Labels(*b->GetPageContainers()[0]);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetText(), "one two three");
    EXPECT_EQ(labels[0]->GetFontName(), "tnormal");
    EXPECT_EQ(labels[0]->GetColor(), Style::DEFAULT().color);
    // Bottom-left anchored at layout (30, 30 + 28): scene (-270, 200 - 58).
    EXPECT_FLOAT_EQ(labels[0]->GetX(), -270);
    EXPECT_FLOAT_EQ(labels[0]->GetY(), 142);
    EXPECT_FLOAT_EQ(labels[0]->GetAnchorX(), 0);
    EXPECT_FLOAT_EQ(labels[0]->GetAnchorY(), 0);
    // The next paragraph starts a line break plus a paragraph break lower.
    EXPECT_FLOAT_EQ(labels[1]->GetY(), 200 - (30 + 2 * LINE + 28));
}

TEST_F(BrowserFixture, StyleChangesShareOneBaseline) {
    auto b = MakeBrowser(600, 400, "<p>aa [b]bb[b] [i]gy[i] cc,</p>");
    auto labels = Labels(*b->GetPageContainers()[0]);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->GetText(), "aa");
    EXPECT_EQ(labels[1]->GetText(), " bb");
    EXPECT_EQ(labels[1]->GetFontName(), "tbold");
    EXPECT_EQ(labels[2]->GetText(), " gy");
    EXPECT_EQ(labels[2]->GetFontName(), "titalic");
    EXPECT_EQ(labels[3]->GetText(), " cc,");
    // Each run starts where the previous one ended.
    float x = -270;
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(labels[i]->GetX(), x);
        x += labels[i]->GetTextRect().Right();
    }
    // Descenders and commas put the glyph box's bottom lower, by exactly their depth.
    const float base = 200 - (30 + 28);
    EXPECT_FLOAT_EQ(labels[0]->GetY(), base);
    EXPECT_FLOAT_EQ(labels[1]->GetY(), base);
    EXPECT_FLOAT_EQ(labels[2]->GetY(), base - 8);
    EXPECT_FLOAT_EQ(labels[3]->GetY(), base - 6);
}

TEST_F(BrowserFixture, LeadingMarkerSpaceIsDroppedAndHeadingsAreLarger) {
    auto b = MakeBrowser(600, 400, "<p>[b]Title</p><h1>Hi</h1>");
    auto labels = Labels(*b->GetPageContainers()[0]);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->GetText(), "Title");
    EXPECT_FLOAT_EQ(labels[0]->GetX(), -270);
    EXPECT_EQ(labels[1]->GetText(), "Hi");
    EXPECT_EQ(labels[1]->GetFontName(), "tbold");
    EXPECT_FLOAT_EQ(labels[1]->GetScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(labels[1]->GetY(), 200 - (30 + 2 * LINE + 28 * 1.3f));
}

TEST_F(BrowserFixture, WrapsAtTheRightMarginAndOverlongWordsStillShow) {
    // 300 × 1000 (taller than wide, so margins of 0.05 × 600): text from 30 to 270, 240
    // units; ten letters (219) fit, eleven (241) do not.
    auto b = MakeBrowser(300, 1000, "<p>aaaa bbbbb ccccc " + std::string(20, 'x') + " d</p>");
    auto labels = Labels(*b->GetPageContainers()[0]);
    ASSERT_EQ(labels.size(), 4u);
    // A space that fits stays at the end of its line, where it shows nothing.
    EXPECT_EQ(labels[0]->GetText(), "aaaa bbbbb ");
    EXPECT_EQ(labels[1]->GetText(), "ccccc ");
    EXPECT_EQ(labels[2]->GetText(), std::string(20, 'x'));
    EXPECT_EQ(labels[3]->GetText(), "d");
    for (size_t i = 1; i < labels.size(); ++i) {
        EXPECT_NEAR(labels[i - 1]->GetY() - labels[i]->GetY(), LINE, 1e-3);
        EXPECT_FLOAT_EQ(labels[i]->GetX(), labels[0]->GetX());
    }
}

TEST_F(BrowserFixture, PageIsFullOnlyAfterALine) {
    // Eight lines fit 600 × 400: the eighth starts at 332.4, above the bottom margin 340, and
    // reaches below it; the ninth goes to the next page.
    auto b = MakeBrowser(600, 400, "<p>" + Words(10) + "</p>");
    ASSERT_EQ(b->GetPageCount(), 2);
    EXPECT_EQ(Labels(*b->GetPageContainers()[0]).size(), 8u);
    auto second = Labels(*b->GetPageContainers()[1]);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FLOAT_EQ(second[0]->GetY(), 200 - (30 + 28));
}

TEST_F(BrowserFixture, BreaksAreNotTestedForAFullPage) {
    // Six lines end at 289.2, the paragraph gap at 332.4; the br then passes the bottom margin
    // but the next line is still placed on this page, and only after it is a new page begun.
    auto b = MakeBrowser(600, 400, "<p>" + Words(6) + "</p><br/><p>x</p><p>y</p>");
    ASSERT_EQ(b->GetPageCount(), 2);
    auto first = Labels(*b->GetPageContainers()[0]);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first.back()->GetText(), "x");
    EXPECT_FLOAT_EQ(first.back()->GetY(), 200 - (30 + 8 * LINE + 28));
    auto second = Labels(*b->GetPageContainers()[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->GetText(), "y");
}

TEST_F(BrowserFixture, PageBreaksNeverMakeEmptyPages) {
    auto b = MakeBrowser(600, 400, "<pbr/><p>a</p><pbr/><pbr/><p>b</p><pbr/>");
    ASSERT_EQ(b->GetPageCount(), 2);
    EXPECT_EQ(Labels(*b->GetPageContainers()[0])[0]->GetText(), "a");
    EXPECT_EQ(Labels(*b->GetPageContainers()[1])[0]->GetText(), "b");
    auto empty = MakeBrowser(600, 400, "<pbr/><br/><cr/><p>[b]</p>");
    EXPECT_EQ(empty->GetPageCount(), 0);
}

TEST_F(BrowserFixture, LayingOutAgainGivesTheSamePages) {
    auto b = MakeBrowser(600, 400, "<p>" + Words(10) + "</p><pbr/><p>z</p>");
    ASSERT_EQ(b->GetPageCount(), 3);
    b->UpdateLayout();
    ASSERT_EQ(b->GetPageCount(), 3);
    EXPECT_EQ(Labels(*b->GetPageContainers()[2])[0]->GetText(), "z");
    EXPECT_EQ(b->GetPageLayer()->GetChildCount(), 1);
}

TEST_F(BrowserFixture, LeftFloatIndentsUntilItsBottomAndCrMovesBelowIt) {
    // pic is 50 × 40: at width 100 it is 80 high; the indent is 100 + 12 and lasts until a
    // line's top reaches 30 + 80 + 12 = 122.
    auto b = MakeBrowser(
        600, 400, "<img src=\"pic\" width=\"100\" style=\"top_left\"/><p>" + Words(4) + "</p>");
    const auto& page = *b->GetPageContainers()[0];
    auto sprites = Sprites(page);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0]->GetX(), 80 - 300);
    EXPECT_FLOAT_EQ(sprites[0]->GetY(), 200 - 70);
    EXPECT_FLOAT_EQ(sprites[0]->GetScaleX(), 2);
    auto labels = Labels(page);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_FLOAT_EQ(labels[0]->GetX(), 142 - 300);  // top 30
    EXPECT_FLOAT_EQ(labels[1]->GetX(), 142 - 300);  // top 73.2
    EXPECT_FLOAT_EQ(labels[2]->GetX(), 142 - 300);  // top 116.4, still beside the picture
    EXPECT_FLOAT_EQ(labels[3]->GetX(), 30 - 300);   // top 159.6: the indent has ended

    auto c =
        MakeBrowser(600, 400, "<img src=\"pic\" width=\"100\" style=\"top_left\"/><cr/><p>x</p>");
    auto cl = Labels(*c->GetPageContainers()[0]);
    ASSERT_EQ(cl.size(), 1u);
    EXPECT_FLOAT_EQ(cl[0]->GetX(), -270);
    EXPECT_FLOAT_EQ(cl[0]->GetY(), 200 - (122 + 28));
}

TEST_F(BrowserFixture, RightFloatAndCentredPicture) {
    auto b = MakeBrowser(600, 400,
                         "<img src=\"pic\" width=\"20%\" style=\"top_right\"/>"
                         "<p>" +
                             Words(1, std::string(23, 'a')) +
                             "</p>"
                             "<img src=\"pic\" width=\"100\"/>");
    const auto& page = *b->GetPageContainers()[0];
    auto sprites = Sprites(page);
    ASSERT_EQ(sprites.size(), 2u);
    // 20% of the 540-unit text width: 108 wide, 86.4 high, at the right margin.
    EXPECT_FLOAT_EQ(sprites[0]->GetX(), 570 - 54 - 300);
    EXPECT_FLOAT_EQ(sprites[0]->GetY(), 200 - (30 + 43.2f));
    // 23 letters (505 units) do not fit beside it (570 - 108 - 12 - 30 = 420): the word stands
    // on its own line and runs on past the float.
    auto labels = Labels(page);
    ASSERT_EQ(labels.size(), 1u);
    // Centred between the current margins: the float still reaches below the paragraph's end
    // (30 + 86.4 + 12 = 128.4 > 116.4), so the centre is 30 + (450 - 30) / 2.
    EXPECT_FLOAT_EQ(sprites[1]->GetX(), 240 - 300);
    EXPECT_FLOAT_EQ(sprites[1]->GetY(), 200 - (116.4f + 40));
    EXPECT_FLOAT_EQ(sprites[1]->GetScaleX(), 2);
}

TEST_F(BrowserFixture, TallPictureMovesToTheNextPageAndStandsAlone) {
    auto b = MakeBrowser(600, 400, "<p>x</p><img src=\"tall\" width=\"100\"/><p>y</p>");
    ASSERT_EQ(b->GetPageCount(), 3);
    EXPECT_EQ(Labels(*b->GetPageContainers()[0]).size(), 1u);
    ASSERT_EQ(Sprites(*b->GetPageContainers()[1]).size(), 1u);
    EXPECT_EQ(Labels(*b->GetPageContainers()[1]).size(), 0u);
    // The text after it starts a page of its own rather than below the picture, off the page.
    auto last = Labels(*b->GetPageContainers()[2]);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FLOAT_EQ(last[0]->GetY(), 200 - (30 + 28 + 8));
}

TEST_F(BrowserFixture, MissingPictureAndUnknownPageletAreSkippedWithOneLine) {
    LogCapture log;
    auto b = MakeBrowser(600, 400,
                         "<p>a</p><img src=\"nothing\"/><pagelet name=\"n\" classname=\"NoSuch\"/>"
                         "<p>b</p>");
    ASSERT_EQ(b->GetPageCount(), 1);
    EXPECT_EQ(Labels(*b->GetPageContainers()[0]).size(), 2u);
    EXPECT_EQ(Sprites(*b->GetPageContainers()[0]).size(), 0u);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("nothing"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("NoSuch"), std::string::npos);
}

TEST_F(BrowserFixture, BackgroundIsStretchedToTheBrowser) {
    auto b = MakeBrowser(600, 400, "<background right=\"paper\" left=\"pic\"/><p>a</p>");
    ASSERT_EQ(b->GetBackgroundLayer()->GetChildCount(), 1);
    auto* s = dynamic_cast<FSprite*>(b->GetBackgroundLayer()->GetChildAt(0).get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetElement()->name, "paper");
    EXPECT_FLOAT_EQ(s->GetWidth(), 600);
    EXPECT_FLOAT_EQ(s->GetHeight(), 400);
    b->UpdateLayout();
    EXPECT_EQ(b->GetBackgroundLayer()->GetChildCount(), 1);
}

// A pagelet that counts its starts; 100 × 50.
class CountingPagelet : public FContainerPagelet {
  public:
    float GetWidth() override { return 100; }
    float GetHeight() override { return 50; }
    void Start() override {
        ++starts;
        FContainerPagelet::Start();
    }
    void HandleUpdate(float seconds) override { updated += seconds; }
    int starts = 0;
    float updated = 0;
};

TEST_F(BrowserFixture, PageletsAreKeptAcrossLayoutsAndStartedOnce) {
    PageletFactory::Register<CountingPagelet>("CountingPagelet");
    auto b = MakeBrowser(600, 400,
                         "<p>x</p><pagelet name=\"c\" classname=\"CountingPagelet\" width=\"200\" "
                         "extra=\"1\"/>");
    auto* entry = b->GetPageletRegistry().GetEntry("c");
    ASSERT_NE(entry, nullptr);
    auto pagelet = std::dynamic_pointer_cast<CountingPagelet>(entry->pagelet);
    ASSERT_NE(pagelet, nullptr);
    EXPECT_EQ(pagelet->starts, 1);
    EXPECT_EQ(*pagelet->GetConfigParameter("extra"), "1");
    EXPECT_EQ(pagelet->GetBrowser(), b.get());
    EXPECT_EQ(pagelet->GetPageletListener(), b.get());
    // 200 wide, 100 high, centred below the paragraph (top 30 + 2 lines).
    EXPECT_FLOAT_EQ(pagelet->GetScaleX(), 2);
    EXPECT_FLOAT_EQ(pagelet->GetX(), 0);
    EXPECT_FLOAT_EQ(pagelet->GetY(), 200 - (30 + 2 * LINE + 50));
    EXPECT_EQ(pagelet->GetContainer(), b->GetPageContainers()[0].get());
    EXPECT_EQ(entry->homeContainer, b->GetPageContainers()[0]);

    b->SetSize(300, 1000);
    b->UpdateLayout();
    entry = b->GetPageletRegistry().GetEntry("c");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->pagelet, pagelet);
    EXPECT_EQ(pagelet->starts, 1);
    EXPECT_EQ(entry->homeContainer, b->GetPageContainers()[0]);
    EXPECT_EQ(pagelet->GetContainer(), b->GetPageContainers()[0].get());
    EXPECT_FLOAT_EQ(entry->x, pagelet->GetX());
    EXPECT_FLOAT_EQ(entry->scale, 2);

    // The base subscribes the per-frame update on start and drops it on stop.
    _platform->AdvanceFrame(0.5f);
    EXPECT_FLOAT_EQ(pagelet->updated, 0.5f);
    b->GetPageletRegistry().StopAndClear();
    _platform->AdvanceFrame(0.5f);
    EXPECT_FLOAT_EQ(pagelet->updated, 0.5f);
    EXPECT_EQ(b->GetPageletRegistry().Count(), 0u);
}

TEST_F(BrowserFixture, FloatedPageletPushesTheMargin) {
    PageletFactory::Register<CountingPagelet>("CountingPagelet");
    auto b = MakeBrowser(600, 400,
                         "<pagelet name=\"c\" classname=\"CountingPagelet\" width=\"100\" "
                         "style=\"top_right\"/><p>x</p>");
    auto pagelet = b->GetPageletRegistry().GetEntry("c")->pagelet;
    EXPECT_FLOAT_EQ(pagelet->GetX(), 570 - 50 - 300);
    EXPECT_FLOAT_EQ(pagelet->GetY(), 200 - (30 + 25));
    auto labels = Labels(*b->GetPageContainers()[0]);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FLOAT_EQ(labels[0]->GetY(), 200 - 58);  // beside it, on the first line
}

}  // namespace
}  // namespace tavix

namespace tavix {
namespace {

using test::BrowserFixture;

TEST_F(BrowserFixture, APageletNameUsedTwiceIsPlacedOnce) {
    LogCapture log;
    auto b = MakeBrowser(600, 400,
                         "<pagelet name=\"c\" classname=\"CheckboxPagelet\"/><pbr/>"
                         "<pagelet name=\"c\" classname=\"CheckboxPagelet\"/><pbr/><p>x</p>");
    EXPECT_EQ(b->GetPageCount(), 2);
    EXPECT_EQ(b->GetPageletRegistry().Count(), 1u);
    int twice = 0;
    for (const auto& line : log.Lines())
        twice += line.find("used twice") != std::string::npos;
    EXPECT_EQ(twice, 1);
    b->UpdateLayout();
    EXPECT_EQ(b->GetPageCount(), 2);
    EXPECT_EQ(b->GetPageletRegistry().GetEntry("c")->homeContainer, b->GetPageContainers()[0]);
}

}  // namespace
}  // namespace tavix
