#pragma once
// The slow creep that splits into two smaller creeps when it is killed.
#include <memory>
#include <string>

#include "creeps/BaseCreep.h"

namespace tavix {

class TrojanCreep : public BaseCreep {
  public:
    static constexpr const char* NAME = "TROJAN";
    static constexpr float BASE_LIFE = 50;

    // An empty creep, to be filled by Load.
    TrojanCreep() = default;
    TrojanCreep(Board* parent, int level, float maxLifeMultiplier, float powerBountyMultiplier);

    std::string GetName() const override { return NAME; }
    void SetStats() override;
    std::shared_ptr<Creep> Duplicate() const override;
    void CreateContainer() override;
    // A killing hit leaves two children of half the level on the path, one each side.
    bool Hit(float damage, float armourPiercingFraction) override;
};

}  // namespace tavix
