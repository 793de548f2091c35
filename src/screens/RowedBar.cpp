/*
 * Arrange takes one matrix per row in band coordinates; ChildPlacement converts them to the bar's
 * own and keeps the result until the bar moves or Arrange runs again.
 */
#include "screens/RowedBar.h"

namespace tavix {

void RowedBar::Arrange(const ScreenLayout& layout, bool top) {
    _arranged = _rows && layout.rows.on;
    _childPlacementReady = false;
    if (!_arranged) return;
    for (int r = 0; r < 2; ++r)
        _bandPlacement[r] = layout.RowPlacement(top, r, _rows->first, _rows->second);
}

int RowedBar::RowAt(float bandX) const {
    // Needs _rows to be set; callers ensure it by testing _arranged first. An x exactly on the
    // split belongs to the second row.
    if (_rows->onlyRow >= 0) return _rows->onlyRow == 0 ? 0 : 1;
    return bandX < _rows->splitX ? 0 : 1;
}

FVector2 RowedBar::PlaceDesignPoint(FVector2 design) const {
    if (!_arranged) return design;
    return _bandPlacement[RowAt(design.x)].Transform(design);
}

const FMatrix* RowedBar::ChildPlacement(const FNode& child) const {
    if (!_arranged) return nullptr;
    const FVector2 at = GetPosition();
    if (!_childPlacementReady || at.x != _placedAt.x || at.y != _placedAt.y) {
        // Into the band's coordinates, the row's placement there, and back.
        for (int r = 0; r < 2; ++r) {
            FMatrix m = _bandPlacement[r];
            // With a = 2, c = 0, tx = 10 and the bar at 5, tx becomes 15: a child at 3 lands on
            // 21, which is band 8 placed at 26, less 5.
            m.tx += m.a * at.x + m.c * at.y - at.x;
            m.ty += m.b * at.x + m.d * at.y - at.y;
            _childPlacement[r] = m;
        }
        _placedAt = at;
        _childPlacementReady = true;
    }
    return &_childPlacement[RowAt(at.x + child.GetX())];
}

}  // namespace tavix
