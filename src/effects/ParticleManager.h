#pragma once
// The common mark of the particle managers; it has no operations of its own.
namespace tavix {

class ParticleManager {
  public:
    virtual ~ParticleManager() = default;
};

}  // namespace tavix
