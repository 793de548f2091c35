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

    bool IsStandard() const { return kind == Kind::STANDARD; }
    // Where a point of the design area is in the top layer's units: moved with the band that
    // holds it (the score bar's above the board, the control bar's below it).
    FVector2 Place(FVector2 design) const;

    // The layout of a screen of width × height stage units whose edges keep the given insets
    // (stage units) clear; zoomView off leaves a margin round the standard fit.
    static ScreenLayout For(float width, float height, const FStage::Insets& insets, bool zoomView);
};

}  // namespace tavix
