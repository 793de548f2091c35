// The double-page browser's spreads and dots, and the turning browsers' turns.
#include <gtest/gtest.h>

#include "app/SoundPlayer.h"
#include "browser/BrowserFixture.h"
#include "browser/DoublePageBrowser.h"
#include "browser/MultiLayerFContainer.h"
#include "browser/TurningDoublePageBrowser.h"
#include "browser/TurningSinglePageBrowser.h"
#include "widgets/Button.h"

namespace tavix {
namespace {

using test::BrowserFixture;

// The size is set before the content because content given to a browser without a size produces no
// pages. Tests can read the pages straight from the result, without calling UpdateLayout.
template <typename B>
std::shared_ptr<B> Make(float w, float h, const std::string& markup) {
    auto b = std::make_shared<B>(test::TestStyle());
    b->SetSize(w, h);
    b->SetContent(markup, true);
    return b;
}

// Each page holds one label, "page0", "page1" and so on. The break after the last paragraph adds
// no page, so Pages(3) makes three.
std::string Pages(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "<p>page" + std::to_string(i) + "</p><pbr/>";
    return s;
}

// Gives an empty name when the sprite or its element is missing, so a comparison fails instead of
// following a null pointer.
std::string FaceName(const Button& b) {
    const auto& sprite = b.GetBackgroundSprite();
    return sprite && sprite->GetElement() ? sprite->GetElement()->name : "";
}

TEST_F(BrowserFixture, DoublePagesPairUpAndFlowInHalfWidth) {
    auto b = Make<DoublePageBrowser>(600, 400, Pages(3));
    // Three pages of text are filled up to four, because each spread needs a left and a right
    // page.
    ASSERT_EQ(b->GetPageCount(), 4);
    // The added page is a real container without children, so code that walks the pages finds no
    // null at the end.
    EXPECT_NE(dynamic_cast<MultiLayerFContainer*>(b->GetPageContainers()[3].get()), nullptr);
    EXPECT_EQ(b->GetPageContainers()[3]->GetChildCount(), 0);
    // Text flows in half the browser's width: 300 less the margin of 30.
    EXPECT_FLOAT_EQ(b->GetDefaultRightMargin(), 270);
    EXPECT_FLOAT_EQ(b->GetDefaultImagePadding(), 0.025f);
    // The layers stand at the middle of each half, a quarter of 600 either side of the centre.
    EXPECT_FLOAT_EQ(b->GetLeftPageLayer()->GetX(), -150);
    EXPECT_FLOAT_EQ(b->GetRightPageLayer()->GetX(), 150);
    // Page-local x: layout x - width / 4.
    auto* label = dynamic_cast<FLabel*>(b->GetPageContainers()[0]->GetChildAt(0).get());
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->GetX(), 30 - 150);
    EXPECT_EQ(b->GetLeftPageLayer()->GetChildAt(0), b->GetPageContainers()[0]);
    EXPECT_EQ(b->GetRightPageLayer()->GetChildAt(0), b->GetPageContainers()[1]);

