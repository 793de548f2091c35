/*
 * Builds the game's two text and widget styles and works out the numbers that depend on the
 * screen. Each style is made once, on first use, and shared from then on. Init fills static
 * fields: the screen fit from the stage's size, its safe insets and the zoom view setting, then
 * the label scales from the main style. Until it has run, those scales are 0.
 */
#include "app/UIConstants.h"

#include "persistence/Preferences.h"
#include "platform/Platform.h"

namespace tavix {

namespace {
Style MakeGameStyle() {
    // Only the common control pictures: none of the browser's own colours, fonts or page
    // pictures carry over.
    Style s = Style::WithCommonControlElements();
    s.color = FColor(1, 1, 1, 1);
    s.pressedColor = FColor(0.8f, 0.8f, 1, 1);
    s.backgroundColor = FColor(1, 1, 1, 1);
    s.backgroundPressedColor = FColor(0.8f, 0.8f, 1, 0.1f);
    s.buttonBackgroundElementName = "control_button_4";
    s.tickElementName = "button_icon_ok";
    s.crossElementName = "button_icon_cancel";
    // The one bitmap font the game loads serves all four styles.
    s.fontNameNormal = "visitor2";
    s.fontNameBold = "visitor2";
    s.fontNameItalic = "visitor2";
    s.fontNameBoldItalic = "visitor2";
    s.defaultBrowserTextScale = 0.5f;
    s.defaultLabelScale = 1.5f;
    s.browserPreviousPageElementName = "page_previous";
    s.browserNextPageElementName = "page_next";
    s.browserPageIndicatorElementName = "page_indicator";
    s.browserPageIndicatorCurrentElementName = "page_indicator_current";
    return s;
}
}  // namespace

const Style& UIConstants::STYLE() {
    static const Style style = MakeGameStyle();
    return style;
}

const Style& UIConstants::INSTRUCTIONS_DIALOG_STYLE() {
    static const Style style = [] {
        // Works on a copy, so the smaller text stays out of the shared style, which keeps 0.5.
        Style s(STYLE());
        s.defaultBrowserTextScale = 0.31f;
        return s;
    }();
    return style;
}

void UIConstants::Init() {
    CalculateScreenSizeAndPosition();
    InitLabelScales();
}

void UIConstants::InitLabelScales() {
    // The scales are multiples of the style's 1.5, so the score bar's label gets 1.5 × 0.4 = 0.6;
    // changing that default resizes them all together.
    const float scale = STYLE().defaultLabelScale;
    LEVEL_SELECT_BUTTON_LABEL_SCALE = scale * 0.28f;
    CONTROL_BUTTON_LABEL_SCALE = scale * 0.2f;
    CONTROL_BUTTON_TITLE_SCALE = scale * 0.37f;
    WAVE_INDICATOR_SCALE = scale * 0.18f;
    SCORE_BAR_TITLE_SCALE = scale * 0.19f;
    SCORE_BAR_LABEL_SCALE = scale * 0.4f;
    GAME_OVER_TITLE_SCALE = scale * 0.3f;
    GAME_OVER_LABEL_SCALE = scale * 0.45f;
    GAME_OVER_LABEL_SMALL_SCALE = scale * 0.3f;
    GAME_OVER_LABEL_TINY_SCALE = scale * 0.2f;
}

void UIConstants::CalculateScreenSizeAndPosition() {
    FStage& stage = Platform::Current().Stage();
    CalculateScreenSizeAndPosition(stage.GetWidth(), stage.GetHeight(), Preferences::IsZoomView(),
                                   stage.GetSafeInsets());
}

void UIConstants::CalculateScreenSizeAndPosition(float screenWidth, float screenHeight,
                                                 bool zoomView, const FStage::Insets& insets) {
    layout = ScreenLayout::For(screenWidth, screenHeight, insets, zoomView);
    // Taken from the layout just computed, so it must follow that assignment.
    screenScale = layout.scale;
    screenPosition = FVector2(0, 0);
}

}  // namespace tavix
