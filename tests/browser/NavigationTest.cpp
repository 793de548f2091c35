// Page display: buttons and indicator dots, paging by tap, swipe and dots, and maximizing a
// pagelet over the page, driven through the real touch dispatch.
#include <gtest/gtest.h>

#include "browser/BrowserFixture.h"
#include "browser/FContainerPagelet.h"
#include "browser/PageletFactory.h"
#include "widgets/Button.h"

namespace tavix {
namespace {

using test::BrowserFixture;

const char* THREE_PAGES = "<p>a</p><pbr/><p>b</p><pbr/><p>c</p>";

std::string FaceName(const Button& b) {
    const auto& sprite = b.GetBackgroundSprite();
    return sprite && sprite->GetElement() ? sprite->GetElement()->name : "";
}

TEST_F(BrowserFixture, IndicatorsOfThreePagesStandCentred) {
    auto b = MakeBrowser(600, 400, THREE_PAGES);
    ASSERT_EQ(b->GetPageCount(), 3);
    const auto& dots = b->GetPageIndicatorButtons();
    ASSERT_EQ(dots.size(), 3u);
    // Spacing (600 - 120) / 2 = 240 is more than 30: the dots are 30 apart, centred.
    const float y = -200 + 0.45f * 60;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(dots[static_cast<size_t>(i)]->GetX(),
                        -30.0f + 30.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(dots[static_cast<size_t>(i)]->GetY(), y);
        EXPECT_TRUE(dots[static_cast<size_t>(i)]->IsVisible());
    }
    EXPECT_EQ(FaceName(*dots[0]), "radio_button_pressed");
    EXPECT_EQ(FaceName(*dots[1]), "radio_button");
    // Dots are as high as the band; their faces and the page buttons are drawn at 0.7.
    EXPECT_FLOAT_EQ(dots[0]->GetScaleX(), 2);
    EXPECT_FLOAT_EQ(dots[0]->GetBackgroundSprite()->GetScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(b->GetNextPageButton()->GetScaleX(), 60.0f / 40 * 0.7f);
    EXPECT_FLOAT_EQ(b->GetPreviousPageButton()->GetX(), 30 - 300);
    EXPECT_FLOAT_EQ(b->GetNextPageButton()->GetX(), 300 - 30);
    EXPECT_FLOAT_EQ(b->GetNextPageButton()->GetY(), y);
    // First page: no previous button.
    EXPECT_FALSE(b->GetPreviousPageButton()->IsVisible());
    EXPECT_TRUE(b->GetNextPageButton()->IsVisible());
    b->NextPage();
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    EXPECT_TRUE(b->GetPreviousPageButton()->IsVisible());
    EXPECT_FALSE(b->GetNextPageButton()->IsVisible());
    EXPECT_EQ(FaceName(*dots[2]), "radio_button_pressed");
    EXPECT_EQ(FaceName(*dots[0]), "radio_button");
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    b->Home();
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    EXPECT_FALSE(b->DisplayPage(3));
    EXPECT_FALSE(b->DisplayPage(-1));
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
}

TEST_F(BrowserFixture, ManyPagesSpreadTheDotsOverTheBand) {
    std::string markup;
    for (int i = 0; i < 30; ++i)
        markup += "<p>x</p><pbr/>";
    auto b = MakeBrowser(600, 400, markup);
    ASSERT_EQ(b->GetPageCount(), 30);
    const auto& dots = b->GetPageIndicatorButtons();
    // (600 - 120) / 29 is below 30: first dot at A = 60, then that spacing.
    EXPECT_FLOAT_EQ(dots.front()->GetX(), 60 - 300);
    EXPECT_NEAR(dots.back()->GetX(), 300 - 60, 1e-3);
}

TEST_F(BrowserFixture, OnePageShowsNoButtonsAndIgnoresEdgeTaps) {
    auto b = MakeBrowser(600, 400, "<p>only</p>");
    _platform->Stage().AddChild(b);
    EXPECT_TRUE(b->GetPageIndicatorButtons().empty());
    EXPECT_FALSE(b->GetPreviousPageButton()->IsVisible());
    EXPECT_FALSE(b->GetNextPageButton()->IsVisible());
    Tap({280, 0});
    Tap({-280, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    b->RemoveFromContainer();
}

TEST_F(BrowserFixture, TapAndSwipePaging) {
    auto b = MakeBrowser(600, 400, THREE_PAGES);
    _platform->Stage().AddChild(b);
    // The middle half never pages.
    Tap({100, 0});
    Tap({-100, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    // Begun on the right quarter, released anywhere on the right half: next page on release.
    Press({200, 50});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    Release({20, -50});
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    // Released on the left half: nothing.
    Press({200, 0});
    Move({180, 0});
    Release({-20, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    // A swipe left by more than 600 / 12 pages at once, and only once.
    Press({250, 0});
    Move({195, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    Move({100, 0});
    Release({100, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    // From the left quarter: back.
    Tap({-200, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    Press({-250, 0});
    Move({-190, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    Release({-190, 0});

    // Without tap paging a tap does nothing; without both, the touch is not even taken.
    b->SetTapPagingEnabled(false);
    Tap({200, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    b->SetSwipePagingEnabled(false);
    Press({250, 0});
    Move({100, 0});
    Release({100, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    b->RemoveFromContainer();
}

TEST_F(BrowserFixture, ButtonsAndDotsPage) {
    auto b = MakeBrowser(600, 400, THREE_PAGES);
    _platform->Stage().AddChild(b);
    const float y = -200 + 27;
    Tap({270, y});  // next button
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    Tap({-270, y});  // previous button
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    Tap({30, y});  // third dot
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    Tap({30, y});  // the current page's dot changes nothing
    EXPECT_EQ(b->GetCurrentPageIndex(), 2);
    Tap({0, y});
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    b->RemoveFromContainer();
}

// 100 × 50 and remembers what it was told.
class BigPagelet : public FContainerPagelet {
  public:
    float GetWidth() override { return 100; }
    float GetHeight() override { return 50; }
};

TEST_F(BrowserFixture, MaximizingLocksPagingUntilMinimized) {
    PageletFactory::Register<BigPagelet>("BigPagelet");
    auto b = MakeBrowser(
        600, 400, "<pagelet name=\"big\" classname=\"BigPagelet\" width=\"200\"/><pbr/><p>2</p>");
    _platform->Stage().AddChild(b);
    auto pagelet = b->GetPageletRegistry().GetEntry("big")->pagelet;
    const auto home = b->GetPageContainers()[0];
    const float homeX = pagelet->GetX(), homeY = pagelet->GetY();

    pagelet->RequestMaximize();
    EXPECT_EQ(b->GetMaximizedPagelet(), pagelet.get());
    EXPECT_TRUE(b->IsPagingLocked());
    EXPECT_EQ(pagelet->GetContainer(), b->GetMaximizedPageletLayer().get());
    EXPECT_FALSE(b->GetNextPageButton()->IsVisible());
    EXPECT_FALSE(b->GetPageIndicatorButtons()[0]->IsVisible());
    // It keeps its place on the screen at first.
    EXPECT_FLOAT_EQ(pagelet->GetX(), homeX);
    EXPECT_FLOAT_EQ(pagelet->GetY(), homeY);
    b->NextPage();
    Tap({200, 0});
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    for (int i = 0; i < 20; ++i)
        _platform->AdvanceFrame(1 / 60.0f);
    // 600 / 2 = 300 fits the 400 height: scaled to the screen's width.
    EXPECT_FLOAT_EQ(pagelet->GetX(), 0);
    EXPECT_FLOAT_EQ(pagelet->GetY(), 0);
    EXPECT_FLOAT_EQ(pagelet->GetScaleX(), 6);
    EXPECT_TRUE(pagelet->IsMaximized());

    pagelet->RequestMinimize();
    EXPECT_EQ(b->GetMaximizedPagelet(), nullptr);
    EXPECT_FALSE(b->IsPagingLocked());
    EXPECT_TRUE(b->GetNextPageButton()->IsVisible());
    for (int i = 0; i < 20; ++i)
        _platform->AdvanceFrame(1 / 60.0f);
    EXPECT_FALSE(pagelet->IsMaximized());
    EXPECT_EQ(pagelet->GetContainer(), home.get());
    EXPECT_FLOAT_EQ(pagelet->GetX(), homeX);
    EXPECT_FLOAT_EQ(pagelet->GetY(), homeY);
    EXPECT_FLOAT_EQ(pagelet->GetScaleX(), 2);
    EXPECT_EQ(b->GetMaximizedPageletLayer()->GetChildCount(), 0);
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
    b->RemoveFromContainer();
}

TEST_F(BrowserFixture, ANewLayoutUnlocksPaging) {
    auto b = MakeBrowser(600, 400, THREE_PAGES);
    b->SetPagingLocked(true);
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 0);
    b->UpdateLayout();
    b->NextPage();
    EXPECT_EQ(b->GetCurrentPageIndex(), 1);
}

}  // namespace
}  // namespace tavix