    // Two spreads: two dots, (600 - 180) / 1 = 420 > 60, so 60 apart and centred.
    const auto& dots = b->GetPageIndicatorButtons();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_FLOAT_EQ(dots[0]->GetX(), -30);
    EXPECT_FLOAT_EQ(dots[1]->GetX(), 30);
    EXPECT_FALSE(b->GetPreviousPageButton()->IsVisible());
    EXPECT_TRUE(b->GetNextPageButton()->IsVisible());
    // Paging moves by a whole spread, and the current index names its left page, so it goes from 0
    // to 2.
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    EXPECT_EQ(b->GetRightPageLayer()->GetChildAt(0), b->GetPageContainers()[3]);
    EXPECT_FALSE(b->GetNextPageButton()->IsVisible());
    EXPECT_TRUE(b->GetPreviousPageButton()->IsVisible());
    EXPECT_EQ(FaceName(*dots[1]), "radio_button_pressed");
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    b->PreviousPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    // Index 3 lies within the four pages but is the right page of its spread, and DisplayPage must
    // return false for it.
    EXPECT_FALSE(b->DisplayPage(3));
}

// An odd number of spreads has a middle dot, which takes its own pair of faces from the style.
// They are set before the browser is built, which is why Make, with its plain test style, is not
// used.
TEST_F(BrowserFixture, DoublePageOddSpreadsUseTheCentreDot) {
    Style style = test::TestStyle();
    style.browserPageIndicatorCentreElementName = "tick";
    style.browserPageIndicatorCentreCurrentElementName = "cross";
    auto b = std::make_shared<DoublePageBrowser>(style);
    b->SetSize(600, 400);
    b->SetContent(Pages(6), true);
    ASSERT_EQ(b->GetSpreadCount(), 3);
    const auto& dots = b->GetPageIndicatorButtons();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(FaceName(*dots[0]), "radio_button_pressed");
    EXPECT_EQ(FaceName(*dots[1]), "tick");
    // Touches reach the browser through the stage, so it has to be there before Press and Release.
    _platform->Stage().AddChild(b);
    // The dots' height: the bottom edge at -200 plus 0.45 of the 60-unit indicator band.
    const float y = -200 + 27;
    // Dots 60 apart around the middle: releasing the middle one shows its spread's left page.
    Press({0, y});
    Release({0, y});
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    EXPECT_EQ(FaceName(*dots[1]), "cross");
    EXPECT_EQ(FaceName(*dots[0]), "radio_button");
    b->RemoveFromContainer();

    // One spread: nothing shown.
    auto one = Make<DoublePageBrowser>(600, 400, Pages(1));
    // A single page still gets an empty partner, which makes two pages but one spread.
    EXPECT_EQ(one->GetPageCount(), 2);
    EXPECT_TRUE(one->GetPageIndicatorButtons().empty());
    EXPECT_FALSE(one->GetNextPageButton()->IsVisible());
}

TEST_F(BrowserFixture, DoublePageBackgroundsArePrepared) {
    // The document names only a right picture. The left page gets a background as well, with its
    // sprite turned by 180 degrees and sized to half the browser, 300 × 400.
    auto b = Make<DoublePageBrowser>(600, 400, "<background right=\"paper\"/>" + Pages(2));
    ASSERT_NE(b->GetRightBackgroundContainer(), nullptr);
    ASSERT_NE(b->GetLeftBackgroundContainer(), nullptr);
    auto* left = dynamic_cast<FSprite*>(b->GetLeftBackgroundContainer()->GetChildAt(0).get());
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->GetRotation(), 180);
    EXPECT_FLOAT_EQ(left->GetWidth(), 300);
    EXPECT_FLOAT_EQ(left->GetHeight(), 400);
    EXPECT_FLOAT_EQ(b->GetLeftBackgroundContainer()->GetX(), -150);
    auto none = Make<DoublePageBrowser>(600, 400, Pages(2));
    // Without a background in the document the container is null, so callers have to test for it.
    EXPECT_EQ(none->GetRightBackgroundContainer(), nullptr);
}

// Records what is played.
class RecordingAudio : public NullAudio {
  public:
    // Notes the path, then leaves it to the base class to supply the clip id.
    AudioClipId LoadClip(const std::string& path) override {
        loaded.push_back(path);
        return NullAudio::LoadClip(path);
    }
    // Only records the clip; the base class is not called.
    void PlayOneShot(AudioClipId clip, float volume) override {
        played.push_back(clip);
        (void)volume;
    }
    std::vector<std::string> loaded;
    std::vector<AudioClipId> played;
};

// Advances in frames of 1/60 second until the time is reached. Rounding in the float sum can add a
// frame, so 0.2 seconds is 12 or 13 frames and checks in the middle of a turn need some tolerance.
void RunFor(Platform& platform, float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.0f)
        platform.AdvanceFrame(1 / 60.0f);
}

