/*
 * Runs the mutator's morph cycle on one body sprite. Each of three shapes has an animator towards
 * it and one back, all aimed at that sprite, so a change of phase only repoints bodyAnimator and
 * rewinds it. The elapsed time since the last shape was picked decides the phase.
 */
#include "creeps/MutatorCreepFContainerVisual.h"

#include <string>

#include "platform/util/Random.h"

namespace tavix {

namespace {
using Animations = std::array<std::shared_ptr<const FSpriteAnimation>,
                              MutatorCreepFContainerVisual::MUTATION_COUNT>;

// The plain form lasts 0.05 s, each step of a shape 0.1 s.
Animations MakeMutations(bool towardsShape) {
    // Both directions last 0.05 + 3 * 0.1 = 0.35 s. UNMUTATE_ANIMATION_LENGTH must match this, or
    // the way back would be cut short or end early.
    Animations animations;
    for (int m = 0; m < MutatorCreepFContainerVisual::MUTATION_COUNT; ++m) {
        auto animation = std::make_shared<FSpriteAnimation>();
        std::string shape = "creep5_" + std::to_string(m + 1) + "_";
        if (towardsShape) {
            animation->AddFrame("creep5", 0.05f);
            for (int k = 1; k <= 3; ++k)
                animation->AddFrame(shape + std::to_string(k), 0.1f);
        } else {
            for (int k = 3; k >= 1; --k)
                animation->AddFrame(shape + std::to_string(k), 0.1f);
            animation->AddFrame("creep5", 0.05f);
        }
        animations[static_cast<size_t>(m)] = animation;
    }
    return animations;
}
}  // namespace

const Animations& MutatorCreepFContainerVisual::MUTATE_ANIMATIONS() {
    static const Animations animations = MakeMutations(true);
    return animations;
}

const Animations& MutatorCreepFContainerVisual::UNMUTATE_ANIMATIONS() {
    static const Animations animations = MakeMutations(false);
    return animations;
}

void MutatorCreepFContainerVisual::PickMutation() {
    int m = Random::Shared().Range(0, MUTATION_COUNT);
    // At most five draws in all, so the loop is sure to end even if the same shape keeps coming
    // up.
    for (int draws = 1; m == currentMutation && draws < 5; ++draws) {
        m = Random::Shared().Range(0, MUTATION_COUNT);
    }
    currentMutation = m;
}

void MutatorCreepFContainerVisual::CreateBodySprite() {
    for (size_t m = 0; m < MUTATION_COUNT; ++m) {
        mutateAnimators[m] = std::make_unique<FSpriteAnimator>(MUTATE_ANIMATIONS()[m], 1);
        unmutateAnimators[m] = std::make_unique<FSpriteAnimator>(UNMUTATE_ANIMATIONS()[m], 1);
    }
    elapsed = 0;
    mutating = true;
    PickMutation();
    bodyAnimator = mutateAnimators[static_cast<size_t>(currentMutation)].get();
    bodyAnimator->Rewind();
    bodySprite = MakeAnimatedSprite(*bodyAnimator);
    // MakeAnimatedSprite was given just one animator; the others need the sprite as target before
    // they can take over.
    for (size_t m = 0; m < MUTATION_COUNT; ++m) {
        mutateAnimators[m]->SetTarget(bodySprite);
        unmutateAnimators[m]->SetTarget(bodySprite);
    }
}

void MutatorCreepFContainerVisual::UpdateAnimations(float seconds) {
    if (faceAnimator) faceAnimator->Update(seconds);
    elapsed += seconds;
    if (!bodyAnimator) return;
    // With the 2 s interval, the way back starts once elapsed passes 1.65 s and a new shape once
    // it passes 2 s.
    if (elapsed > mutateInterval) {
        elapsed = 0;
        mutating = true;
        PickMutation();
        bodyAnimator = mutateAnimators[static_cast<size_t>(currentMutation)].get();
        bodyAnimator->Rewind();
    } else if (mutating && elapsed > mutateInterval - UNMUTATE_ANIMATION_LENGTH) {
        // Clearing the flag lets this branch run once per cycle; otherwise the animator would be
        // rewound at every update and never get past its start.
        mutating = false;
        bodyAnimator = unmutateAnimators[static_cast<size_t>(currentMutation)].get();
        bodyAnimator->Rewind();
    }
    bodyAnimator->Update(seconds);
}

}  // namespace tavix
