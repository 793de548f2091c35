/*
 * Maps raw 32-bit engine draws onto ranges. A float or a non-empty integer range takes one draw,
 * so an added or dropped call shifts all later numbers.
 */
#include "platform/util/Random.h"

namespace tavix {

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    _engine.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by multiply and shift: with span 6, a draw of 2147483648 gives 3 and the
    // largest gives 5.
    uint64_t r = (static_cast<uint64_t>(_engine()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::Value() {
    return static_cast<float>(_engine() / 4294967295.0);
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding can step a hair past either end; the range is closed, never wider.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    // Here min is above max, so the two bounds swap roles.
    return v < max ? max : (v > min ? min : v);
}

Random& Random::Shared() {
    static Random instance;
    return instance;
}

}  // namespace tavix
