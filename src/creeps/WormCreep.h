#pragma once
// The fast, armoured creep that now and then curls into a slow shell with four times the
// armour. The curl cycle runs in its picture; the worm follows it with its speed and armour.
#include <memory>
#include <optional>
#include <string>

#include "creeps/BaseCreep.h"

namespace tavix {

class WormCreepFContainerVisual;

class WormCreep : public BaseCreep {
  public:
    static constexpr const char* NAME = "WORM";
    static constexpr float BASE_LIFE = 25;
    static constexpr float BASE_SPEED = 1.5f;
    static constexpr float CURLED_SPEED_FACTOR = 0.1f;
    static constexpr float CURLED_ARMOUR_FACTOR = 4;

    // An empty creep, to be filled by Load.
    WormCreep() = default;
    WormCreep(Board* parent, int level, float maxLifeMultiplier, float powerBountyMultiplier);

    std::string GetName() const override { return NAME; }
    void SetStats() override;
    std::shared_ptr<Creep> Duplicate() const override;
    void CreateContainer() override;
    void UpdateContainer(float seconds) override;
    void Update(float seconds) override;

    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    float GetTurtleInterval() const { return turtleInterval; }
    float GetUnturtleInterval() const { return unturtleInterval; }
    // Whether the worm is curled now (false before it has a picture).
    bool IsTurtled() const;
    // The worm's own picture, or none before CreateContainer.
    WormCreepFContainerVisual* GetWormVisual() const;

  private:
    float turtleInterval = 2;
    float unturtleInterval = 5;
    // The curl state read with a stored worm, handed to the picture made for it.
    bool _storedTurtled = false;
    float _storedElapsed = 0;
    bool _hasStoredCurlState = false;
};

}  // namespace tavix
