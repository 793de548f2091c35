#pragma once
// A bar, or a layer of one, whose children break into two rows on a tall screen with room to
// spare: a child left of the split goes to the first row, the others to the second (or all of
// them to one row), each row scaled up and placed where the layout puts it. Elsewhere it is a
// plain container. The bar's own position is its place in its band, whose container then
// stands at the band's origin.
#include <optional>

#include "app/ScreenLayout.h"
#include "platform/scene/FContainer.h"

namespace tavix {

class RowedBar : public FContainer {
  public:
    struct Rows {
        // Band x (design units) where the second row begins.
        float splitX = 0;
        ScreenLayout::BarRow first, second;
        // Every child in this row (0 or 1) whatever its x; -1: by x.
        int onlyRow = -1;
    };
    // A bar's two halves, either side of its centre.
    static Rows Halves(float splitX = 0) {
        return {splitX,
                {-240, splitX, ScreenLayout::BarRow::Align::CENTRE},
                {splitX, 240, ScreenLayout::BarRow::Align::CENTRE}};
    }

    void SetRows(const Rows& rows) { _rows = rows; }
    bool HasRows() const { return _rows.has_value(); }
    // All in one row: a layer that says nothing of where the bar's parts go.
    bool IsWholeRow() const { return _rows && _rows->onlyRow >= 0; }
    // Takes the layout: with rows on (and rows of its own) the bar places its children by row.
    void Arrange(const ScreenLayout& layout, bool top);
    bool IsArranged() const { return _arranged; }
    // Where a design-area point of the band goes in the top layer by this bar's rows.
    FVector2 PlaceDesignPoint(FVector2 design) const;

    const FMatrix* ChildPlacement(const FNode& child) const override;

  private:
    int RowAt(float bandX) const;

    std::optional<Rows> _rows;
    bool _arranged = false;
    // Band (design) coordinates to the top layer's, by row.
    FMatrix _bandPlacement[2];
    // The same between this bar and its children, for the position they were worked out at.
    mutable FMatrix _childPlacement[2];
    mutable FVector2 _placedAt{0, 0};
    mutable bool _childPlacementReady = false;
};

}  // namespace tavix
