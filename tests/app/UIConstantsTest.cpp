#include <gtest/gtest.h>

#include "app/UIConstants.h"
#include "platform/Platform.h"

namespace tavix {
namespace {

TEST(UIConstants, ScreenFitTable) {
    struct Case {
        float width, height;
        bool zoomView;
        float scale;
    };
    const Case cases[] = {
        {480, 600, true, 1},
        {480, 600, false, 0.95f},
        {960, 800, true, 800.0f / 600.0f},  // landscape: height-bound
        {720, 1600, true, 1.5f},            // tall portrait: width-bound
        {720, 1600, false, 1.5f * 0.95f},
        {48, 60, true, 0.1f},  // only the ratios count
        {960, 1200, true, 2},  // both ratios equal
    };
    for (const Case& c : cases) {
        UIConstants::screenPosition = {5, 5};
        UIConstants::CalculateScreenSizeAndPosition(c.width, c.height, c.zoomView);
        EXPECT_FLOAT_EQ(UIConstants::screenScale, c.scale) << c.width << " x " << c.height;
        EXPECT_EQ(UIConstants::screenPosition, FVector2(0, 0));
    }
}

TEST(UIConstants, InitFitsTheStageWithTheStoredZoomOption) {
    Platform platform;
    platform.SetScreenSize(960, 800);
    UIConstants::Init();  // no option stored: zoom view on
    EXPECT_FLOAT_EQ(UIConstants::screenScale, 800.0f / 600.0f);
    platform.GetSettings().SetInt("zoomView", 1);  // stored "no"
    UIConstants::Init();
    EXPECT_FLOAT_EQ(UIConstants::screenScale, 800.0f / 600.0f * 0.95f);
    EXPECT_FLOAT_EQ(UIConstants::CONTROL_BUTTON_TITLE_SCALE, 1.5f * 0.37f);
    EXPECT_FLOAT_EQ(UIConstants::LEVEL_SELECT_BUTTON_LABEL_SCALE, 0.42f);
    EXPECT_FLOAT_EQ(UIConstants::GAME_OVER_LABEL_SCALE, 0.675f);
}

TEST(UIConstants, DerivedLayout) {
    EXPECT_EQ(UIConstants::BOARD_POS, FVector2(0, 12));
    EXPECT_EQ(UIConstants::SCORE_BAR_POS, FVector2(0, 276));
    EXPECT_EQ(UIConstants::SCORE_BAR_LEFT_BUTTON_POS, FVector2(-216, 276));
    EXPECT_EQ(UIConstants::SCORE_BAR_RIGHT_BUTTON_POS, FVector2(216, 276));
    EXPECT_EQ(UIConstants::CONTROL_BAR_POS, FVector2(0, -264));
    EXPECT_FLOAT_EQ(UIConstants::BOARD_TILE_SIZE, 24);
    EXPECT_FLOAT_EQ(UIConstants::BOARD_TOWER_SIZE, 48);
}

TEST(UIConstants, GameStyleIsItsOwnAndTheInstructionsStyleDiffersOnlyInTextScale) {
    const Style& s = UIConstants::STYLE();
    EXPECT_EQ(s.fontNameNormal, "visitor2");
    EXPECT_EQ(s.fontNameBoldItalic, "visitor2");
    EXPECT_EQ(s.buttonBackgroundElementName, "control_button_4");
    EXPECT_EQ(s.backgroundPressedColor, FColor(0.8f, 0.8f, 1, 0.1f));
    EXPECT_FLOAT_EQ(s.defaultLabelScale, 1.5f);
    // Nothing of the browser's own default leaks in.
    EXPECT_TRUE(s.browserPageIndicatorCentreElementName.empty());
    EXPECT_TRUE(s.browserNextPagePressedElementName.empty());
    EXPECT_EQ(Style::DEFAULT().fontNameNormal, "Arial_46_normal");
    EXPECT_EQ(Style::DEFAULT().browserPageIndicatorCentreElementName, "radio_button");

    const Style& i = UIConstants::INSTRUCTIONS_DIALOG_STYLE();
    EXPECT_FLOAT_EQ(i.defaultBrowserTextScale, 0.31f);
    EXPECT_FLOAT_EQ(s.defaultBrowserTextScale, 0.5f);
    Style copy(i);
    copy.defaultBrowserTextScale = s.defaultBrowserTextScale;
    EXPECT_TRUE(copy == s);
}

}  // namespace
}  // namespace tavix
