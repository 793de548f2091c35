#pragma once
// Angle constants and small helpers on 2D float vectors (y up, angles in degrees from up).
#include "platform/util/FMath.h"

namespace tavix {

class Vector2Utils {
  public:
    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float QUARTER_PI = 0.7853982f;
    static constexpr float THREE_QUARTERS_PI = QUARTER_PI * 3;
    static constexpr float RADIANS_TO_DEGREES = 180 / PI;
    static constexpr FVector2 LEFT{-1, 0};
    static constexpr FVector2 UP{0, 1};
    static constexpr FVector2 RIGHT{1, 0};
    static constexpr FVector2 DOWN{0, -1};

    static FVector2 VectorBetweenPoints(FVector2 from, FVector2 to) { return to - from; }
    static float DistanceBetweenPoints(FVector2 from, FVector2 to) { return (to - from).Length(); }
    // Degrees between UP and v, 0 to 180, negative when v points left; 0 for the zero vector.
    static float AngleFromUp(FVector2 v);
    static FVector2 Midpoint(FVector2 a, FVector2 b) { return (a + b) * 0.5f; }
};

}  // namespace tavix
