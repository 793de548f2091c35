/*
 * Changes an integer rectangle's edges in place and converts it to the float types.
 */
#include "board/RectI.h"

namespace tavix {

void RectI::set(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_) {
    left = left_;
    top = top_;
    right = right_;
    bottom = bottom_;
}

void RectI::offset(int32_t dx, int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void RectI::indent(int32_t n) {
    left += n;
    top += n;
    // Nothing stops the edges crossing: 0 to 10 indented by 6 becomes 6 to 4, a width of -2.
    right -= n;
    bottom -= n;
}

const FRect& RectI::ToRect() {
    _rect = FRect(static_cast<float>(left), static_cast<float>(top),
                  static_cast<float>(right - left), static_cast<float>(bottom - top));
    // The reference is to the member, so the next ToRect call overwrites what it shows.
    return _rect;
}

FMatrix RectI::getTopLeftIndentMatrix() const {
    FMatrix m;
    m.tx = static_cast<float>(left);
    m.ty = static_cast<float>(top);
    return m;
}

}  // namespace tavix
