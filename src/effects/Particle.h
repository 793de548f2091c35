#pragma once
// Something that is started, aged by updates and retired once it is no longer alive.
namespace tavix {

class Particle {
  public:
    virtual ~Particle() = default;

    virtual void Start() = 0;
    virtual void Update(float seconds) = 0;
    virtual float GetMaxAge() const = 0;
    virtual void SetMaxAge(float maxAge) = 0;
    virtual float GetAge() const = 0;
    virtual void SetAge(float age) = 0;
    virtual float GetAgeFraction() const = 0;
    virtual bool IsAlive() const = 0;
};

}  // namespace tavix
