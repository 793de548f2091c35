#include <gtest/gtest.h>

#include "TowerTestSupport.h"
#include "app/UIConstants.h"
#include "creeps/CreepEffects.h"
#include "effects/TavixWordParticleManager.h"
#include "towers/EMPTower.h"
#include "towers/MD5HashTower.h"
#include "towers/RechargerTower.h"

namespace tavix {
namespace {

using test::TowerTest;
using AreaTowersTest = TowerTest;

TEST_F(AreaTowersTest, MD5StrikesEveryCreepInRangeWithAnArcEach) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    std::vector<std::shared_ptr<test::TestCreep>> inRange;
    for (FVector2 p :
         {FVector2{1, 0}, FVector2{0, 1}, FVector2{-1, -1}, FVector2{2, 1}, FVector2{0, -2.4f}}) {
        inRange.push_back(board->AddTestCreep(p, 1000));
    }
    auto atRange = board->AddTestCreep({0, 2.5f}, 1000);  // exactly at the range: missed
    tower->Update(0.01f);
    for (const auto& creep : inRange)
        EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 950);
    EXPECT_FLOAT_EQ(atRange->GetCurrentLife(), 1000);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    ASSERT_EQ(tower->GetArcSpriteList().size(), 5u);
    EXPECT_EQ(board->GetFiringEffectLayer()->GetChildCount(), 5);

    // The arc to the creep straight right runs from the tower's edge to the creep.
    const FSprite& arc = *tower->GetArcSpriteList()[0];
    EXPECT_FLOAT_EQ(arc.GetRotation(), 0);
    EXPECT_FLOAT_EQ(arc.GetX(), 0.6f * 24);
    EXPECT_NEAR(arc.GetY(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(arc.GetScaleX(), (24 - 0.6f * 24) / 64);
    EXPECT_FLOAT_EQ(arc.GetAnchorX(), 0);
}

TEST_F(AreaTowersTest, MD5CycleArcsAndKills) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    auto tough = board->AddTestCreep({1, 0}, 1000);
    auto weak = board->AddTestCreep({-1, 0}, 40);
    tower->Update(0.25f);
    EXPECT_EQ(weak->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(tower->GetKills(), 1);
    tower->Update(0.25f);
    tower->Update(0.25f);  // 0.75 s since the strike: arcs and firing both still on
    EXPECT_EQ(tower->GetArcSpriteList().size(), 2u);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    tower->Update(0.25f);  // the arcs are gone; firing lasts until its time has passed
    EXPECT_TRUE(tower->GetArcSpriteList().empty());
    EXPECT_EQ(board->GetFiringEffectLayer()->GetChildCount(), 0);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    Run(*tower, 0.25f, 9);  // exactly the reload time
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_FLOAT_EQ(tough->GetCurrentLife(), 950);
    tower->Update(0.01f);  // ready and striking in the same update
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(tough->GetCurrentLife(), 900);
}

// A tower that has no firing effects layer still keeps one arc per struck creep (not drawn) and
// lets them go after the firing time.
TEST_F(AreaTowersTest, MD5WithoutAnEffectsLayerKeepsItsArcsInStep) {
    auto tower = std::make_shared<MD5HashTower>();
    tower->SetPosition(9, 9);
    tower->SetParent(board.get());
    board->AddTestCreep({1, 0}, 1000);
    board->AddTestCreep({0, 1}, 1000);
    tower->Update(0.25f);
    ASSERT_EQ(tower->GetArcCreepList().size(), 2u);
    ASSERT_EQ(tower->GetArcSpriteList().size(), 2u);
    EXPECT_EQ(tower->GetArcSpriteList()[0]->GetContainer(), nullptr);
    Run(*tower, 0.25f, 3);
    EXPECT_TRUE(tower->GetArcCreepList().empty());
    EXPECT_TRUE(tower->GetArcSpriteList().empty());
}

TEST_F(AreaTowersTest, MD5WithNoCreepInRangeStaysReady) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    board->AddTestCreep({3, 0});
    Run(*tower, 0.1f, 10);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_READY);
    EXPECT_TRUE(tower->GetArcSpriteList().empty());
}

