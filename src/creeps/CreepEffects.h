#pragma once
// The saveable creep effects: the common base and the slowing and armour-piercing kinds.
#include <memory>
#include <string>

#include "creeps/CreepEffect.h"
#include "persistence/Serializable.h"

namespace tavix {

// Ages an effect and leaves every value unchanged; kinds override the one they change.
class BaseCreepEffect : public CreepEffect, public Serializable {
  public:
    static constexpr float NO_MAX_AGE = -1;

    void SetParent(std::weak_ptr<Creep> parent) override { _parent = std::move(parent); }
    std::shared_ptr<Creep> GetParent() const override { return _parent.lock(); }
    // Lives through the update in which its age reaches its lifetime, dies in the next.
    void Update(float seconds) override;
    float GetMaxAge() const override { return maxAge; }
    void SetMaxAge(float value) override { maxAge = value; }
    float GetAge() const override { return age; }
    void SetAge(float value) override { age = value; }
    // 0 for an effect that never ends.
    float GetAgeFraction() const override;
    bool IsAlive() const override { return alive; }
    void SetAlive(bool value) override { alive = value; }
    float GetMaxSpeed(float currentMaxSpeed) const override { return currentMaxSpeed; }
    float GetArmour(float currentArmour) const override { return currentArmour; }
    float GetHealRate(float currentHealRate) const override { return currentHealRate; }

    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  protected:
    float maxAge = 1000;
    float age = 0;
    bool alive = true;

  private:
    std::weak_ptr<Creep> _parent;
    int32_t _serialUID = 0;
};

// Multiplies the creep's speed by its factor.
class SlowingCreepEffect : public BaseCreepEffect {
  public:
    SlowingCreepEffect() = default;
    explicit SlowingCreepEffect(float speedFactor) : speedFactor(speedFactor) {}

    float GetMaxSpeed(float currentMaxSpeed) const override {
        return speedFactor * currentMaxSpeed;
    }
    float GetSpeedFactor() const { return speedFactor; }

    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    float speedFactor = 1;
};

// Multiplies the creep's armour by its factor.
class ArmourPiercingCreepEffect : public BaseCreepEffect {
  public:
    ArmourPiercingCreepEffect() = default;
    explicit ArmourPiercingCreepEffect(float armourPiercingFactor)
        : armourPiercingFactor(armourPiercingFactor) {}

    float GetArmour(float currentArmour) const override {
        return armourPiercingFactor * currentArmour;
    }
    float GetArmourPiercingFactor() const { return armourPiercingFactor; }

    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    float armourPiercingFactor = 1;
};

}  // namespace tavix
