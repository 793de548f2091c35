/*
 * Drives the creep pictures directly, without creeps or a board: each visual builds its children
 * for a level, is moved on by UpdateAnimations, and is then judged by the name of the picture
 * element its body, face or health bar shows. The names come from the synthetic elements, and a
 * fixed random seed makes the choice of faces and shapes repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "CreepTestElements.h"
#include "app/UIConstants.h"
#include "creeps/BaseCreepFContainerVisual.h"
#include "creeps/MutatorCreepFContainerVisual.h"
#include "creeps/TrojanCreepFContainerVisual.h"
#include "creeps/VirusCreepFContainerVisual.h"
#include "creeps/WormCreepFContainerVisual.h"
#include "platform/util/Random.h"

namespace tavix {
namespace {

// Gives an empty name for a missing sprite or one without an element, so a failed check prints a
// difference instead of crashing.
std::string NameOf(const std::shared_ptr<FSprite>& sprite) {
    return sprite && sprite->GetElement() ? sprite->GetElement()->name : "";
}

class CreepVisualTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetTestAtlases(test::CreepTestElements());
        // Seeded before each test, so the draws of one test do not depend on which others ran
        // before it.
        Random::Shared().Seed(5);
    }
};

// The expected ranges fit level / 5, held to 9, with two faces to either side and the ends cut off
// at 0 and 9. Level 12 gives 2 and so faces 0 to 4; level 50 gives 9 and so 7 to 9, the same as
// level 400.
TEST_F(CreepVisualTest, FacesFollowTheLevelWithSomeVariety) {
    struct Case {
        int level;
        int lowest;
        int highest;
    } cases[] = {{1, 0, 2}, {12, 0, 4}, {50, 7, 9}, {400, 7, 9}, {25, 3, 7}};
    for (const auto& c : cases) {
        std::set<int> seen;
        // At most five faces are possible, so 300 draws leave hardly a chance of missing one. The
        // size check below then shows that there are no gaps between the lowest and the highest.
        for (int i = 0; i < 300; ++i)
            seen.insert(BaseCreepFContainerVisual::ChooseFaceIndex(c.level));
        EXPECT_EQ(*seen.begin(), c.lowest) << "level " << c.level;
        EXPECT_EQ(*seen.rbegin(), c.highest) << "level " << c.level;
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << "level " << c.level;
    }
}

TEST_F(CreepVisualTest, VirusVisualBuildsBodyFaceAndHealthBarInOrder) {
    VirusCreepFContainerVisual visual;
    visual.CreateAndAddChildren(1);
    ASSERT_EQ(visual.GetChildCount(), 3);
    EXPECT_EQ(visual.GetChildAt(0), visual.GetBodySprite());
    EXPECT_EQ(visual.GetChildAt(1), visual.GetFaceSprite());
    EXPECT_EQ(visual.GetChildAt(2), visual.GetHealthBar());
    EXPECT_EQ(NameOf(visual.GetBodySprite()), "creep1");
    // The synthetic body and face are 100 wide, so this scale makes them one tile wide. The bar is
    // only 32 wide and gets three times the scale, which brings it to 96 hundredths of a tile.
    const float pictureScale = UIConstants::BOARD_TILE_SIZE / 100;
    for (const auto& sprite :
         {visual.GetBodySprite(), visual.GetFaceSprite(), visual.GetHealthBar()->GetSprite()}) {
        EXPECT_EQ(sprite->GetShader(), FShader::AdditiveColor);
        EXPECT_EQ(sprite->GetColor(), FColor::Black());
    }
    EXPECT_FLOAT_EQ(visual.GetBodySprite()->GetScale(), pictureScale);
    EXPECT_FLOAT_EQ(visual.GetFaceSprite()->GetScale(), pictureScale);
    EXPECT_FLOAT_EQ(visual.GetHealthBar()->GetScale(), pictureScale * 3);
    EXPECT_FLOAT_EQ(visual.GetHealthBar()->GetY(), UIConstants::BOARD_TILE_SIZE * 0.5f);
    // Face indices count from 0 and picture names from 1.
    std::string face = "face_" + std::to_string(visual.GetFaceIndex() + 1) + "_1";
    EXPECT_EQ(NameOf(visual.GetFaceSprite()), face);

    // Half of the 20 steps of the bar.
    visual.UpdateHealthBar(0.5f);
    EXPECT_EQ(NameOf(visual.GetHealthBar()->GetSprite()), "health_bar_10");
    // The body stays still while the face plays.
    visual.UpdateAnimations(0.2f);
    EXPECT_EQ(NameOf(visual.GetBodySprite()), "creep1");
    EXPECT_EQ(NameOf(visual.GetFaceSprite()),
              "face_" + std::to_string(visual.GetFaceIndex() + 1) + "_2");

    TrojanCreepFContainerVisual trojan;
    trojan.CreateAndAddChildren(30);
    EXPECT_EQ(NameOf(trojan.GetBodySprite()), "creep2");
}

TEST_F(CreepVisualTest, BaseVisualWithoutABodyHasFaceAndBar) {
    BaseCreepFContainerVisual visual;
    visual.CreateAndAddChildren(3);
    EXPECT_EQ(visual.GetChildCount(), 2);
    EXPECT_EQ(visual.GetBodySprite(), nullptr);
    visual.UpdateAnimations(1);  // no body: nothing to fail on
}

TEST_F(CreepVisualTest, WormCurlsAfterItsCrawlAndUncurlsAfterItsCurl) {
    // The visual keeps the cycle on its own here, so the test has to give it both intervals, which
    // depend on the level.
    WormCreepFContainerVisual worm;
    worm.CreateAndAddChildren(10);
    worm.SetUnturtleInterval(5);
    worm.SetTurtleInterval(2.5f);
    EXPECT_EQ(NameOf(worm.GetBodySprite()), "creep4_1");
    EXPECT_FALSE(worm.IsTurtled());
    // Steps of 1/4 s: the curl comes in the first update past 5 s, not at 5 s itself.
    for (int i = 0; i < 20; ++i)
        worm.UpdateAnimations(0.25f);
    EXPECT_FALSE(worm.IsTurtled());
    EXPECT_EQ(NameOf(worm.GetBodySprite()), "creep4_1");
    worm.UpdateAnimations(0.25f);
    EXPECT_TRUE(worm.IsTurtled());
    EXPECT_EQ(NameOf(worm.GetBodySprite()), "creep4_3");
    worm.UpdateAnimations(1.0f);
    EXPECT_EQ(NameOf(worm.GetBodySprite()), "creep4_7");  // curled up, resting on the shell
    // With the 1 s before, these six steps make 2.5 s since the curl began: at the interval, not
    // beyond it.
    for (int i = 0; i < 6; ++i)
        worm.UpdateAnimations(0.25f);
    EXPECT_TRUE(worm.IsTurtled());
    worm.UpdateAnimations(0.25f);
    EXPECT_FALSE(worm.IsTurtled());
    // Uncurling starts from a picture in the middle of the row and ends on the first one again.
    EXPECT_EQ(NameOf(worm.GetBodySprite()), "creep4_5");
    worm.UpdateAnimations(1.0f);
    EXPECT_EQ(NameOf(worm.GetBodySprite()), "creep4_1");
}

// One cycle followed by running time: 0.1 s shows the first picture of the shape, 0.6 s the last,
// which holds past 1.6 s. By 1.7 s it is morphing back, and at 2.05 s the next shape is chosen.
TEST_F(CreepVisualTest, MutatorMorphsHoldsAndMorphsBackEveryTwoSeconds) {
    MutatorCreepFContainerVisual mutator;
    mutator.CreateAndAddChildren(1);
    EXPECT_TRUE(mutator.IsMutating());
    EXPECT_EQ(NameOf(mutator.GetBodySprite()), "creep5");
    std::string shape = "creep5_" + std::to_string(mutator.GetCurrentMutation() + 1) + "_";
    mutator.UpdateAnimations(0.1f);
    EXPECT_EQ(NameOf(mutator.GetBodySprite()), shape + "1");
    mutator.UpdateAnimations(0.5f);
    EXPECT_EQ(NameOf(mutator.GetBodySprite()), shape + "3");
    mutator.UpdateAnimations(1.0f);  // 1.6 s: still holding the shape
    EXPECT_TRUE(mutator.IsMutating());
    EXPECT_EQ(NameOf(mutator.GetBodySprite()), shape + "3");
    mutator.UpdateAnimations(0.1f);  // 1.7 s: morphing back
    EXPECT_FALSE(mutator.IsMutating());
    mutator.UpdateAnimations(0.25f);  // 1.95 s
    EXPECT_EQ(NameOf(mutator.GetBodySprite()), "creep5");
    int before = mutator.GetCurrentMutation();
    mutator.UpdateAnimations(0.1f);  // past 2 s: a new shape
    EXPECT_TRUE(mutator.IsMutating());
    // The clock restarts at 0; the 0.05 s beyond the two seconds is dropped.
    EXPECT_EQ(mutator.GetElapsed(), 0);
    EXPECT_NE(mutator.GetCurrentMutation(), before);  // not with this seed's draws, at least
}

TEST_F(CreepVisualTest, MutatorRarelyRepeatsAShape) {
    int repeats = 0;
    MutatorCreepFContainerVisual mutator;
    mutator.CreateAndAddChildren(1);
    int previous = mutator.GetCurrentMutation();
    const int changes = 2000;
    for (int i = 0; i < changes; ++i) {
        // Runs until a new shape has been chosen. The shape alone cannot show this when it
        // repeats, so a clock that is back at 0 counts as the sign of a new choice.
        while (mutator.GetCurrentMutation() == previous && mutator.GetElapsed() <= 2) {
            mutator.UpdateAnimations(0.5f);
            if (mutator.GetElapsed() == 0) break;
        }
        if (mutator.GetCurrentMutation() == previous) ++repeats;
        previous = mutator.GetCurrentMutation();
    }
    // Five draws all hitting the current shape: (1/3)^5, about 8 in 2000.
    EXPECT_LT(repeats, 30);
}

}  // namespace
}  // namespace tavix
