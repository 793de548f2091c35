/*
 * Leaves the timing to the base animator and replaces the frame it steps to with one drawn at
 * random.
 */
#include "effects/RandomNextFrameFSpriteAnimator.h"

#include "platform/util/Random.h"

namespace tavix {

RandomNextFrameFSpriteAnimator::RandomNextFrameFSpriteAnimator(
    std::shared_ptr<const FSpriteAnimation> animation)
    : FSpriteAnimator(std::move(animation), LOOP_FOREVER) {
    Restart();
}

void RandomNextFrameFSpriteAnimator::Restart() {
    Rewind();
    int count = GetAnimation().GetFrameCount();
    if (count > 0) SkipToFrame(Random::Shared().Range(0, count));
}

void RandomNextFrameFSpriteAnimator::Update(float seconds) {
    int before = GetCurrentFrameIndex();
    FSpriteAnimator::Update(seconds);
    if (GetCurrentFrameIndex() == before) return;
    int count = GetAnimation().GetFrameCount();
    // With 10 frames, 7 before and a draw of 4 give 12, wrapped to 2; a draw of 9 lands on 7
    // again.
    int next = before + Random::Shared().Range(0, count) + 1;
    if (next >= count) next -= count;
    SkipToFrame(next);
}

}  // namespace tavix
