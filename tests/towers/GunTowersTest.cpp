/*
 * Plays through the firing cycles of the antivirus, heuristics and firewall towers: aim, strike,
 * firing time, reload, strike again. Towers are placed at tile 9, 9, the middle of the board, so
 * creep positions are also offsets from the tower. Hits are read from the life a creep has lost,
 * starting from 1e6 where no life is given. The order in which creeps are added matters, since the
 * earliest one in range becomes the target and the others meet splash or cone damage. Antivirus
 * and heuristics must pass a time limit to change state, while the firewall changes on reaching
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TowerTestSupport.h"
#include "creeps/CreepEffects.h"
#include "towers/AntivirusTower.h"
#include "towers/FirewallTower.h"
#include "towers/HeuristicsTower.h"

namespace tavix {
namespace {

using test::TowerTest;
using GunTowersTest = TowerTest;

std::string ElementOf(const FSprite& sprite) {
    return sprite.GetElement() ? sprite.GetElement()->name : "";
}

// Angles are measured clockwise from straight up, as aiming angles are, hence sine for x and
// cosine for y. 0 gives (0, distance), 90 gives (distance, 0) and 180 points straight down.
FVector2 AtAngle(float degrees, float distance) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return FVector2{std::sin(r) * distance, std::cos(r) * distance};
}

TEST_F(GunTowersTest, AntivirusFiresAtOnceThenOnStrictlyPassedTimes) {
    auto tower = Place(std::make_shared<AntivirusTower>(), 9, 9);
    auto creep = board->AddTestCreep({2, 0});
    const float life = creep->GetCurrentLife();

    // The state clock starts at zero with the shot. The 0.01 s of this update does not count
    // towards the firing time, or the next step would already end it.
    tower->Update(0.01f);  // a new tower is ready: it fires on its first update
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), life - 5);
    EXPECT_EQ(ElementOf(*tower->GetTurretSprite()), "turret_gun1_level0_firing");
    EXPECT_FLOAT_EQ(tower->GetAimingAngleDegrees(), 90);
    EXPECT_FLOAT_EQ(tower->GetTurretSprite()->GetRotation(), 90);

    tower->Update(AntivirusTower::FIRING_TIME);  // reaching the firing time is not enough
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    // The 0.001 s past the limit is not carried over: a full reload time added afterwards still
    // only reaches its limit.
    tower->Update(0.001f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_EQ(ElementOf(*tower->GetTurretSprite()), "turret_gun1_level0");

    // The turret follows the target while reloading.
    test::PlaceCreepAt(*creep, {0, -2});
    // The creep has moved from the right of the tower to below it, so the aim must turn from 90 to
    // 180 although no shot falls in this update.
    tower->Update(AntivirusTower::RELOAD_TIME[0]);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_FLOAT_EQ(tower->GetAimingAngleDegrees(), 180);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), life - 5);
    // The frame that ends the reload fires again.
    tower->Update(0.001f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), life - 10);
    EXPECT_EQ(tower->GetKills(), 0);
}

TEST_F(GunTowersTest, AntivirusShootsEveryCycleAtSixtyFrames) {
    auto tower = Place(std::make_shared<AntivirusTower>(), 9, 9);
    auto creep = board->AddTestCreep({1, 1});
    Run(*tower, 1.0f / 60, 600);  // 10 s: one shot per 1.2 s plus the noticing frames
    // Each shot takes 5 life. Multiples of 5 near a million are exact in a float, so the division
    // recovers the true number of shots.
    const int shots = static_cast<int>(std::lround((1e6f - creep->GetCurrentLife()) / 5));
    // The first shot falls in frame 1 and a cycle is 72 frames plus the few that notice a passed
    // limit. With 74 frames a cycle the ninth shot comes in frame 593; with 75 it would come in
    // frame 601, just too late. Both counts are therefore accepted.
    EXPECT_GE(shots, 8);
    EXPECT_LE(shots, 9);
}

TEST_F(GunTowersTest, AntivirusKillClearsTargetAndUpgradeShowsThePreviousLook) {
    auto tower = Place(std::make_shared<AntivirusTower>(), 9, 9);
    tower->SetLevel(2);
    // The life equals the damage of one shot at level 2, so the kill also shows that a hit
    // bringing life to exactly zero is deadly.
    auto creep = board->AddTestCreep({1, 0}, 15);
    tower->Update(0.01f);
    EXPECT_EQ(creep->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(tower->GetKills(), 1);
    EXPECT_EQ(tower->GetSelectedTarget(), nullptr);

    // While the upgrade to level 3 runs for its three seconds, the turret keeps the level 2
    // picture. The new one appears when the tower becomes ready.
    ASSERT_TRUE(tower->Upgrade());
    EXPECT_EQ(ElementOf(*tower->GetTurretSprite()), "turret_gun1_level2");
    tower->Update(1);
    tower->Update(1);
    EXPECT_EQ(ElementOf(*tower->GetTurretSprite()), "turret_gun1_level2");
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_UPGRADING);
    tower->Update(1.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_READY);
    EXPECT_EQ(ElementOf(*tower->GetTurretSprite()), "turret_gun1_level3");
}

TEST_F(GunTowersTest, AntivirusDoesNotShootWhileUpgrading) {
    auto tower = Place(std::make_shared<AntivirusTower>(), 9, 9);
    auto creep = board->AddTestCreep({1, 0});
    tower->Upgrade();  // one second to level 1
    tower->Update(0.5f);
    tower->Update(0.5f);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 1e6f);
    tower->Update(0.01f);  // ready again, and fires in the same update
    // The loss is 10 rather than the 5 of level 0, so the first shot after the upgrade already
    // uses the new level's damage.
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 1e6f - 10);
}

// The target takes the full 10. Others take 10 × (0.2 + 0.6 × (1 - d / 2)) at d tiles from the
// impact: 8 at 0 tiles and 5 at 1. The share nears 20 % towards the edge, but at exactly 2 tiles
// it drops to nothing.
TEST_F(GunTowersTest, HeuristicsSplashFallsOffWithDistance) {
    auto tower = Place(std::make_shared<HeuristicsTower>(), 9, 9);
    const FVector2 impact{3, 0};
    auto target = board->AddTestCreep(impact, 1000);
    auto oneTile = board->AddTestCreep({3, 1}, 1000);
    auto atEdge = board->AddTestCreep({5, 0}, 1000);      // exactly the splash range away
    // Sharing the target's place does not make this creep a target: it was added later, so it gets
    // the splash share and not the full hit.
    auto atImpact = board->AddTestCreep({3, 0}, 1000);    // on the target itself
    auto outOfRange = board->AddTestCreep({3, 6}, 1000);  // beyond the tower's range too
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_EQ(tower->GetSelectedTarget(), target);
    EXPECT_EQ(tower->GetLaserBeamHitPosition(), impact);
    EXPECT_FLOAT_EQ(target->GetCurrentLife(), 990);
    EXPECT_FLOAT_EQ(oneTile->GetCurrentLife(), 1000 - 5);  // 10 × (0.2 + 0.5 × 0.6)
    EXPECT_FLOAT_EQ(atEdge->GetCurrentLife(), 1000);
    EXPECT_FLOAT_EQ(atImpact->GetCurrentLife(), 1000 - 8);  // 80 % at the point of impact
    EXPECT_FLOAT_EQ(outOfRange->GetCurrentLife(), 1000);
    EXPECT_TRUE(tower->GetBeamSprite()->IsVisible());
    EXPECT_TRUE(tower->GetSplashSprite()->IsVisible());
}

// Half a tile from the impact the splash deals 10 × (0.2 + 0.75 × 0.6) = 6.5, more than the weak
// creep's 3. The kill counts for the tower, but the selection stays because the target itself
// lives.
TEST_F(GunTowersTest, HeuristicsSplashKillCountsWhileTargetSurvives) {
    auto tower = Place(std::make_shared<HeuristicsTower>(), 9, 9);
    auto target = board->AddTestCreep({2, 0}, 1000);
    auto weak = board->AddTestCreep({2, 0.5f}, 3);
    tower->Update(0.01f);
    EXPECT_EQ(weak->GetState(), Creep::STATE_DEAD);
    EXPECT_NE(target->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(tower->GetKills(), 1);
    EXPECT_EQ(tower->GetSelectedTarget(), target);
}

TEST_F(GunTowersTest, HeuristicsCycleAndFadingBeam) {
    auto tower = Place(std::make_shared<HeuristicsTower>(), 9, 9);
    auto target = board->AddTestCreep({0, 4});
    tower->Update(0.01f);
    ASSERT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    // The beam keeps pointing at the point of impact while the target walks on.
    test::PlaceCreepAt(*target, {4, 0});
    tower->Update(0.5f);
    // Half of the one-second firing time has passed, so the beam is half faded.
    EXPECT_FLOAT_EQ(tower->GetBeamSprite()->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(tower->GetBeamSprite()->GetRotation(), 0);
    // The beam starts at the muzzle, 0.8 tiles from the centre, and ends at the impact 4 tiles
    // away: 96 - 19.2 = 76.8 pixels. The target now stands to the right, yet length and rotation
    // still belong to the old spot.
    EXPECT_FLOAT_EQ(tower->GetBeamSprite()->GetScaleY(), 4 * 24 - 0.8f * 24);
    tower->Update(0.5f);  // exactly the firing time: still firing
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_FALSE(tower->GetBeamSprite()->IsVisible());
    EXPECT_EQ(ElementOf(*tower->GetFiringReloadingSprite()), "turret_gun2_reloading_1");
    tower->Update(2);  // exactly the reload time
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    // Reloading takes up the aim again, so the turret has turned to where the target went during
    // the shot.
    EXPECT_FLOAT_EQ(tower->GetAimingAngleDegrees(), 90);
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(target->GetCurrentLife(), 1e6f - 20);
}

// Each step here lands exactly on a limit and already changes the state, where the other two
// towers would need a further moment. The reload ends and the next strike falls in the same
// update, which makes two hits of 2.
TEST_F(GunTowersTest, FirewallTimingEndsOnReachingTheTime) {
    auto tower = Place(std::make_shared<FirewallTower>(), 9, 9);
    auto creep = board->AddTestCreep({0, 2});
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_TRUE(tower->GetBeamSprite()->IsVisible());
    tower->Update(FirewallTower::FIRING_TIME);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
    EXPECT_FALSE(tower->GetBeamSprite()->IsVisible());
    tower->Update(FirewallTower::RELOAD_TIME[0]);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_FIRING);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 1e6f - 4);
}

// Angles are in degrees as AtAngle takes them, and the distance is in tiles. The target stands 2
// tiles away in each case, and hit tells whether the second creep is caught as well.
struct ConeCase {
    float targetAngle;
    float creepAngle;
    float creepDistance;
    bool hit;
};

// Creeps inside the 60-degree cone towards the target are hit and slowed, the angle difference
// taken the short way round the circle.
TEST_F(GunTowersTest, FirewallConeAcrossTheSeam) {
    // The cone reaches 30 degrees to either side of the target. For -170 and 175 the plain
    // difference is 345, but the short way round is 360 - 345 = 15, so the creep is hit. For 175
    // and -150 it is 360 - 325 = 35, a miss. Exactly 30 is not tried, as rounding could tip it
    // either way.
    const std::vector<ConeCase> cases = {
        {0, 0, 4, true},  // exactly the range
        {0, 0, 4.01f, false},    {0, 29.9f, 3.5f, true}, {0, -29.9f, 3.5f, true},
        {0, 30.5f, 3.5f, false}, {-170, 175, 3, true},   // 15 degrees off across the seam
        {170, -175, 3, true},    {-170, 135, 3, false},  // 55 degrees off across the seam
        {175, -150, 3, false},                           // 5 + 30 = 35 degrees off
        {180, -155, 3, true},                            // 25 degrees off from straight down
    };
    for (const ConeCase& c : cases) {
        board->RemoveAllCreeps();
        auto tower = Place(std::make_shared<FirewallTower>(), 9, 9);
        // The target must be added before the other creep, which may be in range too, or the cone
        // would point at the wrong one.
        auto target = board->AddTestCreep(AtAngle(c.targetAngle, 2));
        auto creep = board->AddTestCreep(AtAngle(c.creepAngle, c.creepDistance));
        tower->Update(0.01f);
        SCOPED_TRACE(::testing::Message() << c.targetAngle << " / " << c.creepAngle);
        ASSERT_EQ(tower->GetSelectedTarget(), target);
        EXPECT_FLOAT_EQ(target->GetCurrentLife(), 1e6f - 2);
        EXPECT_EQ(creep->GetCurrentLife() < 1e6f, c.hit);
        // The slowing goes with the hit: a creep in the cone drops to 0.9 of its speed, one
        // outside keeps 1.
        EXPECT_FLOAT_EQ(creep->GetMaxSpeed(), c.hit ? 0.9f : 1.0f);
        tower->Hide();
    }
}

TEST_F(GunTowersTest, FirewallSlowsSurvivorsOnlyForItsInterval) {
    auto tower = Place(std::make_shared<FirewallTower>(), 9, 9);
    tower->SetLevel(5);
    // Both creeps stand straight above the tower, so one cone covers them. At level 5 the hit is
    // enough for 20 life but not for 100, giving a survivor and a victim from the same strike.
    auto survivor = board->AddTestCreep({0, 2}, 100);
    auto victim = board->AddTestCreep({0, 3}, 20);
    tower->Update(0.01f);
    EXPECT_EQ(victim->GetState(), Creep::STATE_DEAD);
    EXPECT_TRUE(victim->GetCreepEffectList().empty());
    EXPECT_EQ(tower->GetKills(), 1);
    // This stops the test if the effect is missing, since the list is indexed below.
    ASSERT_EQ(survivor->GetCreepEffectList().size(), 1u);
    EXPECT_FLOAT_EQ(survivor->GetMaxSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(survivor->GetCreepEffectList()[0]->GetMaxAge(), 3);
    // A kill does not clear a firewall's target.
    tower->Update(0.5f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_RELOADING);
}

}  // namespace
}  // namespace tavix