TEST_F(BrowserFixture, TurningSinglePageTurnsAndDecoratesItsPages) {
    RecordingAudio audio;
    // The browser receives a plain pointer to the player, and the player uses the audio. Declaring
    // them in this order destroys the browser first.
    SoundPlayer player(audio, _platform->Tweens());
    auto b = Make<TurningSinglePageBrowser>(600, 400, Pages(3));
    b->SetSoundPlayer(&player);
    b->SetNextPageTurnSound("sounds/page_next");
    ASSERT_EQ(b->GetPageCount(), 3);
    // Without a background of its own it stands on paper.
    auto* bg = dynamic_cast<FSprite*>(b->GetBackgroundLayer()->GetChildAt(0).get());
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetElement()->name, "paper");
    // Page 0: its label, three dots and the next arrow; page 1 also a previous arrow.
    EXPECT_EQ(b->GetPageContainers()[0]->GetChildCount(), 1 + 3 + 1);
    EXPECT_EQ(b->GetPageContainers()[1]->GetChildCount(), 1 + 1 + 3 + 1);
    // The last page has its label, a previous arrow and three dots, but no next arrow.
    EXPECT_EQ(b->GetPageContainers()[2]->GetChildCount(), 1 + 1 + 3);
    // On page 1 the label is child 0, the previous arrow child 1 and the dots children 2 to 4.
    // Child 3 is therefore the middle dot, the one marking this page as current.
    auto* dot = dynamic_cast<FSprite*>(b->GetPageContainers()[1]->GetChildAt(3).get());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetElement()->name, "radio_button_pressed");
    EXPECT_FLOAT_EQ(dot->GetX(), 0);
    // The face is 30 units high and is drawn at 0.7 of the 60-unit band: 42 / 30 = 1.4.
    EXPECT_FLOAT_EQ(dot->GetScaleX(), 60 * 0.7f / 30);

    auto oldPage = b->GetPageContainers()[0];
    b->NextPage();
    // A forward turn changes the index at once, while the old page is still folding away in the
    // turning layer. A backward turn, further down, changes it only when it has finished.
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(b->IsTurningPageInProgress());
    EXPECT_EQ(oldPage->GetContainer(), b->GetTurningPageLayer().get());
    // The button is hidden for the length of the turn although another page follows; it returns
    // once the turn is over.
    EXPECT_FALSE(b->GetNextPageButton()->IsVisible());
    ASSERT_EQ(audio.loaded.size(), 1u);
    EXPECT_EQ(audio.loaded[0], "sounds/page_next");
    EXPECT_EQ(audio.played.size(), 1u);
    b->NextPage();  // ignored while turning
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    RunFor(*_platform, 0.2f);
    EXPECT_NEAR(b->GetShine()->GetAlpha(), 0.4f, 0.05f);
    RunFor(*_platform, 0.3f);
    EXPECT_FALSE(b->IsTurningPageInProgress());
    EXPECT_EQ(b->GetTurningPageLayer()->GetChildCount(), 0);
    EXPECT_TRUE(b->GetNextPageButton()->IsVisible());

    // Back: the previous page unfolds over the current one, then is shown normally.
    b->PreviousPage();
    EXPECT_TRUE(b->IsTurningPageInProgress());
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    // The page coming back starts folded flat, at zero width, and widens from there.
    EXPECT_FLOAT_EQ(b->GetTurningPageLayer()->GetScaleX(), 0);
    RunFor(*_platform, 0.5f);
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    EXPECT_EQ(b->GetPageContainers()[0]->GetContainer(), b->GetPageLayer().get());
    EXPECT_EQ(b->GetTurningPageLayer()->GetChildCount(), 0);
    EXPECT_EQ(audio.played.size(), 1u);  // no previous-page sound was set
    // On the first page there is nothing to go back to, so no turn may start.
    b->PreviousPage();
    EXPECT_FALSE(b->IsTurningPageInProgress());
}

// The third dot, at x = 30, is tapped twice from page 0. The first tap leads to page 1 and the
// second to page 2, where the plain single-page browser would jump straight to page 2.
TEST_F(BrowserFixture, TurningSinglePageDotsStepOnePageTowardThemselves) {
    auto b = Make<TurningSinglePageBrowser>(600, 400, Pages(3));
    _platform->Stage().AddChild(b);
    const float y = -200 + 27;
    Tap({30, y});
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    // The turn has to end before the next tap, since paging is ignored while a page is turning.
    RunFor(*_platform, 0.5f);
    Tap({30, y});
    RunFor(*_platform, 0.5f);
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    // A relayout during a turn leaves nothing turning.
    Tap({-30, y});
    EXPECT_TRUE(b->IsTurningPageInProgress());
    b->UpdateLayout();
    EXPECT_FALSE(b->IsTurningPageInProgress());
    EXPECT_EQ(b->GetTurningPageLayer()->GetChildCount(), 0);
    // The broken-off turn was heading from page 2 to page 1, and the relayout went back to page 0.
    // Letting the time run on shows that no leftover animation still changes the page.
    RunFor(*_platform, 0.5f);
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    b->RemoveFromContainer();
}

