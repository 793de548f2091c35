#pragma once
// The fit of the 480 × 600 design area into the stage, as the game applies it to its top layer:
// scaled by the smaller of the two ratios and centred. Scripted input goes through it, and every
// backend's pointer positions reach the stage through WindowToStage.
#include <algorithm>

#include "platform/util/FMath.h"

namespace tavix {

inline constexpr float DESIGN_AREA_WIDTH = 480;
inline constexpr float DESIGN_AREA_HEIGHT = 600;

// The design area's scale on a stage of the given size; extraFactor is a further factor of the
// game's (its margin when the zoom view is off, for instance).
inline float DesignAreaScale(float stageWidth, float stageHeight, float extraFactor = 1) {
    return std::min(stageWidth / DESIGN_AREA_WIDTH, stageHeight / DESIGN_AREA_HEIGHT) * extraFactor;
}

// A point of the design area (origin at its centre, y up) in stage coordinates. Both origins
// are centres, so centring needs no offset.
inline FVector2 DesignAreaToStage(FVector2 design, float stageWidth, float stageHeight,
                                  float extraFactor = 1) {
    return design * DesignAreaScale(stageWidth, stageHeight, extraFactor);
}

// A point of the window or page (points, top-left origin, y down) on the stage (origin at the
// centre, y up); the stage has the window's size in points.
inline FVector2 WindowToStage(float x, float y, float stageWidth, float stageHeight) {
    return {x - stageWidth / 2, stageHeight / 2 - y};
}

}  // namespace tavix
