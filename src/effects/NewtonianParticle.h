#pragma once
// A point mass with an age: it moves while alive and is alive until it outlives its maximum age.
#include "effects/NewtonianObject.h"
#include "effects/Particle.h"

namespace tavix {

class NewtonianParticle : public NewtonianObject, public Particle {
  public:
    static constexpr float NO_MAX_AGE = -1;

    void Start() override { _age = 0; }
    void Update(float seconds) override {
        _age += seconds;
        if (IsAlive()) ApplyLawsOfMotion(seconds);
    }
    float GetMaxAge() const override { return _maxAge; }
    void SetMaxAge(float maxAge) override { _maxAge = maxAge; }
    float GetAge() const override { return _age; }
    void SetAge(float age) override { _age = age; }
    float GetAgeFraction() const override {
        if (_maxAge == NO_MAX_AGE || _maxAge == 0) return _maxAge == 0 && _age > 0 ? 1.0f : 0.0f;
        return _age / _maxAge;
    }
    bool IsAlive() const override { return _maxAge == NO_MAX_AGE || _maxAge >= _age; }

  private:
    float _maxAge = 0;
    float _age = 0;
};

}  // namespace tavix