TEST_F(AreaTowersTest, EMPWaveReachesOnlyCreepsPresentAtDetonation) {
    auto tower = Place(std::make_shared<EMPTower>(), 9, 9);
    auto nearCreep = board->AddTestCreep({3, 0}, 1000);
    auto farCreep = board->AddTestCreep({0, -15}, 1000);
    Run(*tower, 0.1f, 20);  // an E.M.P. never goes off by itself
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_READY);
    EXPECT_FLOAT_EQ(nearCreep->GetCurrentLife(), 1000);

    tower->SetState(BaseTower::STATE_FIRING);
    auto lateCreep = board->AddTestCreep({1, 0}, 1000);
    EXPECT_EQ(tower->GetCreepsToHitList().size(), 2u);
    EXPECT_TRUE(tower->GetShockwaveSprite()->IsVisible());

    tower->Update(0.25f);  // wave radius 5 tiles
    EXPECT_FLOAT_EQ(nearCreep->GetCurrentLife(), 975);
    EXPECT_FLOAT_EQ(farCreep->GetCurrentLife(), 1000);
    EXPECT_FLOAT_EQ(tower->GetShockwaveSprite()->GetScale(), 5 * 24.0f / 80);
    EXPECT_EQ(tower->GetCreepsToHitList().size(), 1u);
    tower->Update(0.45f);  // radius 14
    EXPECT_FLOAT_EQ(farCreep->GetCurrentLife(), 1000);
    tower->Update(0.1f);  // radius 16
    EXPECT_FLOAT_EQ(farCreep->GetCurrentLife(), 975);
    EXPECT_TRUE(tower->GetCreepsToHitList().empty());
    tower->Update(0.6f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    tower->Update(0.2f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_SOLD);
    // Each listed creep is hit once; the creep that came later not at all.
    EXPECT_FLOAT_EQ(nearCreep->GetCurrentLife(), 975);
    EXPECT_FLOAT_EQ(lateCreep->GetCurrentLife(), 1000);
    EXPECT_EQ(tower->GetSellValue(), 0);
    EXPECT_EQ(tower->GetKills(), 0);
}

TEST_F(AreaTowersTest, EMPWithNoCreepsStillRunsItsWave) {
    auto tower = Place(std::make_shared<EMPTower>(), 9, 9);
    tower->SetState(BaseTower::STATE_FIRING);
    Run(*tower, 0.5f, 3);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_SOLD);
}

struct EmpLevelCase {
    int level;
    float damage;
    float speed;
    float armourLeft;  // of an armour of 10
    float duration;
};

// Survivors are slowed and their armour weakened as the descriptions promise: 50 % weaker at
// level 0, no armour left at level 5, where they also stand still.
TEST_F(AreaTowersTest, EMPEffectsOnSurvivorsAtEachLevel) {
    const std::vector<EmpLevelCase> cases = {
        {0, 25, 0.5f, 5, 3},
        {1, 50, 0.4f, 4, 4},
        {3, 200, 0.2f, 2, 6},
        {5, 1000, 0, 0, 8},
    };
    for (const auto& c : cases) {
        board->RemoveAllCreeps();
        auto tower = Place(std::make_shared<EMPTower>(), 9, 9);
        tower->SetLevel(c.level);
        auto creep = board->AddTestCreep({2, 0}, 5000, 10);
        tower->SetState(BaseTower::STATE_FIRING);
        tower->Update(0.2f);  // wave radius 4
        SCOPED_TRACE(c.level);
        // The hit pierces ARMOUR_PIERCING of itself, and lands in full.
        EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 5000 - c.damage);
        EXPECT_NEAR(creep->GetMaxSpeed(), c.speed, 1e-6f);
        EXPECT_NEAR(creep->GetArmour(), c.armourLeft, 1e-5f);
        ASSERT_EQ(creep->GetCreepEffectList().size(), 2u);
        for (const auto& effect : creep->GetCreepEffectList()) {
            EXPECT_FLOAT_EQ(effect->GetMaxAge(), c.duration);
        }
        tower->Hide();
    }
}

TEST_F(AreaTowersTest, EMPKillsGetNoEffectsAndAreNotCounted) {
    auto tower = Place(std::make_shared<EMPTower>(), 9, 9);
    auto creep = board->AddTestCreep({2, 0}, 20);
    tower->SetState(BaseTower::STATE_FIRING);
    tower->Update(0.2f);
    EXPECT_EQ(creep->GetState(), Creep::STATE_DEAD);
    EXPECT_TRUE(creep->GetCreepEffectList().empty());
    EXPECT_EQ(tower->GetKills(), 0);
}

