#pragma once
// Where the three bands of a screen go on a screen of a given shape: the score bar's band (top),
// the board's band and the control bar's band (bottom). Screens lay their nodes out in the
// 480 × 600 design area; each band is then only moved.
#include "platform/scene/FStage.h"
#include "platform/util/FMath.h"

namespace tavix {

struct ScreenLayout {
    enum class Kind {
        // The design area fitted and centred, with the frame around it (4 : 5 and wider).
        STANDARD,
        // Taller than 4 : 5 (a phone in portrait): the bands fill the width, the score bar at
        // the top edge, the control bar at the bottom edge, the board centred between them.
        TALL,
        // At least twice as wide as high (a phone in landscape): the board at the full height
        // on the right, the score bar and the control bar on its left.
        SIDE,
    };
    Kind kind = Kind::STANDARD;
    // The top layer's scale: stage units per design unit.
    float scale = 1;
    // The whole screen in design units (origin at the screen's centre, y up).
    FRect visible{-240, -300, 480, 600};
    // How far each band moves from its place in the design area.
    FVector2 topOffset{0, 0};
    FVector2 boardOffset{0, 0};
    FVector2 bottomOffset{0, 0};

    // On a tall screen with room to spare (most phones in portrait) a bar may break into two
    // rows stacked in its band, each scaled up into the spare height: the score bar's rows at
    // the top edge, the control bar's at the bottom edge, the board centred between them.
    struct BarRows {
        bool on = false;
        // Design units of a row per design unit of the band's usual bar.
        float topScale = 1, bottomScale = 1;
        // The usable width, and each row's centre (first row, second row).
        float left = -240, right = 240;
        float topRowY[2] = {0, 0};
        float bottomRowY[2] = {0, 0};
    };
    BarRows rows;
    // One row of a bar: the design-area x range of what it holds, and where it stands across.
    struct BarRow {
        enum class Align { LEFT, CENTRE, RIGHT };
        float x0 = -240, x1 = 240;
        Align align = Align::CENTRE;
    };

    bool IsStandard() const { return kind == Kind::STANDARD; }
    // What takes the design area of a bar with these two rows (the score bar's when top, else
    // the control bar's) into the top layer for one of the rows (0 or 1), when rows are on. A
    // bar's two rows share one scale, the band's unless a row is too wide for it.
    FMatrix RowPlacement(bool top, int row, const BarRow& first, const BarRow& second) const;
    // Whether a point of the design area is in the score bar's band, or in the control bar's.
    static bool InTopBand(FVector2 design);
    static bool InBottomBand(FVector2 design);
    // Where a point of the design area is in the top layer's units: moved with the band that
    // holds it (the score bar's above the board, the control bar's below it).
    FVector2 Place(FVector2 design) const;

    // The layout of a screen of width × height stage units whose edges keep the given insets
    // (stage units) clear; zoomView off leaves a margin round the standard fit.
    static ScreenLayout For(float width, float height, const FStage::Insets& insets, bool zoomView);
};

}  // namespace tavix