TEST_F(BrowserFixture, TurningDoublePageTurnsInTwoStages) {
    Style style = test::TestStyle();
    style.browserPageIndicatorCentreLeftElementName = "tick";
    style.browserPageIndicatorCentreRightElementName = "cross";
    auto b = std::make_shared<TurningDoublePageBrowser>(style);
    b->SetSize(600, 400);
    // The padding is already available from the size, before there is any content.
    EXPECT_FLOAT_EQ(b->GetDefaultImagePadding(), 10);
    b->SetContent(Pages(6), true);
    ASSERT_EQ(b->GetSpreadCount(), 3);
    // Paper under both pages; the left one turned round.
    ASSERT_EQ(b->GetBackgroundLayer()->GetChildCount(), 2);
    // Three spreads: the middle dot is drawn as two halves at the spine.
    const auto& left0 = *b->GetPageContainers()[0];
    const auto& right0 = *b->GetPageContainers()[1];
    // The left half of the centre dot is the last child added to the left page. Page-local x runs
    // from -150 to 150, so x = 150 with a right-edge anchor makes it end exactly at the spine.
    auto* half = dynamic_cast<FSprite*>(left0.GetChildAt(left0.GetChildCount() - 1).get());
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetElement()->name, "tick");
    EXPECT_FLOAT_EQ(half->GetX(), 150);
    EXPECT_FLOAT_EQ(half->GetAnchorX(), 1);
    // The right page of the first spread: the other half, the third dot and the next arrow.
    EXPECT_EQ(right0.GetChildCount(), 1 + 3);

    // The current right page, 1, folds away first in its turning layer. Page 3 already lies
    // beneath it in the normal right layer, ready to be uncovered.
    b->NextPage();
    EXPECT_TRUE(b->IsTurningPageInProgress());
    EXPECT_EQ(b->GetPageContainers()[1]->GetContainer(), b->GetTurningRightPageLayer().get());
    EXPECT_EQ(b->GetPageContainers()[3]->GetContainer(), b->GetRightPageLayer().get());
    b->NextPage();  // ignored during the turn
    // Seventeen frames, about 0.28 seconds: late enough for the second stage to have begun, too
    // early for the turn to have ended.
    RunFor(*_platform, 0.27f);
    // Stage two: the next spread's left page unfolds under its shadow.
    EXPECT_EQ(b->GetPageContainers()[2]->GetContainer(), b->GetTurningLeftPageLayer().get());
    EXPECT_GT(b->GetShadow()->GetAlpha(), 0.5f);
    RunFor(*_platform, 0.3f);
    EXPECT_FALSE(b->IsTurningPageInProgress());
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    // When the turn ends, the unfolded page moves from the turning layer to the normal left layer,
    // leaving both turning layers empty.
    EXPECT_EQ(b->GetPageContainers()[2]->GetContainer(), b->GetLeftPageLayer().get());
    EXPECT_EQ(b->GetTurningLeftPageLayer()->GetChildCount(), 0);
    EXPECT_EQ(b->GetTurningRightPageLayer()->GetChildCount(), 0);

    // Going back mirrors this: left page 2 is the one that folds first, and page 0 already lies
    // beneath it.
    b->PreviousPage();
    EXPECT_EQ(b->GetPageContainers()[2]->GetContainer(), b->GetTurningLeftPageLayer().get());
    EXPECT_EQ(b->GetPageContainers()[0]->GetContainer(), b->GetLeftPageLayer().get());
    RunFor(*_platform, 0.6f);
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    EXPECT_FALSE(b->IsTurningPageInProgress());
    EXPECT_TRUE(b->GetNextPageButton()->IsVisible());

    // From the last spread there is no next turn.
    b->DisplayPage(4);
    // Page 4 is the left page of the third and last spread, reached directly with DisplayPage.
    b->NextPage();
    EXPECT_FALSE(b->IsTurningPageInProgress());
}

}  // namespace
}  // namespace tavix
