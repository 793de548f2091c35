/*
 * Measures a vector's signed angle from UP.
 */
#include "board/Vector2Utils.h"

#include <algorithm>
#include <cmath>

namespace tavix {

float Vector2Utils::AngleFromUp(FVector2 v) {
    double lengths = static_cast<double>(v.Length()) * static_cast<double>(UP.Length());
    // Avoids dividing by a zero length.
    if (lengths < 1e-15) return 0;
    double cosine = (static_cast<double>(v.x) * UP.x + static_cast<double>(v.y) * UP.y) / lengths;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    float angle = static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0))) * RADIANS_TO_DEGREES;
    return v.x < 0 ? -angle : angle;
}

}  // namespace tavix
