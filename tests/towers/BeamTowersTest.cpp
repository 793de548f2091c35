#include <gtest/gtest.h>

#include "TowerTestSupport.h"
#include "towers/AdaptiveTower.h"
#include "towers/BlackIceTower.h"

namespace tavix {
namespace {

using test::TowerTest;
using BeamTowersTest = TowerTest;

// Damage dealt to one creep over two seconds of beam at a frame rate.
float DamageOverTwoSeconds(test::TestBoard& board, Tower& tower, float frame) {
    auto creep = board.AddTestCreep({0, 2}, 1000);
    tower.Update(frame);  // the beam comes on; no tick yet
    const int frames = static_cast<int>(std::lround(2.0f / frame));
    for (int i = 0; i < frames; ++i)
        tower.Update(frame);
    return 1000 - creep->GetCurrentLife();
}

TEST_F(BeamTowersTest, AdaptiveDamagePerSecondDoesNotDependOnTheFrameRate) {
    for (float frame : {1.0f / 120, 1.0f / 60, 1.0f / 30, 0.1f}) {
        board->RemoveAllCreeps();
        auto tower = Place(std::make_shared<AdaptiveTower>(), 9, 9);
        const float damage = DamageOverTwoSeconds(*board, *tower, frame);
        // 5 per second at level 0, give or take the tick still running at the end.
        EXPECT_NEAR(damage, 10, 0.16f) << frame;
        tower->Hide();
    }
}

TEST_F(BeamTowersTest, BlackIceDamagePerSecondDoesNotDependOnTheFrameRate) {
    for (float frame : {1.0f / 60, 0.1f}) {
        board->RemoveAllCreeps();
        auto tower = Place(std::make_shared<BlackIceTower>(), 9, 9);
        EXPECT_NEAR(DamageOverTwoSeconds(*board, *tower, frame), 50, 0.76f) << frame;
        tower->Hide();
    }
}

TEST_F(BeamTowersTest, LongFrameGivesSeveralTicksAndKeepsTheRemainder) {
    auto tower = Place(std::make_shared<AdaptiveTower>(), 9, 9);
    auto creep = board->AddTestCreep({0, 2}, 1000);
    tower->Update(0.1f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 1000);
    tower->Update(0.1f);
    EXPECT_NEAR(1000 - creep->GetCurrentLife(), 3 * 0.15f, 1e-3f);
    EXPECT_NEAR(tower->GetStateElapsed(), 0.01f, 1e-5f);
    EXPECT_TRUE(tower->GetBeam().IsVisible());
}

TEST_F(BeamTowersTest, ArmourDoesNotStopTheBeam) {
    for (bool blackIce : {false, true}) {
        board->RemoveAllCreeps();
        std::shared_ptr<BaseTower> tower =
            blackIce ? std::shared_ptr<BaseTower>(std::make_shared<BlackIceTower>())
                     : std::make_shared<AdaptiveTower>();
        Place(tower, 9, 9);
        auto creep = board->AddTestCreep({0, 2}, 1000, 500);
        tower->Update(0.1f);
        tower->Update(0.1f);
        const float tick = tower->GetDamage();
        EXPECT_NEAR(1000 - creep->GetCurrentLife(), 3 * tick, 1e-3f) << tower->GetName();
        tower->Hide();
    }
}

// Two creeps that each die of one tick: the adaptive beam starts its clock afresh after the
// kill, the black ice beam ticks straight on into the next creep.
TEST_F(BeamTowersTest, AfterAKillAdaptivePausesButBlackIceTicksOn) {
    auto adaptive = Place(std::make_shared<AdaptiveTower>(), 9, 9);
    auto a1 = board->AddTestCreep({0, 2}, 0.15f);
    auto a2 = board->AddTestCreep({0, 3}, 0.15f);
    adaptive->Update(0.1f);
    adaptive->Update(0.1f);
    EXPECT_EQ(a1->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(adaptive->GetState(), BaseTower::STATE_READY);
    EXPECT_FALSE(adaptive->GetBeam().IsVisible());
    adaptive->Update(0.1f);  // fires at the second creep, no tick yet
    EXPECT_EQ(adaptive->GetState(), BaseTower::STATE_FIRING);
    EXPECT_NE(a2->GetState(), Creep::STATE_DEAD);
    adaptive->Update(0.1f);
    EXPECT_EQ(a2->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(adaptive->GetKills(), 2);
    adaptive->Hide();

    board->RemoveAllCreeps();
    auto ice = Place(std::make_shared<BlackIceTower>(), 9, 9);
    auto b1 = board->AddTestCreep({0, 2}, 0.75f);
    auto b2 = board->AddTestCreep({0, 3}, 0.75f);
    ice->Update(0.1f);
    ice->Update(0.1f);
    EXPECT_EQ(b1->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(ice->GetState(), BaseTower::STATE_FIRING);
    EXPECT_TRUE(ice->GetBeam().IsVisible());
    ice->Update(0.1f);  // the carried remainder kills the next creep at once
    EXPECT_EQ(b2->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(ice->GetKills(), 2);
    ice->Update(0.1f);
    EXPECT_EQ(ice->GetState(), BaseTower::STATE_READY);
    EXPECT_FALSE(ice->GetBeam().IsVisible());
}

TEST_F(BeamTowersTest, BeamHoldsTheEarliestReleasedCreepInRange) {
    auto tower = Place(std::make_shared<AdaptiveTower>(), 9, 9);
    auto early = board->AddTestCreep({0, 8});  // out of range
    auto late = board->AddTestCreep({3, 0});
    tower->Update(1.0f / 60);
    EXPECT_EQ(tower->GetSelectedTarget(), late);
    EXPECT_FLOAT_EQ(tower->GetAimingAngleDegrees(), 90);
    test::PlaceCreepAt(*early, {0, 4});
    tower->Update(1.0f / 60);
    EXPECT_EQ(tower->GetSelectedTarget(), early);
    EXPECT_FLOAT_EQ(tower->GetAimingAngleDegrees(), 0);
    // The beam reaches from the muzzle to the target.
    const auto& beam = *tower->GetBeam().GetBeamSprite();
    EXPECT_FLOAT_EQ(beam.GetRotation(), 0);
    EXPECT_FLOAT_EQ(beam.GetY(), 0.8f * 24);
    EXPECT_FLOAT_EQ(beam.GetScaleY(), 4 * 24 - 0.8f * 24);
    EXPECT_EQ(tower->GetBeam().GetSplashSprite()->GetPosition(), (FVector2{0, 96}));
    // Out of range again: the beam goes off.
    test::PlaceCreepAt(*early, {0, 8});
    test::PlaceCreepAt(*late, {8, 0});
    tower->Update(1.0f / 60);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_READY);
    EXPECT_FALSE(tower->GetBeam().IsVisible());
}

TEST_F(BeamTowersTest, UpgradeInterruptsTheBeam) {
    auto tower = Place(std::make_shared<BlackIceTower>(), 9, 9);
    auto creep = board->AddTestCreep({0, 2});
    tower->Update(0.1f);
    tower->Update(0.1f);
    ASSERT_TRUE(tower->Upgrade());
    EXPECT_FALSE(tower->GetBeam().IsVisible());
    const float life = creep->GetCurrentLife();
    tower->Update(0.5f);
    tower->Update(0.5f);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), life);
    tower->Update(0.01f);  // ready, and on again at once
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_TRUE(tower->GetBeam().IsVisible());
}

TEST_F(BeamTowersTest, BlackIceCannotBeSold) {
    BlackIceTower tower;
    tower.SetLevel(5);
    EXPECT_FALSE(tower.IsPlayerSellable());
    EXPECT_EQ(tower.GetSellValue(), 0);
}

}  // namespace
}  // namespace tavix