TEST_F(AreaTowersTest, EMPGlowFollowsTheLevel) {
    auto tower = Place(std::make_shared<EMPTower>(), 9, 9);
    tower->SetState(BaseTower::STATE_FIRING);
    EXPECT_FALSE(tower->GetGlowSprite()->IsVisible());  // no glow at level 0, even now

    auto upgraded = Place(std::make_shared<EMPTower>(), 2, 2);
    ASSERT_TRUE(upgraded->Upgrade());
    EXPECT_TRUE(upgraded->GetGlowSprite()->IsVisible());
    EXPECT_FLOAT_EQ(upgraded->GetGlowSprite()->GetAlpha(), 0.2f);
    EXPECT_FALSE(upgraded->GetLowerBubblesSprite()->IsVisible());
    Run(*upgraded, 0.6f, 2);
    ASSERT_TRUE(upgraded->Upgrade());
    EXPECT_FLOAT_EQ(upgraded->GetGlowSprite()->GetAlpha(), 0.4f);
    EXPECT_TRUE(upgraded->GetLowerBubblesSprite()->IsVisible());
    Run(*upgraded, 1.1f, 2);
    EXPECT_EQ(upgraded->GetState(), BaseTower::STATE_READY);
    upgraded->SetState(BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(upgraded->GetGlowSprite()->GetAlpha(), 1);
    // The turret always shows the first picture.
    EXPECT_EQ(upgraded->GetTurretSprite()->GetElement()->name, "turret_gun8_level0");
}

TEST_F(AreaTowersTest, RechargerPaysEveryChargeAndCountsPowerAsKills) {
    auto tower = Place(std::make_shared<RechargerTower>(), 9, 9);
    tower->Update(0.1f);  // starts charging at once
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    Run(*tower, 0.25f, 8);  // exactly 2 s: not yet passed
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_EQ(board->PowerBonus(), 0);
    tower->Update(0.01f);  // the pay-out frame
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_EQ(board->PowerBonus(), 1);
    EXPECT_EQ(tower->GetKills(), 1);
    // Each further charge takes its 2 s, the frame that notices it and the pay-out frame.
    Run(*tower, 0.25f, 30);
    EXPECT_EQ(board->PowerBonus(), 1 + 3);
    EXPECT_EQ(tower->GetKills(), 4);
}

TEST_F(AreaTowersTest, RechargersPowerWordRisesFromTheTowerOnTheScreen) {
    // The words share the screen's particle layer, where the board stands at its own offset.
    const auto& words = TavixWordParticleManager::INSTANCE();
    words->RetireAllParticles();
    for (const Point& tile : {Point{3, 5}, Point{16, 0}}) {
        auto tower = Place(std::make_shared<RechargerTower>(), tile.x, tile.y);
        const int before = words->GetLiveParticleCount();
        Run(*tower, 0.25f, 12);  // one charge and its pay-out
        ASSERT_EQ(words->GetLiveParticleCount(), before + 1);
        const auto& word = words->GetLiveParticles().back()->GetContainer();
        const float t = UIConstants::BOARD_TILE_SIZE;
        const FVector2 centre = UIConstants::BOARD_POS + test::TowerCentre(tile.x, tile.y) * t;
        EXPECT_FLOAT_EQ(word->GetX(), centre.x) << tile.x << ", " << tile.y;
        EXPECT_FLOAT_EQ(word->GetY(), centre.y + 0.5f * t) << tile.x << ", " << tile.y;
        tower->Hide();
    }
    words->RetireAllParticles();
}

TEST_F(AreaTowersTest, RechargerUpgradeResumesTheInterruptedCharge) {
    auto tower = Place(std::make_shared<RechargerTower>(), 9, 9);
    tower->SetLevel(2);
    tower->Update(0.1f);  // ready → charging
    Run(*tower, 0.1f, 13);
    EXPECT_NEAR(tower->GetReloadStateElapsed(), 1.3f, 1e-4f);
    ASSERT_TRUE(tower->Upgrade());  // to level 3: three seconds
    Run(*tower, 0.25f, 12);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_UPGRADING);
    tower->Update(0.1f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_NEAR(tower->GetStateElapsed(), 1.3f, 1e-4f);
    EXPECT_EQ(board->PowerBonus(), 0);
    float waited = 0;
    while (board->PowerBonus() == 0 && waited < 3) {
        tower->Update(0.1f);
        waited += 0.1f;
    }
    EXPECT_EQ(board->PowerBonus(), 4);
    EXPECT_NEAR(waited, 0.8f, 0.15f);  // 0.7 s of charge left, then the pay-out frame
}

}  // namespace
}  // namespace tavix
