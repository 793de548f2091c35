/*
 * Checks how three kinds of progress bar turn a proportion into a picture, a cross-fade or a
 * stretched width, and how a sized container is shown and hidden. The fixture fills the test
 * atlases with numbered picture series and two slider elements, from which the bars pick by name.
 * Proportions outside 0 to 1 are tried on the bars as well, and must be held to that range both in
 * what is shown and in what is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/TestAtlas.h"
#include "widgets/ProgressBarFContainer.h"
#include "widgets/SizedFContainer.h"
#include "widgets/SmoothProgressBarFContainer.h"
#include "widgets/StretchProgressBarFContainer.h"

namespace tavix {
namespace {

std::vector<test::TestElement> Series(const std::string& base, int max) {
    std::vector<test::TestElement> elements;
    // The end is included, so max 4 makes five elements, from base0 to base4: one for the empty
    // bar and one for each step.
    for (int i = 0; i <= max; ++i)
        elements.push_back({base + std::to_string(i), 20, 4});
    return elements;
}

class ProgressBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto elements = Series("health_bar_", 20);
        auto progress = Series("progress_bar_", 16);
        auto smooth = Series("smooth_", 4);
        elements.insert(elements.end(), progress.begin(), progress.end());
        elements.insert(elements.end(), smooth.begin(), smooth.end());
        // The bar is 10 wide, so a full length of 200 means scale 20. Its height of 8 against the
        // background's 30 lets the hit tests tell which of the two counts.
        elements.push_back({"slider_bar", 10, 8});
        elements.push_back({"slider_background", 220, 30});
        test::ResetTestAtlases(elements);
    }
    void TearDown() override { test::ResetTestAtlases(); }
    Platform platform;
};

// A sprite without an element gives a readable name, so a failed check prints "(none)" and nothing
// reads through a null pointer.
std::string Shown(const std::shared_ptr<FSprite>& sprite) {
    return sprite->GetElement() ? sprite->GetElement()->name : "(none)";
}

// The expected pictures follow the whole part of proportion × (max + 1), held to max. For max 20,
// 0.99 × 21 = 20.79 shows 20, 0.04 × 21 = 0.84 shows 0 and 0.05 × 21 = 1.05 shows 1. The reported
// proportion is clamped but not rounded to a step.
TEST_F(ProgressBarTest, SteppedBarRule) {
    struct Case {
        int max;
        float proportion;
        std::string shown;
        float reported;
    };
    const Case cases[] = {
        {20, 0.5f, "health_bar_10", 0.5f},  {20, 0.99f, "health_bar_20", 0.99f},
        {20, 0.04f, "health_bar_0", 0.04f}, {20, 0.05f, "health_bar_1", 0.05f},
        {20, 0, "health_bar_0", 0},         {20, 1, "health_bar_20", 1},
        {16, -0.2f, "progress_bar_0", 0},   {16, 1.7f, "progress_bar_16", 1},
        {16, 0.5f, "progress_bar_8", 0.5f},
    };
    for (const Case& c : cases) {
        ProgressBarFContainer bar(c.max == 20 ? "health_bar_" : "progress_bar_", c.max);
        bar.SetProportion(c.proportion);
        EXPECT_EQ(Shown(bar.GetSprite()), c.shown) << c.proportion;
        EXPECT_FLOAT_EQ(bar.GetCurrentProportion(), c.reported) << c.proportion;
    }
}

TEST_F(ProgressBarTest, SteppedBarStartsEmptyWithOneChildAndTintsItsSprite) {
    ProgressBarFContainer bar("health_bar_", 20);
    EXPECT_EQ(bar.GetChildCount(), 1);
    EXPECT_EQ(Shown(bar.GetSprite()), "health_bar_0");
    EXPECT_FLOAT_EQ(bar.GetCurrentProportion(), 0);
    // This setter follows the same rule as SetProportion: 0.3 × 21 = 6.3 shows picture 6.
    bar.SetCurrentProportion(0.3f);
    EXPECT_EQ(Shown(bar.GetSprite()), "health_bar_6");
    bar.SetColor(FColor(1, 0, 0, 1));
    bar.SetShader(FShader::AdditiveColor);
    EXPECT_EQ(bar.GetSprite()->GetColor(), FColor(1, 0, 0, 1));
    EXPECT_EQ(bar.GetShader(), FShader::AdditiveColor);
}

TEST_F(ProgressBarTest, CrossFadedBarUsesMaxStepsAndFadesTheNextIn) {
    SmoothProgressBarFContainer bar("smooth_", 4);
    // Unlike the stepped bar, this one multiplies by max: 0.3 × 4 = 1.2 puts picture 1 beneath and
    // picture 2 over it at alpha 0.2. The tolerance allows for the float error left after the
    // whole part is taken off.
    bar.SetProportion(0.3f);
    EXPECT_EQ(Shown(bar.GetSprite()), "smooth_1");
    EXPECT_EQ(Shown(bar.GetOverlaySprite()), "smooth_2");
    EXPECT_NEAR(bar.GetOverlaySprite()->GetAlpha(), 0.2f, 1e-5f);
    bar.SetProportion(1.2f);
    EXPECT_EQ(Shown(bar.GetSprite()), "smooth_4");
    // At full there is no next picture to fade in, so the overlay must be invisible.
    EXPECT_FLOAT_EQ(bar.GetOverlaySprite()->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(bar.GetCurrentProportion(), 1);
    // 0.9999 × 4 = 3.9996 still has whole part 3, so the last picture arrives by fading and not by
    // rounding up.
    bar.SetProportion(0.9999f);
    EXPECT_EQ(Shown(bar.GetSprite()), "smooth_3");
    EXPECT_EQ(Shown(bar.GetOverlaySprite()), "smooth_4");
    bar.SetProportion(-1);
    EXPECT_EQ(Shown(bar.GetSprite()), "smooth_0");
    EXPECT_FLOAT_EQ(bar.GetOverlaySprite()->GetAlpha(), 0);

    SmoothProgressBarFContainer withBackground("smooth_", 4, "slider_background");
    // An assertion that stops the test, because the lookups by index below need all three
    // children.
    ASSERT_EQ(withBackground.GetChildCount(), 3);
    EXPECT_EQ(withBackground.GetChildAt(0), withBackground.GetBackgroundSprite());
    EXPECT_EQ(withBackground.GetChildAt(2), withBackground.GetOverlaySprite());
    withBackground.SetColor(FColor(0, 1, 0, 1));
    EXPECT_EQ(withBackground.GetBackgroundSprite()->GetColor(), FColor(0, 1, 0, 1));
    EXPECT_EQ(withBackground.GetOverlaySprite()->GetColor(), FColor(0, 1, 0, 1));
}

TEST_F(ProgressBarTest, StretchedBarGrowsRightwardsFromItsLeftEnd) {
    auto bar = std::make_shared<StretchProgressBarFContainer>("slider_bar", 200);
    platform.Stage().AddChild(bar);
    EXPECT_FLOAT_EQ(bar->GetSprite()->GetScaleX(), 0);
    bar->SetProportion(0.5f);
    EXPECT_FLOAT_EQ(bar->GetSprite()->GetWidth(), 100);
    // Left end at −100, right end at 0, in the bar's own and in stage coordinates.
    FRect r = bar->GetSprite()->GetTextureRect();
    // The rectangle is in the sprite's own coordinates, so its ends go through LocalToGlobal. The
    // bar is centred on the origin, so at full length it would span x -100..100.
    EXPECT_FLOAT_EQ(bar->GetSprite()->LocalToGlobal({r.Left(), 0}).x, -100);
    EXPECT_FLOAT_EQ(bar->GetSprite()->LocalToGlobal({r.Right(), 0}).x, 0);
    bar->SetProportion(1.5f);
    EXPECT_FLOAT_EQ(bar->GetCurrentProportion(), 1);
    EXPECT_FLOAT_EQ(bar->GetSprite()->GetWidth(), 200);
    bar->SetProportion(-0.5f);
    EXPECT_FLOAT_EQ(bar->GetCurrentProportion(), 0);
    EXPECT_FLOAT_EQ(bar->GetSprite()->GetWidth(), 0);
}

TEST_F(ProgressBarTest, StretchedBarContainsTouchesOnItsRectangle) {
    auto bar =
        std::make_shared<StretchProgressBarFContainer>("slider_bar", 200, "slider_background");
    // Centred here, the 200 × 8 rectangle covers x -50..150 and y 16..24, with the left and bottom
    // edges in and the other two out.
    bar->SetPosition(50, 20);
    platform.Stage().AddChild(bar);
    ASSERT_EQ(bar->GetChildCount(), 2);
    EXPECT_EQ(bar->GetChildAt(0), bar->GetBackgroundSprite());
    auto at = [](float x, float y) {
        FTouch t;
        t.position = {x, y};
        return t;
    };
    // The rectangle is the full width by the bar's height (8), not the background's.
    EXPECT_TRUE(bar->Contains(at(-50, 20)));   // left edge
    EXPECT_FALSE(bar->Contains(at(150, 20)));  // right edge
    EXPECT_TRUE(bar->Contains(at(149, 16)));   // bottom edge
    EXPECT_FALSE(bar->Contains(at(149, 24)));  // top edge
    // Inside the background, which covers y 5..35, but above the bar itself.
    EXPECT_FALSE(bar->Contains(at(50, 30)));
    // A background set later makes its own size the rectangle.
    bar->SetBackground("slider_background");
    // The new background replaces the old one, so the count stays at two. The rectangle is now 220
    // × 30 and covers x -60..160 and y 5..35.
    EXPECT_EQ(bar->GetChildCount(), 2);
    EXPECT_TRUE(bar->Contains(at(50, 30)));
    EXPECT_TRUE(bar->Contains(at(-60, 5)));
    EXPECT_FALSE(bar->Contains(at(160, 20)));
}

// Supplies the two sizes the container asks for. The aspect ratio follows from them: 300 / 200 =
// 1.5.
class Panel : public SizedFContainer {
  public:
    float GetWidth() const override { return 300; }
    float GetHeight() const override { return 200; }
};

TEST_F(ProgressBarTest, SizedContainerShowsOnTopAndHides) {
    auto parent = std::make_shared<FContainer>();
    // An earlier child takes index 0, so finding the panel at index 1 shows that it was put on
    // top.
    parent->AddChild(std::make_shared<FContainer>());
    auto panel = std::make_shared<Panel>();
    EXPECT_FLOAT_EQ(panel->GetAspectRatio(), 1.5f);
    panel->SetScale(0.5f);
    EXPECT_FLOAT_EQ(panel->GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(panel->GetScaleY(), 0.5f);
    panel->Show(*parent);
    EXPECT_EQ(parent->GetChildAt(1), panel);
    panel->Hide();
    EXPECT_EQ(parent->GetChildCount(), 1);
    // Hiding detaches the panel without destroying it, as the test still holds a pointer to it.
    EXPECT_EQ(panel->GetContainer(), nullptr);
}

}  // namespace
}  // namespace tavix
