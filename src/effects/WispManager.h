#pragma once
// The pool of wisps: small specks sent drifting outwards from a point, living 1 to 2 seconds.
#include <memory>

#include "effects/ContainerParticleManager.h"
#include "effects/WispParticle.h"

namespace tavix {

class WispManager : public ContainerParticleManager {
  public:
    static constexpr int MAX_WISPS = 300;

    WispManager();

    // The one manager the game's screens show and everything else adds wisps to.
    static const std::shared_ptr<WispManager>& INSTANCE();

    std::shared_ptr<ContainerParticle> CreateNewParticle() override;

    // Positions and scales are in the manager's own coordinates; the angle is in radians,
    // 0 pointing up and growing towards +x.
    void AddWisp(float x, float y, float scale, float speed, float angleRadians);
    // Flies along the direction of velocity (its length does not matter).
    void AddWisp(float x, float y, float scale, float speed, FVector2 velocity);
    // A random scale around baseScale, a random speed and a random direction.
    void AddWisp(float x, float y, float baseScale);
    // 6 or 7 wisps from one point.
    void AddWisps(float x, float y, float baseScale);
    // count wisps from points scattered by up to deltaX, deltaY around (x, y).
    void AddWisps(int count, float x, float y, float deltaX, float deltaY, float baseScale);
    // 6 to 8 scattered wisps.
    void AddWisps(float x, float y, float delta, float baseScale);
    void AddWisps(float x, float y, float deltaX, float deltaY, float baseScale);
};

}  // namespace tavix
