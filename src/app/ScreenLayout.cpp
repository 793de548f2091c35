/*
 * Fits the fixed design area to a screen of any shape. For picks one of three layouts from the
 * aspect ratio, then derives the scale and separate offsets for the top bar, the bottom bar and
 * the board, all in design units with y pointing up. Place applies the offset of the band a design
 * point lies in, while RowPlacement uses the row data that For fills in when a tall screen has
 * room to break the bars into rows.
 */
#include "app/ScreenLayout.h"

#include <algorithm>

#include "app/UIConstants.h"

namespace tavix {

namespace {
using UI = UIConstants;
constexpr float DESIGN_WIDTH = UI::GAME_WIDTH;
constexpr float DESIGN_HEIGHT = UI::GAME_HEIGHT;
constexpr float BOARD_SIZE = UI::BOARD_SIZE;
constexpr float BOARD_CENTRE_Y = UI::BOARD_POS.y;
// A screen at least this many times as wide as high puts the bars beside the board.
constexpr float SIDE_LAYOUT_ASPECT = 2;
constexpr float SCORE_BAR_HEIGHT = UI::SCORE_BAR_HEIGHT;
constexpr float CONTROL_BAR_HEIGHT = UI::CONTROL_BAR_HEIGHT;
// The control bar's rows grow at most this much, and break into rows only if they can grow at
// least the smaller figure.
constexpr float MAX_ROW_SCALE = 1.6f;
constexpr float MIN_ROW_SCALE = 1.3f;
}  // namespace

// Builds the matrix that moves one row of a bar to its place, pinning the row's left end, right
// end or middle to the same spot of the available width.
FMatrix ScreenLayout::RowPlacement(bool top, int row, const BarRow& first,
                                   const BarRow& second) const {
    const float width = rows.right - rows.left;
    float scale = top ? rows.topScale : rows.bottomScale;
    // Both rows are measured whichever one is asked for, so that they share one scale. With 480
    // units available, a row 400 wide limits it to 1.2; a row without width sets no limit and
    // avoids a division by zero.
    for (const BarRow* r : {&first, &second}) {
        if (r->x1 > r->x0) scale = std::min(scale, width / (r->x1 - r->x0));
    }
    const BarRow& r = row == 0 ? first : second;
    using Align = BarRow::Align;
    const float fromX = r.align == Align::LEFT    ? r.x0
                        : r.align == Align::RIGHT ? r.x1
                                                  : (r.x0 + r.x1) / 2;
    const float toX = r.align == Align::LEFT    ? rows.left
                      : r.align == Align::RIGHT ? rows.right
                                                : (rows.left + rows.right) / 2;
    const float fromY = top ? UI::SCORE_BAR_POS.y : UI::CONTROL_BAR_POS.y;
    const float toY = (top ? rows.topRowY : rows.bottomRowY)[row == 0 ? 0 : 1];
    FMatrix m;
    m.a = m.d = scale;
    // The shift makes the anchor land exactly on its target: scale * fromX + tx equals toX, and
    // the same holds for y.
    m.tx = toX - scale * fromX;
    m.ty = toY - scale * fromY;
    return m;
}

// The board's upper edge counts as the top band, but its lower edge still belongs to the board, so
// each point falls in exactly one band.
bool ScreenLayout::InTopBand(FVector2 design) {
    return design.y >= BOARD_CENTRE_Y + BOARD_SIZE / 2;
}

bool ScreenLayout::InBottomBand(FVector2 design) {
    return design.y < BOARD_CENTRE_Y - BOARD_SIZE / 2;
}

FVector2 ScreenLayout::Place(FVector2 design) const {
    if (InTopBand(design)) return design + topOffset;
    if (InBottomBand(design)) return design + bottomOffset;
    return design + boardOffset;
}

ScreenLayout ScreenLayout::For(float width, float height, const FStage::Insets& insets,
                               bool zoomView) {
    ScreenLayout layout;
    if (width <= 0 || height <= 0) return layout;
    const float usableWidth = std::max(1.0f, width - insets.left - insets.right);
    const float usableHeight = std::max(1.0f, height - insets.top - insets.bottom);
    // Compares height / width with the design's own ratio, cross-multiplied to do without the
    // divisions.
    if (height * DESIGN_WIDTH > width * DESIGN_HEIGHT) {
        layout.kind = Kind::TALL;
        layout.scale = usableWidth / DESIGN_WIDTH;
    } else if (width >= SIDE_LAYOUT_ASPECT * height) {
        layout.kind = Kind::SIDE;
        // The board alone must fit the height, while the width is shared by two design widths, as
        // the bars stand beside the board.
        layout.scale = std::min(usableHeight / BOARD_SIZE, usableWidth / (2 * DESIGN_WIDTH));
    } else {
        layout.scale = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    }
    // Without the zoom view a small margin is left around the design area.
    if (!zoomView) layout.scale *= 0.95f;
    if (layout.kind == Kind::STANDARD) return layout;
    const float s = layout.scale;
    // From here on lengths are in design units: screen sizes and insets are divided by the scale,
    // and the origin is the screen's centre.
    const float w = width / s;
    const float h = height / s;
    layout.visible = FRect(-w / 2, -h / 2, w, h);
    const float left = -w / 2 + insets.left / s;
    const float right = w / 2 - insets.right / s;
    const float top = h / 2 - insets.top / s;
    const float bottom = -h / 2 + insets.bottom / s;
    if (layout.kind == Kind::TALL) {
        const float centreX = (left + right) / 2;
        // Puts the design area's upper edge, at DESIGN_HEIGHT / 2, on the usable top; the bottom
        // offset does the same for the lower edge.
        layout.topOffset = {centreX, top - DESIGN_HEIGHT / 2};
        layout.bottomOffset = {centreX, bottom + DESIGN_HEIGHT / 2};
        // The board centred in the room the two bars leave.
        layout.boardOffset = {centreX, (layout.topOffset.y + layout.bottomOffset.y) / 2};
        const float topScale = (right - left) / UI::SCORE_BAR_FIRST_ROW_WIDTH;
        // The height left once the board and two score rows are taken out. Two control rows share
        // it, and if that gives them less than MIN_ROW_SCALE the rows stay off.
        const float spare = top - bottom - BOARD_SIZE - 2 * SCORE_BAR_HEIGHT * topScale;
        const float bottomScale = std::min(MAX_ROW_SCALE, spare / (2 * CONTROL_BAR_HEIGHT));
        if (bottomScale >= MIN_ROW_SCALE) {
            BarRows& rows = layout.rows;
            rows.on = true;
            rows.topScale = topScale;
            rows.bottomScale = bottomScale;
            rows.left = left;
            rows.right = right;
            for (int r = 0; r < 2; ++r) {
                // These are row centres, and row 0 is the upper one in both bars: it lies half a
                // row below the top, but one and a half rows above the bottom.
                rows.topRowY[r] = top - SCORE_BAR_HEIGHT * topScale * (0.5f + float(r));
                rows.bottomRowY[r] = bottom + CONTROL_BAR_HEIGHT * bottomScale * (1.5f - float(r));
            }
            const float boardTop = top - 2 * SCORE_BAR_HEIGHT * topScale;
            const float boardBottom = bottom + 2 * CONTROL_BAR_HEIGHT * bottomScale;
            // The offset is added to design positions, so the board's own design centre is
            // subtracted from the target centre.
            layout.boardOffset.y = (boardTop + boardBottom) / 2 - BOARD_CENTRE_Y;
        }
    } else {
        // The board sits flush right and the bars are centred in what remains: for edges at -500
        // and 500 and a board of 400, the centres are 300 and -200.
        const float boardCentreX = right - BOARD_SIZE / 2;
        const float barsCentreX = (left + right - BOARD_SIZE) / 2;
        layout.topOffset = {barsCentreX, top - DESIGN_HEIGHT / 2};
        layout.bottomOffset = {barsCentreX, bottom + DESIGN_HEIGHT / 2};
        layout.boardOffset = {boardCentreX, (top + bottom) / 2 - BOARD_CENTRE_Y};
    }
    return layout;
}

}  // namespace tavix
