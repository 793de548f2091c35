#pragma once
// A timed modifier on one creep: while alive it may change the speed, armour or heal rate the
// creep reports.
#include <memory>

namespace tavix {

class Creep;

class CreepEffect {
  public:
    virtual ~CreepEffect() = default;

    // The creep carrying the effect; a back-reference, since the creep owns its effects.
    virtual void SetParent(std::weak_ptr<Creep> parent) = 0;
    virtual std::shared_ptr<Creep> GetParent() const = 0;
    virtual void Update(float seconds) = 0;
    virtual float GetMaxAge() const = 0;
    virtual void SetMaxAge(float maxAge) = 0;
    virtual float GetAge() const = 0;
    virtual void SetAge(float age) = 0;
    virtual float GetAgeFraction() const = 0;
    virtual bool IsAlive() const = 0;
    virtual void SetAlive(bool alive) = 0;
    // Each returns the value after this effect, given the value before it.
    virtual float GetMaxSpeed(float currentMaxSpeed) const = 0;
    virtual float GetArmour(float currentArmour) const = 0;
    virtual float GetHealRate(float currentHealRate) const = 0;
};

}  // namespace tavix
