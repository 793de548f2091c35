/*
 * Exercises what towers have in common: board geometry, level and turret picture, upgrading,
 * selling, target choice, touch area and layers, using antivirus and MD5 towers as concrete
 * examples. Checks of geometry and targeting work on a bare tower with no board, while those that
 * need layers or creeps on the board go through the fixture's Place. Time moves by explicit Update
 * calls, and a timed state ends once its length has been passed, so tests step exactly to the
 * limit, expect no change, then add a little more.
 */
#include <gtest/gtest.h>

#include "TowerTestSupport.h"
#include "app/UIConstants.h"
#include "towers/AntivirusTower.h"
#include "towers/BaseTower.h"
#include "towers/MD5HashTower.h"

namespace tavix {
namespace {

using test::TowerCentre;
using test::TowerTest;
using BaseTowerTest = TowerTest;

// A sprite without a picture gives an empty name, so a failed comparison prints a readable
// mismatch instead of following a null element.
std::string ElementOf(const FSprite& sprite) {
    return sprite.GetElement() ? sprite.GetElement()->name : "";
}

TEST_F(BaseTowerTest, PositionGivesCentreAndSpritePlace) {
    // Tile x grows to the right and tile y downwards, while board coordinates have their origin in
    // the middle and y upwards. The centre is therefore (x - 9, 9 - y): tile 3, 12 gives (-6, -3).
    struct Case {
        int x, y;
        FVector2 centre;
    };
    for (const Case& c :
         {Case{0, 0, {-9, 9}}, Case{18, 18, {9, -9}}, Case{9, 9, {0, 0}}, Case{3, 12, {-6, -3}}}) {
        AntivirusTower tower;
        tower.SetPosition(c.x, c.y);
        EXPECT_EQ(tower.GetPosition()->x, c.x);
        EXPECT_EQ(tower.GetPosition()->y, c.y);
        EXPECT_EQ(tower.GetCentrePoint(), c.centre) << c.x << "," << c.y;
        // Both sprites stand on the shared corner of the four tiles.
        const FVector2 pixel = c.centre * UIConstants::BOARD_TILE_SIZE;
        EXPECT_EQ(tower.GetBaseSprite()->GetPosition(), pixel);
        EXPECT_EQ(tower.GetTurretSprite()->GetPosition(), pixel);
    }
}

TEST_F(BaseTowerTest, LevelIsClampedAndTurretFollows) {
    AntivirusTower tower;
    EXPECT_EQ(ElementOf(*tower.GetTurretSprite()), "turret_gun1_level0");
    // Levels run from 0 to 5. Values outside are pulled to the nearer end, and the turret picture
    // follows the clamped level, not the requested one.
    tower.SetLevel(9);
    EXPECT_EQ(tower.GetLevel(), 5);
    EXPECT_EQ(ElementOf(*tower.GetTurretSprite()), "turret_gun1_level5");
    tower.SetLevel(-1);
    EXPECT_EQ(tower.GetLevel(), 0);
    EXPECT_EQ(ElementOf(*tower.GetTurretSprite()), "turret_gun1_level0");
    tower.SetLevel(3);
    EXPECT_EQ(ElementOf(*tower.GetTurretSprite()), "turret_gun1_level3");
}

TEST_F(BaseTowerTest, UpgradeToTopLevelBlinksForEightSecondsThenShowsMaxLevelBase) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    tower->SetLevel(4);
    ASSERT_TRUE(tower->Upgrade());
    EXPECT_EQ(tower->GetLevel(), 5);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_UPGRADING);
    // The reference is read again after later updates, so this relies on the tower swapping
    // pictures on one sprite rather than replacing the sprite.
    const FSprite& base = *tower->GetBaseSprite();
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_1");
    tower->Update(0.75f);
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_2");
    tower->Update(0.5f);
    EXPECT_EQ(ElementOf(base), "tower_base_upgrading_1");
    EXPECT_FLOAT_EQ(tower->GetCurrentStateProportion(), 1.25f / 8);
    // 0.75 + 0.5 + 27 × 0.25 is exactly 8, and quarters add up without rounding in a float, so the
    // limit itself is really tested.
    Run(*tower, 0.25f, 27);  // 8 s exactly: the upgrade ends only once passed
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_UPGRADING);
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_READY);
    EXPECT_EQ(ElementOf(base), "tower_base_max_level");
    EXPECT_EQ(ElementOf(*tower->GetTurretSprite()), "turret_gun3_level5");

    // At the top level an upgrade is refused and must leave both level and state untouched, or a
    // full tower would stop working for nothing.
    EXPECT_FALSE(tower->Upgrade());
    EXPECT_EQ(tower->GetLevel(), 5);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_READY);
}

