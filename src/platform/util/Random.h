#pragma once
// Seedable random numbers: integers in half-open ranges, floats in closed ranges.
#include <cstdint>
#include <random>

namespace tavix {

class Random {
  public:
    explicit Random(uint64_t seed = 20061);

    void Seed(uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max] (both ends reachable).
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();

    // The one instance the game draws from, so that a fixed seed makes a whole run repeatable.
    static Random& Shared();

  private:
    // mt19937 is fully specified by the standard; the mappings below are our own, so the
    // same seed gives the same numbers with every standard library.
    std::mt19937 _engine;
};

}  // namespace tavix
