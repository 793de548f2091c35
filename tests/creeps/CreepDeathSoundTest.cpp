/*
 * Starts a whole game on synthetic pictures, wears a ten-life creep down in two hits and counts
 * how many times the death sound reached the game's audio log. A further call to Die after the
 * killing hit must leave that count at one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CreepTestElements.h"
#include "creeps/BaseCreep.h"
#include "support/GameHarness.h"

namespace tavix {
namespace {

// The smallest creep kind: ten life, no armour.
class PlainCreep : public BaseCreep {
  public:
    PlainCreep() : BaseCreep(nullptr, 1, 1, 1) { SetStats(); }
    std::string GetName() const override { return "PLAIN"; }
    void SetStats() override { SetMaxLife(10); }
    std::shared_ptr<Creep> Duplicate() const override { return std::make_shared<PlainCreep>(); }
};

TEST(CreepDeath, PlaysTheDeathSoundOnceThroughTheGamesSoundPlayer) {
    test::GameHarnessOptions options;
    options.assets = test::GameHarnessOptions::Assets::Synthetic;
    options.syntheticElements = test::CreepTestElements();
    test::GameHarness game(options);
    ASSERT_TRUE(game.Start());
    auto creep = std::make_shared<PlainCreep>();
    // Reads the log afresh at each call, so the counts can be compared before and after a hit.
    auto deathShots = [&] {
        auto paths = game.Audio().ShotPaths();
        return std::count(paths.begin(), paths.end(), "sounds/short_pop_sound");
    };
    EXPECT_FALSE(creep->Hit(4, 0));
    EXPECT_EQ(deathShots(), 0);
    // 4 + 6 uses up exactly the ten life: reaching zero is enough to die.
    EXPECT_TRUE(creep->Hit(6, 0));
    EXPECT_EQ(deathShots(), 1);
    creep->Die();
    EXPECT_EQ(deathShots(), 1);
}

}  // namespace
}  // namespace tavix
