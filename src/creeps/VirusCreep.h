#pragma once
// The plain creep: steady speed, no armour; it grows a little faster with every level.
#include <memory>
#include <string>

#include "creeps/BaseCreep.h"

namespace tavix {

class VirusCreep : public BaseCreep {
  public:
    static constexpr const char* NAME = "VIRUS";
    static constexpr float BASE_LIFE = 50;

    // An empty creep, to be filled by Load.
    VirusCreep() = default;
    VirusCreep(Board* parent, int level, float maxLifeMultiplier, float powerBountyMultiplier);

    std::string GetName() const override { return NAME; }
    void SetStats() override;
    std::shared_ptr<Creep> Duplicate() const override;
    void CreateContainer() override;
};

}  // namespace tavix
