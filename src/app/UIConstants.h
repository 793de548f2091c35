#pragma once
// The layout numbers, colours and text styles of the 480 × 600 design area, and the one scale
// that fits that area onto the real screen.
#include "app/ScreenLayout.h"
#include "platform/util/FMath.h"
#include "widgets/Style.h"

namespace tavix {

class UIConstants {
  public:
    static constexpr float GAME_WIDTH = 480;
    static constexpr float GAME_HEIGHT = 600;
    static constexpr float SCORE_BAR_HEIGHT = 48;
    static constexpr float BOARD_SIZE = GAME_WIDTH;
    static constexpr float BOARD_HALF_SIZE = GAME_WIDTH * 0.5f;
    static constexpr float BOARD_TILE_SIZE = GAME_WIDTH * 0.05f;
    static constexpr float BOARD_TOWER_SIZE = GAME_WIDTH * 0.1f;
    static constexpr FVector2 BOARD_POS{0, GAME_HEIGHT * 0.5f - SCORE_BAR_HEIGHT - BOARD_HALF_SIZE};
    static constexpr float CONTROL_BAR_WIDTH = GAME_WIDTH;
    static constexpr float CONTROL_BAR_HEIGHT = 72;
    static constexpr float CONTROL_BAR_BUTTON_WIDTH = 120;
    static constexpr float CONTROL_BAR_TOWER_BUTTON_WIDTH = 66;
    static constexpr float CONTROL_BAR_TOWER_BOOKEND_WIDTH = 9;
    static constexpr FVector2 SCORE_BAR_POS{0, GAME_HEIGHT * 0.5f - SCORE_BAR_HEIGHT * 0.5f};
    static constexpr FVector2 SCORE_BAR_LEFT_BUTTON_POS{
        SCORE_BAR_HEIGHT * 0.5f - GAME_WIDTH * 0.5f, GAME_HEIGHT * 0.5f - SCORE_BAR_HEIGHT * 0.5f};
    static constexpr FVector2 SCORE_BAR_RIGHT_BUTTON_POS{
        GAME_WIDTH * 0.5f - SCORE_BAR_HEIGHT * 0.5f, GAME_HEIGHT * 0.5f - SCORE_BAR_HEIGHT * 0.5f};
    static constexpr FVector2 CONTROL_BAR_POS{0, CONTROL_BAR_HEIGHT * 0.5f - GAME_HEIGHT * 0.5f};
    // On a phone tall enough for the bars' rows, the score bar's first row (the sound button,
    // the score and the wave strip, from its left edge) spans the screen's width.
    static constexpr float SCORE_BAR_FIRST_ROW_WIDTH = 306;

    static constexpr FColor TEXT_COLOR{1, 1, 1, 1};
    static constexpr FColor TEXT_ALT_COLOR{0.8f, 0.8f, 1, 1};
    static constexpr FColor DISABLED_MENU_ITEM_COLOR{0.4f, 0, 0, 1};
    static constexpr FColor HEADING_COLOR{1, 1, 0.6f, 1};

    // Set by Init, each a fraction of STYLE().defaultLabelScale.
    static inline float LEVEL_SELECT_BUTTON_LABEL_SCALE = 0;
    static inline float CONTROL_BUTTON_LABEL_SCALE = 0;
    static inline float CONTROL_BUTTON_TITLE_SCALE = 0;
    static inline float WAVE_INDICATOR_SCALE = 0;
    static inline float SCORE_BAR_TITLE_SCALE = 0;
    static inline float SCORE_BAR_LABEL_SCALE = 0;
    static inline float GAME_OVER_TITLE_SCALE = 0;
    static inline float GAME_OVER_LABEL_SCALE = 0;
    static inline float GAME_OVER_LABEL_SMALL_SCALE = 0;
    static inline float GAME_OVER_LABEL_TINY_SCALE = 0;

    // The screen fit, set by Init: the top layer's scale and position.
    static inline float screenScale = 1;
    static inline FVector2 screenPosition{0, 0};
    // Where the screens' bands go on this screen, set by Init with the fit.
    static inline ScreenLayout layout;

    // The game's text and widget style.
    static const Style& STYLE();
    // STYLE with the smaller browser text of the instructions dialog.
    static const Style& INSTRUCTIONS_DIALOG_STYLE();

    // Fits the design area to the current platform's stage (with the zoom view option), then
    // sets the label scales. Runs at start, on every resize and when the zoom option changes.
    static void Init();
    // The screen fit for the current platform's stage and zoom view option.
    static void CalculateScreenSizeAndPosition();
    // The screen fit for a screen of width × height scene-graph units with the given safe
    // insets.
    static void CalculateScreenSizeAndPosition(float screenWidth, float screenHeight, bool zoomView,
                                               const FStage::Insets& insets = {});
    static void InitLabelScales();
};

}  // namespace tavix
