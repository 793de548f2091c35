#pragma once
// A glowing speck that drifts and fades out linearly over its age.
#include "effects/FSpriteParticle.h"

namespace tavix {

class WispParticle : public FSpriteParticle {
  public:
    WispParticle() : FSpriteParticle("wisp") {}

    void Start() override {
        FSpriteParticle::Start();
        GetSprite()->SetAlpha(1);
    }
    void Update(float seconds) override {
        FSpriteParticle::Update(seconds);
        GetSprite()->SetAlpha(1 - GetAgeFraction());
    }
};

}  // namespace tavix