TEST_F(BaseTowerTest, StateProportion) {
    auto tower = Place(std::make_shared<MD5HashTower>(), 9, 9);
    EXPECT_FLOAT_EQ(tower->GetCurrentStateProportion(), 1);  // ready has no length
    // A sale lasts 2 s, so 1 s gives 0.5 and 1.5 s gives 0.75. The next step reaches 2.25 s and
    // completes it.
    tower->SetState(BaseTower::STATE_SELLING);
    tower->Update(1);
    EXPECT_FLOAT_EQ(tower->GetCurrentStateProportion(), 0.5f);
    tower->Update(0.5f);
    EXPECT_FLOAT_EQ(tower->GetCurrentStateProportion(), 0.75f);
    tower->Update(0.75f);  // past the sale
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_SOLD);
    EXPECT_FLOAT_EQ(tower->GetCurrentStateProportion(), 1);
    // Sold is final.
    tower->Update(5);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_SOLD);
}

TEST_F(BaseTowerTest, SellingIsReportedUntilTheSaleCompletes) {
    auto tower = Place(std::make_shared<AntivirusTower>(), 9, 9);
    // The creep is well within range, so its untouched life shows that selling holds back fire and
    // not that a target was lacking.
    auto creep = board->AddTestCreep({1, 0});
    tower->SetState(BaseTower::STATE_SELLING);
    tower->Update(1.0f);
    tower->Update(1.0f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_SELLING);
    EXPECT_FLOAT_EQ(creep->GetCurrentLife(), 1e6f);  // no shot while selling
    tower->Update(0.01f);
    EXPECT_EQ(tower->GetState(), BaseTower::STATE_SOLD);
}

// The order of the list decides, not the distance: the creep at 2.99 tiles wins over the one at
// 0.5 because it comes first. The two before it are skipped, one for standing exactly at the range
// and one for being dead.
TEST_F(BaseTowerTest, TargetIsTheEarliestLiveCreepStrictlyInRange) {
    AntivirusTower tower;  // range 3
    tower.SetPosition(9, 9);
    std::vector<std::shared_ptr<Creep>> creeps;
    auto far = std::make_shared<test::TestCreep>(10, 0);
    test::PlaceCreepAt(*far, {0, 3});  // exactly at the range
    auto dead = std::make_shared<test::TestCreep>(10, 0);
    test::PlaceCreepAt(*dead, {0, 1});
    dead->Hit(100, 0);
    auto inRange = std::make_shared<test::TestCreep>(10, 0);
    test::PlaceCreepAt(*inRange, {2.99f, 0});
    auto nearer = std::make_shared<test::TestCreep>(10, 0);
    test::PlaceCreepAt(*nearer, {0.5f, 0});
    creeps = {far, dead, inRange, nearer};
    EXPECT_EQ(tower.SelectTarget(creeps), inRange);
    EXPECT_EQ(tower.GetSelectedTarget(), inRange);

    // A search that finds nobody must also clear the earlier selection, or the tower would go on
    // holding a creep it can no longer shoot.
    EXPECT_EQ(tower.SelectTarget(std::vector<std::shared_ptr<Creep>>{far, dead}), nullptr);
    EXPECT_EQ(tower.GetSelectedTarget(), nullptr);
    EXPECT_EQ(tower.SelectTarget(std::vector<std::shared_ptr<Creep>>{}), nullptr);
}

TEST_F(BaseTowerTest, TouchHitsTheTwoByTwoSquare) {
    auto tower = Place(std::make_shared<AntivirusTower>(), 9, 9);
    // The tower is two tiles wide at 24 pixels a tile, so it reaches 24 pixels from its centre
    // each way. 23 is inside and 25 outside; the edge itself is left open.
    FTouch touch;
    // The board here stands at the root, so stage and board pixels coincide.
    for (FVector2 inside : {FVector2{0, 0}, FVector2{23, 23}, FVector2{-23, 10}}) {
        touch.position = inside;
        EXPECT_TRUE(tower->Contains(touch)) << inside.x << "," << inside.y;
    }
    for (FVector2 outside : {FVector2{25, 0}, FVector2{0, -25}, FVector2{48, 48}}) {
        touch.position = outside;
        EXPECT_FALSE(tower->Contains(touch)) << outside.x << "," << outside.y;
    }
}

TEST_F(BaseTowerTest, ShowAndHideUseTheGivenLayers) {
    AntivirusTower loose;
    loose.Show();  // without layers nothing happens
    EXPECT_EQ(loose.GetBaseSprite()->GetContainer(), nullptr);

    auto tower = Place(std::make_shared<AntivirusTower>(), 2, 2);
    EXPECT_EQ(tower->GetBaseSprite()->GetContainer(), board->GetBaseLayer().get());
    EXPECT_EQ(tower->GetTurretSprite()->GetContainer(), board->GetTurretLayer().get());
    tower->Hide();
    EXPECT_EQ(tower->GetBaseSprite()->GetContainer(), nullptr);
    EXPECT_EQ(tower->GetTurretSprite()->GetContainer(), nullptr);
}

}  // namespace
}  // namespace tavix
