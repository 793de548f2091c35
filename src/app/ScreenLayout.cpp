#include "app/ScreenLayout.h"

#include <algorithm>

namespace tavix {

namespace {
constexpr float DESIGN_WIDTH = 480;
constexpr float DESIGN_HEIGHT = 600;
constexpr float BOARD_SIZE = 480;
// The board's centre in the design area, below the 48-unit score bar.
constexpr float BOARD_CENTRE_Y = DESIGN_HEIGHT / 2 - 48 - BOARD_SIZE / 2;
// A screen at least this many times as wide as high puts the bars beside the board.
constexpr float SIDE_LAYOUT_ASPECT = 2;
}  // namespace

FVector2 ScreenLayout::Place(FVector2 design) const {
    if (design.y >= BOARD_CENTRE_Y + BOARD_SIZE / 2) return design + topOffset;
    if (design.y < BOARD_CENTRE_Y - BOARD_SIZE / 2) return design + bottomOffset;
    return design + boardOffset;
}

ScreenLayout ScreenLayout::For(float width, float height, const FStage::Insets& insets,
                               bool zoomView) {
    ScreenLayout layout;
    if (width <= 0 || height <= 0) return layout;
    const float usableWidth = std::max(1.0f, width - insets.left - insets.right);
    const float usableHeight = std::max(1.0f, height - insets.top - insets.bottom);
    if (height * DESIGN_WIDTH > width * DESIGN_HEIGHT) {
        layout.kind = Kind::TALL;
        layout.scale = usableWidth / DESIGN_WIDTH;
    } else if (width >= SIDE_LAYOUT_ASPECT * height) {
        layout.kind = Kind::SIDE;
        layout.scale = std::min(usableHeight / BOARD_SIZE, usableWidth / (2 * DESIGN_WIDTH));
    } else {
        layout.scale = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    }
    // Without the zoom view a small margin is left around the design area.
    if (!zoomView) layout.scale *= 0.95f;
    if (layout.kind == Kind::STANDARD) return layout;
    const float s = layout.scale;
    const float w = width / s;
    const float h = height / s;
    layout.visible = FRect(-w / 2, -h / 2, w, h);
    const float left = -w / 2 + insets.left / s;
    const float right = w / 2 - insets.right / s;
    const float top = h / 2 - insets.top / s;
    const float bottom = -h / 2 + insets.bottom / s;
    if (layout.kind == Kind::TALL) {
        const float centreX = (left + right) / 2;
        layout.topOffset = {centreX, top - DESIGN_HEIGHT / 2};
        layout.bottomOffset = {centreX, bottom + DESIGN_HEIGHT / 2};
        // The board centred in the room the two bars leave.
        layout.boardOffset = {centreX, (layout.topOffset.y + layout.bottomOffset.y) / 2};
    } else {
        const float boardCentreX = right - BOARD_SIZE / 2;
        const float barsCentreX = (left + right - BOARD_SIZE) / 2;
        layout.topOffset = {barsCentreX, top - DESIGN_HEIGHT / 2};
        layout.bottomOffset = {barsCentreX, bottom + DESIGN_HEIGHT / 2};
        layout.boardOffset = {boardCentreX, (top + bottom) / 2 - BOARD_CENTRE_Y};
    }
    return layout;
}

}  // namespace tavix
