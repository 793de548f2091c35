/*
 * Turns linear progress into eased progress with one formula per curve and keeps no state.
 * ApplyEase clamps its input first and leaves the bounce to BounceOut. The back and elastic curves
 * pass 1 on their way, so callers must accept values beyond the end.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace tavix {

namespace {
constexpr float PI = 3.14159265358979323846f;

// Four parabolas of the same steepness, shifted so that they meet at 1: t = 0.5 falls in the
// second, becomes about -0.045 and gives 0.766.
float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float ApplyEase(FEase ease, float t) {
    // Also makes the ends exact: the ExpoOut formula alone reaches only 0.999 at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case FEase::Linear:
            return t;
        case FEase::QuadIn:
            return t * t;
        case FEase::QuadOut:
            return t * (2 - t);
        case FEase::QuadInOut:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case FEase::CubicIn:
            return t * t * t;
        case FEase::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case FEase::CubicInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case FEase::SineIn:
            return 1 - std::cos(t * PI / 2);
        case FEase::SineOut:
            return std::sin(t * PI / 2);
        case FEase::SineInOut:
            return -0.5f * (std::cos(PI * t) - 1);
        case FEase::ExpoOut:
            return 1 - std::pow(2.0f, -10 * t);
        case FEase::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case FEase::BounceOut:
            return BounceOut(t);
        case FEase::ElasticOut: {
            const float p = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * (2 * PI) / p) + 1;
        }
    }
    return t;
}

}  // namespace tavix
