#pragma once
// The creep that heals itself while it walks, faster at higher levels.
#include <memory>
#include <string>

#include "creeps/BaseCreep.h"

namespace tavix {

class MutatorCreep : public BaseCreep {
  public:
    static constexpr const char* NAME = "MUTATOR";
    static constexpr float BASE_LIFE = 30;

    // An empty creep, to be filled by Load.
    MutatorCreep() = default;
    MutatorCreep(Board* parent, int level, float maxLifeMultiplier, float powerBountyMultiplier);

    std::string GetName() const override { return NAME; }
    void SetStats() override;
    std::shared_ptr<Creep> Duplicate() const override;
    void CreateContainer() override;
};

}  // namespace tavix
