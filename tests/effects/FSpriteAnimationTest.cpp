/*
 * Checks how sprite animations map time to frames and how the animators play them on a sprite. An
 * animation holds names and durations; an animator keeps time, frame and loop count, and each
 * Update moves these on and shows the frame on its target. Most tests step a three-frame animation
 * by chosen amounts and compare the sprite's element name with the animator's own state. The
 * random and sporadic animators draw from the shared generator, which is seeded first to make the
 * runs repeatable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "effects/FContainerAnimatedScene.h"
#include "effects/FSpriteAnimation.h"
#include "effects/FSpriteAnimator.h"
#include "effects/OneFrameFSpriteAnimator.h"
#include "effects/RandomNextFrameFSpriteAnimator.h"
#include "effects/SporadicRepeatingFSpriteAnimator.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

// Three frames of 0.1 seconds each: A runs to 0.1, B to 0.2 and C to 0.3. The worked times in the
// tests rest on these spans.
std::shared_ptr<FSpriteAnimation> Abc() {
    auto animation = std::make_shared<FSpriteAnimation>();
    animation->AddFrame("A", 0.1f);
    animation->AddFrame("B", 0.1f);
    animation->AddFrame("C", 0.1f);
    return animation;
}

// The sprite starts on "Z", which is in the atlas but not in Abc(). Seeing Z therefore means that
// no animator has drawn.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The atlas has to be in place before the sprite is made, because the sprite is created by
        // element name.
        test::ResetTestAtlases({{"A", 10, 10}, {"B", 10, 10}, {"C", 10, 10}, {"Z", 10, 10}});
        sprite = std::make_shared<FSprite>("Z");
    }
    std::string Shown() const { return sprite->GetElement() ? sprite->GetElement()->name : ""; }
    std::shared_ptr<FSprite> sprite;
};

// A frame's span includes its end: 0.1 is still A and 0.1001 is B. Times before the start give the
// first frame and times past the end the last, so 5.0 gives C.
TEST(FSpriteAnimation, FrameAtTimeBelongsToTheEarlierFrameOnBoundaries) {
    auto animation = Abc();
    EXPECT_FLOAT_EQ(animation->GetTotalDuration(), 0.3f);
    struct Case {
        float time;
        const char* frame;
    } cases[] = {{0.1f, "A"}, {0.1001f, "B"}, {0.2f, "B"}, {0.25f, "C"},
                 {5.0f, "C"}, {-1.0f, "A"},   {0.0f, "A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(animation->GetFrameAtTime(c.time), c.frame) << "at " << c.time;
    }
    FSpriteAnimation single;
    single.AddFrame("only", 2);
    EXPECT_EQ(single.GetFrameIndexAtTime(-3), 0);
    EXPECT_EQ(single.GetFrameIndexAtTime(30), 0);
}

TEST(FSpriteAnimation, OutOfRangeFramesLogAndFallBack) {
    auto animation = Abc();
    LogCapture log;
    EXPECT_EQ(animation->GetFrame(3), "");
    EXPECT_EQ(animation->GetFrameDuration(-1), 0);
    // One line for each of the two bad calls: index 3 is one past the last frame, and -1 lies
    // before the first.
    EXPECT_EQ(log.Lines().size(), 2u);
    // With no frames there is no valid index to fall back on, so the answer is -1.
    EXPECT_EQ(FSpriteAnimation().GetFrameIndexAtTime(0), -1);
}

// Setting the target does not draw either, although the animator already stands on frame A. The
// sprite changes only once the animator shows a frame.
TEST_F(AnimatorTest, ConstructionNeverTouchesTheSprite) {
    FSpriteAnimator animator(Abc(), 1);
    animator.SetTarget(sprite);
    EXPECT_EQ(Shown(), "Z");
    EXPECT_EQ(animator.GetCurrentFrame(), "A");
    EXPECT_EQ(animator.GetCurrentLoopCount(), 0);
    EXPECT_FALSE(animator.IsFinished());
}

TEST_F(AnimatorTest, BoundedAnimatorEndsOnItsLastFrame) {
    FSpriteAnimator animator(Abc(), 1);
    animator.SetTarget(sprite);
    animator.Update(0.25f);
    EXPECT_EQ(Shown(), "C");
    animator.Update(0.1f);
    // 0.25 + 0.1 = 0.35 runs past the total of 0.3 and leaves 0.05. That time belongs to A, yet
    // the frame stays on C because the only loop is used up.
    EXPECT_NEAR(animator.GetCurrentTime(), 0.05f, 1e-5f);
    EXPECT_EQ(animator.GetCurrentLoopCount(), 1);
    EXPECT_EQ(animator.GetCurrentFrameIndex(), 2);
    EXPECT_EQ(Shown(), "C");
    EXPECT_TRUE(animator.IsFinished());
    float time = animator.GetCurrentTime();
    // Z acts as a marker: if the finished animator drew again, C would replace it.
    sprite->SetElementByName("Z");
    animator.Update(1.0f);
    EXPECT_EQ(animator.GetCurrentTime(), time);
    EXPECT_EQ(Shown(), "Z");  // a finished animator leaves the sprite alone
    // Rewinding and setting maxLoops both make it play again.
    animator.Rewind();
    EXPECT_EQ(Shown(), "A");
    EXPECT_FALSE(animator.IsFinished());
    animator.SkipToEnd();
    EXPECT_TRUE(animator.IsFinished());
    // A new limit also resets the loop count, so the animator starts over and does not carry on
    // from the finished pass.
    animator.SetMaxLoops(2);
    EXPECT_EQ(animator.GetCurrentLoopCount(), 0);
    EXPECT_FALSE(animator.IsFinished());
}

TEST_F(AnimatorTest, ForeverAnimatorCountsSeveralPassesInOneStep) {
    FSpriteAnimator animator(Abc());
    animator.SetTarget(sprite);
    animator.Update(1.0f);
    // 1.0 second holds three passes of 0.3 and leaves 0.1, the end of A's span.
    EXPECT_EQ(animator.GetCurrentLoopCount(), 3);
    EXPECT_NEAR(animator.GetCurrentTime(), 0.1f, 1e-5f);
    EXPECT_EQ(Shown(), "A");
    EXPECT_FALSE(animator.IsFinished());
    // Skipped to its end it wraps and plays on from the start.
    animator.SkipToEnd();
    // The skip puts the LOOP_FOREVER value itself into the loop count. The next update wraps and
    // counts from 0 again.
    EXPECT_EQ(animator.GetCurrentLoopCount(), FSpriteAnimator::LOOP_FOREVER);
    EXPECT_EQ(Shown(), "C");
    animator.Update(0.05f);
    EXPECT_EQ(animator.GetCurrentLoopCount(), 0);
    EXPECT_EQ(Shown(), "A");
}

TEST_F(AnimatorTest, SpeedFactorAndSkips) {
    FSpriteAnimator animator(Abc());
    animator.SetTarget(sprite);
    animator.SetSpeedFactor(2);
    animator.Update(0.1f);
    // 0.1 seconds at double speed is 0.2 of animation time, the end of B's span.
    EXPECT_FLOAT_EQ(animator.GetCurrentTime(), 0.2f);
    EXPECT_EQ(Shown(), "B");

    FSpriteAnimator other(Abc(), 1);
    other.SetTarget(sprite);
    other.SetCurrentLoopCount(0);
    other.SkipToFrame(2);
    EXPECT_FLOAT_EQ(other.GetCurrentTime(), 0.2f);
    // The skip sets the frame itself and the time to that frame's start. Looked up by time alone,
    // 0.2 would still be B.
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(other.GetCurrentLoopCount(), 0);
    // A time is taken as given, not wrapped.
    other.SetCurrentTime(7.5f);
    EXPECT_FLOAT_EQ(other.GetCurrentTime(), 7.5f);
    // The time stays at 7.5, and the frame lookup answers with the last frame for it.
    EXPECT_EQ(other.GetCurrentFrameIndex(), 2);
    other.SetCurrentTime(0.05f);
    EXPECT_EQ(Shown(), "A");
    // A frame outside the animation is refused with a log line.
    LogCapture log;
    other.SkipToFrame(3);
    EXPECT_EQ(other.GetCurrentFrameIndex(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AnimatorTest, ShowingTheFrameRepairsAChangedSprite) {
    FSpriteAnimator animator(Abc());
    animator.SetTarget(sprite);
    animator.Update(0.01f);
    sprite->SetElementByName("Z");
    // The frame index does not change here, so an animator that drew only on a change of frame
    // would leave Z on the sprite.
    animator.Update(0.01f);  // still frame A, shown again
    EXPECT_EQ(Shown(), "A");
}

// With a total of 0, taking off whole passes would never use up the step. The bounded animator has
// to end at once on its last frame, and the endless one has to show that frame without finishing.
TEST_F(AnimatorTest, ZeroLengthAnimationNeitherHangsNorFails) {
    auto still = std::make_shared<FSpriteAnimation>();
    still->AddFrame("A", 0);
    still->AddFrame("B", 0);
    FSpriteAnimator bounded(still, 2);
    bounded.SetTarget(sprite);
    bounded.Update(0.1f);
    EXPECT_TRUE(bounded.IsFinished());
    EXPECT_EQ(Shown(), "B");
    FSpriteAnimator forever(still);
    forever.SetTarget(sprite);
    // Clears the B left by the bounded animator, so that the B seen below comes from this one.
    sprite->SetElementByName("Z");
    forever.Update(0.1f);
    EXPECT_FALSE(forever.IsFinished());
    EXPECT_EQ(Shown(), "B");
    // An animation without frames plays nothing.
    FSpriteAnimator empty(std::make_shared<FSpriteAnimation>(), 1);
    empty.SetTarget(sprite);
    empty.Update(1);
    EXPECT_EQ(Shown(), "B");
}

TEST_F(AnimatorTest, HugeStepsFoldIntoTheAnimationWithoutHanging) {
    FSpriteAnimator animator(Abc());
    animator.SetTarget(sprite);
    // About 3.3 billion passes of 0.3 seconds, more than a signed 32-bit number can hold. The test
    // asks only for a large positive count and a time inside the animation.
    animator.Update(1.0e9f);
    EXPECT_GE(animator.GetCurrentTime(), 0.0f);
    EXPECT_LT(animator.GetCurrentTime(), 0.3f);
    EXPECT_GT(animator.GetCurrentLoopCount(), 1000000);
    FSpriteAnimator bounded(Abc(), 5);
    // No target was set, so this also shows that an animator can advance without a sprite.
    bounded.Update(1.0e9f);
    EXPECT_TRUE(bounded.IsFinished());
    EXPECT_EQ(bounded.GetCurrentFrameIndex(), 2);
}

TEST_F(AnimatorTest, OneFrameAnimatorIgnoresUpdates) {
    OneFrameFSpriteAnimator animator(Abc());
    animator.SetTarget(sprite);
    animator.Update(0.15f);
    animator.Update(100);
    EXPECT_EQ(animator.GetCurrentTime(), 0);
    EXPECT_EQ(animator.GetCurrentFrameIndex(), 0);
    EXPECT_EQ(Shown(), "Z");
}

TEST_F(AnimatorTest, RandomNextFrameDrawsEveryFrameIncludingTheSame) {
    Random::Shared().Seed(7);
    auto single = std::make_shared<FSpriteAnimation>();
    single->AddFrame("A", 0.1f);
    RandomNextFrameFSpriteAnimator still(single);
    still.SetTarget(sprite);
    // The 20 steps add up to 1.4 seconds and cross the end of the 0.1 second frame many times.
    // With one frame to draw from, the index has to stay 0.
    for (int i = 0; i < 20; ++i) {
        still.Update(0.07f);
        EXPECT_EQ(still.GetCurrentFrameIndex(), 0);
    }

    std::set<int> starts;
    // The starting frame is drawn in the constructor, so 60 new animators should between them
    // start on each of the three frames.
    for (int i = 0; i < 60; ++i)
        starts.insert(RandomNextFrameFSpriteAnimator(Abc()).GetCurrentFrameIndex());
    EXPECT_EQ(starts.size(), 3u);

    RandomNextFrameFSpriteAnimator animator(Abc());
    animator.SetTarget(sprite);
    std::set<std::pair<int, int>> transitions;
    int previous = animator.GetCurrentFrameIndex();
    for (int i = 0; i < 600; ++i) {
        // Run out the current frame's time: a jump always lands at the start of a frame.
        int before = animator.GetCurrentFrameIndex();
        float start = animator.GetCurrentTime();
        // Adds up the durations through the current frame to find where it ends. From the start of
        // B at 0.1 the end is 0.2, so the step is 0.11 and crosses just that one boundary.
        float end = 0;
        for (int f = 0; f <= before; ++f)
            end += animator.GetAnimation().GetFrameDuration(f);
        animator.Update(end - start + 0.01f);
        int after = animator.GetCurrentFrameIndex();
        float frameStart = 0;
        for (int f = 0; f < after; ++f)
            frameStart += animator.GetAnimation().GetFrameDuration(f);
        // The 0.01 overshoot is dropped at the jump, not carried into the new frame; the tolerance
        // of 1e-4 is small enough to notice it.
        EXPECT_NEAR(animator.GetCurrentTime(), frameStart, 1e-4f);
        EXPECT_EQ(animator.GetCurrentFrame(), Shown());
        transitions.insert({previous, after});
        previous = after;
    }
    // From every frame, every frame (itself included) follows at some point.
    EXPECT_EQ(transitions.size(), 9u);
}

TEST_F(AnimatorTest, SporadicRepeatingPausesThenRewinds) {
    Random::Shared().Seed(3);
    SporadicRepeatingFSpriteAnimator animator(Abc(), 0.3f, 0.6f);
    animator.SetTarget(sprite);
    EXPECT_EQ(animator.GetMaxLoops(), 1);
    // -1 means that no pause is running. The loop below relies on the same value to see the pause
    // end.
    EXPECT_EQ(animator.GetRestartAnimationCountdown(), -1);
    animator.Update(0.31f);
    EXPECT_TRUE(animator.IsFinished());
    EXPECT_EQ(Shown(), "C");
    // The first update after the pass only draws the pause.
    animator.Update(10.0f);
    // Ten seconds is longer than the longest pause of 0.6, yet the countdown is still whole: the
    // step that draws the pause takes nothing off it.
    float pause = animator.GetRestartAnimationCountdown();
    EXPECT_GE(pause, 0.3f);
    EXPECT_LE(pause, 0.6f);
    EXPECT_EQ(Shown(), "C");
    float used = 0;
    while (animator.GetRestartAnimationCountdown() != -1) {
        EXPECT_EQ(Shown(), "C");
        animator.Update(0.05f);
        used += 0.05f;
        // Stops the loop if the pause never ends; with at most 0.6 seconds of pause, 1.0 is never
        // reached in a correct run.
        ASSERT_LT(used, 1.0f);
    }
    // The pause is counted in steps of 0.05, so it ends on the first step beyond its length, at
    // most one step late. The extra 0.0001 allows for rounding.
    EXPECT_GT(used, pause);
    EXPECT_LE(used, pause + 0.0501f);
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(animator.GetCurrentLoopCount(), 0);
    EXPECT_FALSE(animator.IsFinished());
    // The pass starts again from A, and 0.15 seconds on lies in B's span from 0.1 to 0.2.
    animator.Update(0.15f);
    EXPECT_EQ(Shown(), "B");
}

// The base scene's Update is there for subclasses to fill; called directly it has to leave the
// children as they are.
TEST(FContainerAnimatedScene, UpdateIsANoOpHook) {
    FContainerAnimatedScene scene;
    scene.AddChild(std::make_shared<FContainer>());
    scene.Update(1);
    EXPECT_EQ(scene.GetChildCount(), 1);
}

}  // namespace
}  // namespace tavix
