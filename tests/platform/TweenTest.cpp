/*
 * Drives tweens by handing FTweenManager::Update hand-picked step lengths, then reads the node or
 * variable they change. Time advances only through those calls, so the expected values follow from
 * plain arithmetic on the summed steps. The cases cover the easing curves, delay, legs, stopping,
 * removal, custom properties and chains. Many also check Count(), which falls to zero once
 * finished, stopped or orphaned tweens have been dropped.
 */
#include <gtest/gtest.h>

#include "platform/scene/FContainer.h"
#include "platform/tween/FTween.h"

namespace tavix {
namespace {

TEST(Ease, CurvesStartAtZeroEndAtOneAndBendTheRightWay) {
    for (FEase e : {FEase::Linear, FEase::QuadIn, FEase::QuadOut, FEase::QuadInOut, FEase::CubicIn,
                    FEase::CubicOut, FEase::CubicInOut, FEase::SineInOut, FEase::BackOut,
                    FEase::BounceOut, FEase::ExpoOut, FEase::ElasticOut}) {
        // Near zero EXPECT_FLOAT_EQ leaves practically no tolerance, so a curve has to hit its
        // ends. A bare 1 - 2^(-10t), for example, reaches about 0.999 at t = 1 and would fail.
        EXPECT_FLOAT_EQ(ApplyEase(e, 0), 0);
        EXPECT_FLOAT_EQ(ApplyEase(e, 1), 1);
    }
    EXPECT_FLOAT_EQ(ApplyEase(FEase::QuadIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ApplyEase(FEase::QuadOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(FEase::QuadInOut, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(ApplyEase(FEase::CubicIn, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(ApplyEase(FEase::CubicOut, 0.5f), 0.875f);
    // 2.75 squared is 7.5625, the usual factor of the first arc, so that arc reaches 1 at t = 1 /
    // 2.75. Rounding there calls for a looser tolerance.
    EXPECT_NEAR(ApplyEase(FEase::BounceOut, 1 / 2.75f), 1, 1e-5);  // the first bounce lands
    EXPECT_LT(ApplyEase(FEase::BounceOut, 0.5f), 1);
}

TEST(Tween, MovesNodePropertiesAfterItsDelayAndCallsCompletionOnce) {
    FTweenManager tweens;
    auto node = std::make_shared<FContainer>();
    node->SetX(10);
    int done = 0;
    tweens.To(node, 1, FTweenConfig().X(20).Alpha(0).Delay(0.5f).OnComplete([&] { ++done; }));
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(node->GetX(), 10);
    tweens.Update(0.5f);  // 0.25 s into the tween
    // With no ease given the tween runs linearly: 10 + (20 - 10) * 0.25 = 12.5, while alpha falls
    // from 1 to 0.75.
    EXPECT_FLOAT_EQ(node->GetX(), 12.5f);
    EXPECT_FLOAT_EQ(node->GetAlpha(), 0.75f);
    // Far more time than is left: the value must land on its target instead of running past it.
    tweens.Update(5);
    EXPECT_FLOAT_EQ(node->GetX(), 20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Tween, PingPongRunsThereAndBackForItsLegs) {
    FTweenManager tweens;
    auto node = std::make_shared<FContainer>();
    tweens.To(node, 0.5f, FTweenConfig().Scale(2).PingPong(2));
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(node->GetScale(), 1.5f);
    // 0.75 s in total: the first 0.5 s leg is over and 0.25 s of the second has run, so the scale
    // is halfway from 2 back to 1.
    tweens.Update(0.5f);  // a quarter into the way back
    EXPECT_FLOAT_EQ(node->GetScale(), 1.5f);
    EXPECT_FLOAT_EQ(node->GetScaleY(), 1.5f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(node->GetScale(), 1);
    EXPECT_EQ(tweens.Count(), 0u);
    // Without a count the legs never run out. 100.25 s is 200 whole legs of 0.5 s and half of
    // another, which puts alpha at 0.5.
    auto forever = tweens.To(node, 0.5f, FTweenConfig().Alpha(0).PingPong());
    tweens.Update(100.25f);
    EXPECT_FALSE(forever->IsComplete());
    EXPECT_FLOAT_EQ(node->GetAlpha(), 0.5f);
}

TEST(Tween, StopLeavesThePropertyWhereItStandsWithoutCompletion) {
    FTweenManager tweens;
    auto node = std::make_shared<FContainer>();
    bool completed = false;
    auto t = tweens.To(node, 1, FTweenConfig().Y(100).OnComplete([&] { completed = true; }));
    tweens.Update(0.5f);
    t->Stop();
    // This step would have carried the tween past its end; Y has to stay at 50, and the manager
    // lets go of the stopped tween.
    tweens.Update(1);
    EXPECT_FLOAT_EQ(node->GetY(), 50);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Tween, RemovalByIdByNodeAndWhenTheNodeIsGone) {
    FTweenManager tweens;
    auto a = std::make_shared<FContainer>();
    auto b = std::make_shared<FContainer>();
    tweens.To(a, 1, FTweenConfig().X(1).Id(7));
    tweens.To(b, 1, FTweenConfig().X(1).Id(8));
    tweens.To(b, 1, FTweenConfig().Y(1));
    tweens.RemoveWithId(7);
    EXPECT_EQ(tweens.Count(), 2u);
    // Takes out both tweens of b, the one with an id and the one without.
    tweens.RemoveTweensOf(b.get());
    EXPECT_EQ(tweens.Count(), 0u);
    bool completed = false;
    tweens.To(a, 1, FTweenConfig().X(5).OnComplete([&] { completed = true; }));
    // The test gives up its last reference. A tween that kept the node alive would run to its end
    // in the next step and set completed.
    a.reset();
    tweens.Update(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Tween, CustomPropertiesAndCompletionsThatStartNewTweens) {
    FTweenManager tweens;
    float volume = 1;
    std::vector<std::string> order;
    tweens.To(2, FTweenConfig()
                     .Float([&] { return volume; }, [&](float v) { volume = v; }, 0)
                     .OnComplete([&] {
                         order.push_back("faded");
                         tweens.To(1, FTweenConfig().OnComplete([&] { order.push_back("next"); }));
                     }));
    tweens.Update(1);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    // The completion adds a 1 s tween while this Update is still running. If it also received this
    // step's 1 s, it would finish at once and "next" would already be in the list.
    tweens.Update(1);
    EXPECT_EQ(order, std::vector<std::string>{"faded"});  // the new one starts next frame
    tweens.Update(1);
    EXPECT_EQ(order, (std::vector<std::string>{"faded", "next"}));
}

TEST(TweenChain, RunsTweensAndPausesInSequenceCarryingLeftoverTime) {
    FTweenManager tweens;
    auto node = std::make_shared<FContainer>();
    bool done = false;
    auto chain = std::make_shared<FTweenChain>();
    // Both tweens are built while Y is 0. The second must take its start value when its turn
    // comes, at Y = 10; taken here, it would run from 0 to 0 and the 7.5 below could not come out.
    chain->Append(std::make_shared<FTween>(node, 1, FTweenConfig().Y(10)))
        .AppendPause(1)
        .Append(std::make_shared<FTween>(node, 1, FTweenConfig().Y(0)))
        .OnComplete([&] { done = true; });
    tweens.Add(chain);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(node->GetY(), 5);
    tweens.Update(1.0f);  // finishes the first leg and half the pause
    EXPECT_FLOAT_EQ(node->GetY(), 10);
    // 2.25 s in total: 1 s up, 1 s of pause, then 0.25 s of the way down, 10 - 10 * 0.25 = 7.5.
    tweens.Update(0.75f);  // 0.25 s into the way down
    EXPECT_FLOAT_EQ(node->GetY(), 7.5f);
    EXPECT_FALSE(done);
    tweens.Update(1);
    EXPECT_FLOAT_EQ(node->GetY(), 0);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tavix
