#pragma once
// The mutator's picture: every 2 s it morphs from its plain form into one of three shapes,
// holds it, and morphs back before the next change.
#include <array>
#include <memory>

#include "creeps/BaseCreepFContainerVisual.h"

namespace tavix {

class MutatorCreepFContainerVisual : public BaseCreepFContainerVisual {
  public:
    static constexpr int MUTATION_COUNT = 3;
    static constexpr float UNMUTATE_ANIMATION_LENGTH = 0.35f;
    static constexpr float MUTATE_ANIMATION_LENGTH = 0.65f;
    static const std::array<std::shared_ptr<const FSpriteAnimation>, MUTATION_COUNT>&
    MUTATE_ANIMATIONS();
    static const std::array<std::shared_ptr<const FSpriteAnimation>, MUTATION_COUNT>&
    UNMUTATE_ANIMATIONS();

    void CreateBodySprite() override;
    void UpdateAnimations(float seconds) override;

    bool IsMutating() const { return mutating; }
    int GetCurrentMutation() const { return currentMutation; }
    float GetElapsed() const { return elapsed; }

  private:
    // A shape other than the current one, unless five draws in a row hit it.
    void PickMutation();

    std::array<std::unique_ptr<FSpriteAnimator>, MUTATION_COUNT> mutateAnimators;
    std::array<std::unique_ptr<FSpriteAnimator>, MUTATION_COUNT> unmutateAnimators;
    bool mutating = false;
    int currentMutation = 0;
    float elapsed = 0;
    float mutateInterval = 2;
};

}  // namespace tavix
