#include "effects/FSpriteAnimatorParticle.h"

namespace tavix {

namespace {
std::unique_ptr<FSpriteAnimator> OrEmpty(std::unique_ptr<FSpriteAnimator> animator) {
    if (animator) return animator;
    return std::make_unique<FSpriteAnimator>(nullptr, 1);
}
}  // namespace

FSpriteAnimatorParticle::FSpriteAnimatorParticle(std::unique_ptr<FSpriteAnimator> animator)
    : FSpriteParticle(animator ? animator->GetCurrentFrame() : ""),
      _animator(OrEmpty(std::move(animator))) {
    _animator->SetTarget(GetSprite());
}

void FSpriteAnimatorParticle::Start() {
    FSpriteParticle::Start();
    _animator->Rewind();
}

void FSpriteAnimatorParticle::Update(float seconds) {
    FSpriteParticle::Update(seconds);
    float maxAge = GetMaxAge();
    // A maximum age stretches one pass over it; without one (0, or the never-ageing mark that
    // an animator particle should not be given) the animation plays at its own speed.
    if (maxAge > 0) {
        _animator->Update(seconds * (_animator->GetAnimation().GetTotalDuration() / maxAge));
    } else {
        _animator->Update(seconds);
    }
}

float FSpriteAnimatorParticle::GetAgeFraction() const {
    float total = _animator->GetAnimation().GetTotalDuration();
    if (_animator->GetMaxLoops() == FSpriteAnimator::LOOP_FOREVER || !(total > 0)) return 0;
    return _animator->GetCurrentTime() / total;
}

}  // namespace tavix
