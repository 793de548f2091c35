#pragma once
// A point mass that can be pushed around: position, mass, velocity and a standing force.
#include "platform/util/FMath.h"

namespace tavix {

class DynamicObject {
  public:
    virtual ~DynamicObject() = default;

    virtual FVector2 GetPosition() const = 0;
    virtual void SetPosition(FVector2 position) = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual float GetMass() const = 0;
    virtual void SetMass(float mass) = 0;
    virtual FVector2 GetVelocity() const = 0;
    virtual void SetVelocity(FVector2 velocity) = 0;
    virtual void SetVelocity(float vx, float vy) = 0;
    virtual FVector2 GetForce() const = 0;
    virtual void SetForce(FVector2 force) = 0;
    virtual void SetForce(float fx, float fy) = 0;
    virtual void AddForce(FVector2 force) = 0;
    virtual void ApplyImpulse(FVector2 impulse) = 0;
    virtual void ApplyLawsOfMotion(float elapsedTime) = 0;
};

}  // namespace tavix
