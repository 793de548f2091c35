#pragma once
// A point mass moved by semi-implicit Euler steps under a force held over each step.
#include "effects/DynamicObject.h"

namespace tavix {

class NewtonianObject : public DynamicObject {
  public:
    FVector2 GetPosition() const override { return _position; }
    void SetPosition(FVector2 position) override { _position = position; }
    void SetPosition(float x, float y) override { SetPosition(FVector2{x, y}); }
    float GetMass() const override { return _mass; }
    // Only positive masses are taken.
    void SetMass(float mass) override {
        if (mass > 0) {
            _mass = mass;
            _oneOverMass = 1.0f / mass;
        }
    }
    FVector2 GetVelocity() const override { return _velocity; }
    void SetVelocity(FVector2 velocity) override { _velocity = velocity; }
    void SetVelocity(float vx, float vy) override { SetVelocity(FVector2{vx, vy}); }
    FVector2 GetForce() const override { return _force; }
    void SetForce(FVector2 force) override { _force = force; }
    void SetForce(float fx, float fy) override { SetForce(FVector2{fx, fy}); }
    void AddForce(FVector2 force) override { _force = _force + force; }
    void ApplyImpulse(FVector2 impulse) override {
        _dv = impulse * _oneOverMass;
        _velocity = _velocity + _dv;
    }
    // The force is kept for the next step.
    void ApplyLawsOfMotion(float elapsedTime) override {
        _dv = _force * (elapsedTime * _oneOverMass);
        _velocity = _velocity + _dv;
        _position = _position + _velocity * elapsedTime;
    }

    // The last change of velocity, from an impulse or a step.
    FVector2 GetDv() const { return _dv; }

  private:
    FVector2 _position;
    float _mass = 1;
    FVector2 _velocity;
    FVector2 _force;
    float _oneOverMass = 1;
    FVector2 _dv;
};

}  // namespace tavix
