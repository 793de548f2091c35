#pragma once
// The pool of pops: one-shot bursts where creeps die.
#include <memory>

#include "effects/ContainerParticleManager.h"
#include "effects/PopParticle.h"

namespace tavix {

class PopManager : public ContainerParticleManager {
  public:
    static constexpr int MAX_POPS = 100;

    PopManager();

    static const std::shared_ptr<PopManager>& INSTANCE();

    std::shared_ptr<ContainerParticle> CreateNewParticle() override;

    // A pop at (x, y) in the manager's coordinates, playing its animation at its own speed.
    void AddPop(float x, float y, float scale);
};

}  // namespace tavix
