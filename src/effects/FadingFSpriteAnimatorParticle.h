#pragma once
// An animated sprite particle whose alpha falls from its maximum to 0 over its animation.
#include <algorithm>

#include "effects/FSpriteAnimatorParticle.h"

namespace tavix {

class FadingFSpriteAnimatorParticle : public FSpriteAnimatorParticle {
  public:
    using FSpriteAnimatorParticle::FSpriteAnimatorParticle;

    float GetMaxAlpha() const { return _maxAlpha; }
    void SetMaxAlpha(float maxAlpha) { _maxAlpha = std::clamp(maxAlpha, 0.0f, 1.0f); }

    void Start() override {
        FSpriteAnimatorParticle::Start();
        GetContainer()->SetAlpha(1);
    }
    void Update(float seconds) override {
        FSpriteAnimatorParticle::Update(seconds);
        GetContainer()->SetAlpha(_maxAlpha * (1 - GetAgeFraction()));
    }

  private:
    float _maxAlpha = 1;
};

}  // namespace tavix
