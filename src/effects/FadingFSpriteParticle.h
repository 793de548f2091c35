#pragma once
// A sprite particle whose alpha falls linearly from its maximum to 0 over its age.
#include <algorithm>

#include "effects/FSpriteParticle.h"

namespace tavix {

class FadingFSpriteParticle : public FSpriteParticle {
  public:
    using FSpriteParticle::FSpriteParticle;

    float GetMaxAlpha() const { return _maxAlpha; }
    void SetMaxAlpha(float maxAlpha) { _maxAlpha = std::clamp(maxAlpha, 0.0f, 1.0f); }

    void Start() override {
        FSpriteParticle::Start();
        GetContainer()->SetAlpha(1);
    }
    void Update(float seconds) override {
        FSpriteParticle::Update(seconds);
        GetContainer()->SetAlpha(_maxAlpha * (1 - GetAgeFraction()));
    }

  private:
    float _maxAlpha = 1;
};

}  // namespace tavix
