/*
 * Runs single creep effects by hand, without a creep, through their two concerns: ageing, where
 * Update adds time until the maximum age is passed, and the values that a creep's speed, armour
 * and heal rate are passed through.
 */
#include <gtest/gtest.h>

#include "creeps/CreepEffects.h"

namespace tavix {
namespace {

TEST(CreepEffect, LivesThroughItsLastSecondAndDiesJustAfter) {
    SlowingCreepEffect effect(0.5f);
    effect.SetMaxAge(2);
    effect.Update(1);
    effect.Update(1);
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_FLOAT_EQ(effect.GetAgeFraction(), 1);
    effect.Update(0.01f);
    EXPECT_FALSE(effect.IsAlive());
    // Dead stays dead.
    effect.SetAge(0);
    // The age is back at 0.1 of 2, so an effect judged by its age alone would revive here.
    effect.Update(0.1f);
    EXPECT_FALSE(effect.IsAlive());
}

TEST(CreepEffect, DefaultsAndNeverEndingEffects) {
    ArmourPiercingCreepEffect effect(0.6f);
    EXPECT_FLOAT_EQ(effect.GetMaxAge(), 1000);
    EXPECT_EQ(effect.GetAge(), 0);
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_EQ(effect.GetParent(), nullptr);
    effect.SetMaxAge(BaseCreepEffect::NO_MAX_AGE);
    // Ten thousand times the default maximum age.
    effect.Update(1e7f);
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_EQ(effect.GetAgeFraction(), 0);
}

TEST(CreepEffect, EachKindChangesOnlyItsOwnValue) {
    SlowingCreepEffect slowing(0.35f);
    ArmourPiercingCreepEffect piercing(0.5f);
    // 2 * 0.35 = 0.7: the factor is what remains, not what is taken away.
    EXPECT_FLOAT_EQ(slowing.GetMaxSpeed(2), 0.7f);
    EXPECT_FLOAT_EQ(slowing.GetArmour(8), 8);
    EXPECT_FLOAT_EQ(slowing.GetHealRate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(piercing.GetArmour(8), 4);
    EXPECT_FLOAT_EQ(piercing.GetMaxSpeed(2), 2);
    EXPECT_FLOAT_EQ(piercing.GetHealRate(0.5f), 0.5f);
}

}  // namespace
}  // namespace tavix
