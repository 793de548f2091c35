// Towers keep the arcs and base animators of earlier strikes and states for later ones; what is
// shown must be exactly what fresh ones would show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TowerTestSupport.h"
#include "platform/util/Random.h"
#include "towers/BaseTower.h"
#include "towers/MD5HashTower.h"

namespace tavix {
namespace {

using test::TowerTest;
using TowerReusedPartsTest = TowerTest;

std::string ElementOf(const FSprite& sprite) {
    return sprite.GetElement() ? sprite.GetElement()->name : "";
}

// A strike at more creeps than the last one, and one at fewer, each draws exactly one arc per
// creep, pointing at that strike's creeps, on arc frames, and takes them all away afterwards.
TEST_F(TowerReusedPartsTest, LaterMD5StrikesDrawTheirArcsAtTheirOwnCreeps) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    const float strikeCycle = MD5HashTower::FIRING_TIME + MD5HashTower::RELOAD_TIME[0];
    const std::vector<std::vector<FVector2>> strikes = {
        {{1, 0}, {0, 1}},
        {{-1, 0}, {0, -1}, {1.5f, 0}},
        {{0, 2}},
    };
    for (const auto& strike : strikes) {
        board->RemoveAllCreeps();
        std::vector<std::shared_ptr<test::TestCreep>> creeps;
        for (FVector2 p : strike)
            creeps.push_back(board->AddTestCreep(p, 100000));
        tower->Update(0.01f);
        ASSERT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
        const auto& arcs = tower->GetArcSpriteList();
        ASSERT_EQ(arcs.size(), creeps.size());
        EXPECT_EQ(board->GetFiringEffectLayer()->GetChildCount(), static_cast<int>(arcs.size()));
        for (size_t i = 0; i < arcs.size(); ++i) {
            const FSprite& arc = *arcs[i];
            const FVector2 to = creeps[i]->GetCentrePoint();
            const float length = std::sqrt(to.x * to.x + to.y * to.y);
            EXPECT_EQ(tower->GetArcCreepList()[i], creeps[i]);
            EXPECT_EQ(arc.GetContainer(), board->GetFiringEffectLayer().get());
            // The tower's centre is the board's: the arc starts at its edge towards the creep.
            EXPECT_NEAR(arc.GetX(), 0.6f * 24 * to.x / length, 1e-3f);
            EXPECT_NEAR(arc.GetY(), 0.6f * 24 * to.y / length, 1e-3f);
            EXPECT_NEAR(arc.GetScaleX(), (length * 24 - 0.6f * 24) / 64, 1e-4f);
            EXPECT_FLOAT_EQ(arc.GetAnchorX(), 0);
            EXPECT_EQ(ElementOf(arc).rfind("arc_", 0), 0u) << ElementOf(arc);
        }
        Run(*tower, 0.25f, static_cast<int>(strikeCycle / 0.25f) + 1);
        EXPECT_TRUE(tower->GetArcSpriteList().empty());
        EXPECT_EQ(board->GetFiringEffectLayer()->GetChildCount(), 0);
    }
}

// A kept arc starts on a frame drawn at random just as a new one does, drawing the same
// numbers: a tower on its second strike shows the frames a new tower would from the same seed.
TEST_F(TowerReusedPartsTest, KeptMD5ArcsDrawTheirFramesAsNewOnesWould) {
    const std::vector<FVector2> spots = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}};
    auto strikeFrom = [&](MD5HashTower& tower) {
        board->RemoveAllCreeps();
        for (FVector2 p : spots)
            board->AddTestCreep(p, 1e9f);
        Random::Shared().Seed(99);
        tower.Update(0.01f);
        std::vector<std::string> frames;
        for (const auto& arc : tower.GetArcSpriteList())
            frames.push_back(ElementOf(*arc));
        Run(tower, 0.1f, 2);  // the arcs flicker on through frames drawn at random
        for (const auto& arc : tower.GetArcSpriteList())
            frames.push_back(ElementOf(*arc));
        frames.push_back(std::to_string(Random::Shared().Range(0, 1000000)));
        return frames;
    };
    auto veteran = Place(std::make_shared<MD5HashTower>(), 9, 9);
    strikeFrom(*veteran);
    board->RemoveAllCreeps();
    Run(*veteran, 0.25f, 13);  // past firing and reloading: ready again, arcs kept aside
    ASSERT_TRUE(veteran->GetArcSpriteList().empty());
    const auto again = strikeFrom(*veteran);
    veteran->Hide();

    auto fresh = Place(std::make_shared<MD5HashTower>(), 9, 9);
    EXPECT_EQ(again, strikeFrom(*fresh));
}

// The base shows the plain picture through firing and reloading, blinks from its first frame
// whenever an upgrade or a sale starts (even one that interrupts a blink), and shows the top
// level's picture once the tower is at the top level.
TEST_F(TowerReusedPartsTest, TowerBaseFollowsEveryStateChange) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    const FSprite& base = *tower->GetBaseSprite();
    board->AddTestCreep({1, 0}, 1e9f);
    tower->Update(0.01f);
    ASSERT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_EQ(ElementOf(base), "tower_base");
    Run(*tower, 0.25f, 4);
    ASSERT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_EQ(ElementOf(base), "tower_base");

    ASSERT_TRUE(tower->Upgrade());
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_1");
    tower->Update(0.75f);
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_2");
    tower->SetState(BaseTower::STATE_SELLING);
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_1");
    tower->Update(0.6f);
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_2");

    auto other = Place(std::make_shared<MD5HashTower>(), 3, 3);
    other->SetLevel(4);
    other->SetState(BaseTower::STATE_READY);
    EXPECT_EQ(ElementOf(*other->GetBaseSprite()), "tower_base");
    ASSERT_TRUE(other->Upgrade());
    Run(*other, 0.5f, 17);
    ASSERT_EQ(other->GetState(), BaseTower::STATE_READY);
    EXPECT_EQ(ElementOf(*other->GetBaseSprite()), "tower_base_max_level");
    board->AddTestCreep(test::TowerCentre(3, 3), 1e9f);
    other->Update(0.01f);
    ASSERT_EQ(other->GetState(), BaseTower::STATE_FIRING);
    EXPECT_EQ(ElementOf(*other->GetBaseSprite()), "tower_base_max_level");

    // Raised to the top level without an upgrade (as set up by hand): its next state change
    // brings the top level's picture.
    auto raised = Place(std::make_shared<MD5HashTower>(), 15, 15);
    raised->SetLevel(MD5HashTower::MAX_LEVEL);
    board->AddTestCreep(test::TowerCentre(15, 15), 1e9f);
    raised->Update(0.01f);
    ASSERT_EQ(raised->GetState(), BaseTower::STATE_FIRING);
    EXPECT_EQ(ElementOf(*raised->GetBaseSprite()), "tower_base_max_level");
}

}  // namespace
}  // namespace tavix
