#pragma once
// An integer rectangle given by its edges, y growing downwards as on a screen.
#include <cstdint>

#include "platform/util/FMath.h"

namespace tavix {

class RectI {
  public:
    RectI() = default;
    RectI(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_) {}
    // Copies the edges only.
    RectI(const RectI& other)
        : left(other.left), top(other.top), right(other.right), bottom(other.bottom) {}
    RectI& operator=(const RectI& other) {
        set(other);
        return *this;
    }

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    void set(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_);
    void set(const RectI& other) { set(other.left, other.top, other.right, other.bottom); }
    // Integer halves, truncated towards zero.
    int32_t centerX() const { return (left + right) / 2; }
    int32_t centerY() const { return (top + bottom) / 2; }
    float exactCenterX() const {
        return (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
    }
    float exactCenterY() const {
        return (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f;
    }
    // All four edges count as inside.
    bool contains(int32_t x, int32_t y) const {
        return left <= x && x <= right && top <= y && y <= bottom;
    }
    void offset(int32_t dx, int32_t dy);
    // Moves every edge inwards by n; a negative n grows the rectangle.
    void indent(int32_t n);
    // The float rectangle x = left, y = top, width, height, kept in this object and returned.
    const FRect& ToRect();
    // A transform translating by (left, top) with no rotation and unit scale.
    FMatrix getTopLeftIndentMatrix() const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

  private:
    FRect _rect;
};

}  // namespace tavix
