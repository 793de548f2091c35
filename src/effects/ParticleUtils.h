#pragma once
// Stock effects made of the class-wide pops and wisps.
#include "platform/util/FMath.h"

namespace tavix {

class ParticleUtils {
  public:
    // A pop and a spray of wisps where a creep dies.
    static void AddCreepDeathParticles(float x, float y, float baseScale);
    // Wisps flying straight out of the rectangle's centre through points on its edges.
    static void AddWispsAlongEdges(const FRect& rect, float baseScale);
    static void AddWispsAlongEdges(const FRect& rect, int count, float baseScale);
};

}  // namespace tavix
