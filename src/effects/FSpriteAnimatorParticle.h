#pragma once
// A sprite particle animated by an animator; it lives exactly as long as the animator plays,
// and one pass of the animation is stretched to last the particle's maximum age.
#include <memory>

#include "effects/FSpriteAnimator.h"
#include "effects/FSpriteParticle.h"

namespace tavix {

class FSpriteAnimatorParticle : public FSpriteParticle {
  public:
    explicit FSpriteAnimatorParticle(std::unique_ptr<FSpriteAnimator> animator);

    FSpriteAnimator& GetAnimator() const { return *_animator; }

    void Start() override;
    void Update(float seconds) override;
    // Time into the pass over the animation's length; 0 for a forever animator.
    float GetAgeFraction() const override;
    bool IsAlive() const override { return !_animator->IsFinished(); }

  private:
    std::unique_ptr<FSpriteAnimator> _animator;
};

}  // namespace tavix
