/*
 * Checks how wisps and pops move, fade, animate, die and get reused, and what mix of them
 * ParticleUtils spawns. The movement, pooling and animation tests build their own manager and step
 * it by hand, while the ParticleUtils tests read the shared instances, because that is where its
 * particles land. Random wisp counts, ages and speeds are checked as ranges, or as sets gathered
 * over repeated calls. The fixture gives each test fresh atlases, a fixed seed and emptied shared
 * managers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>

#include "effects/ParticleUtils.h"
#include "effects/PopManager.h"
#include "effects/WispManager.h"
#include "platform/util/Random.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

// The loop runs to 10 inclusive to match the ten frames of the pop animation, whose sprites show
// elements such as pop1 and pop6.
std::vector<test::TestElement> EffectElements() {
    std::vector<test::TestElement> elements{{"wisp", 16, 16}};
    for (int i = 1; i <= 10; ++i)
        elements.push_back({"pop" + std::to_string(i), 48, 48});
    return elements;
}

class GameEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetTestAtlases(EffectElements());
        Random::Shared().Seed(11);
        // The shared managers outlive a single test, so particles left by an earlier one would
        // upset the live counts.
        WispManager::INSTANCE()->RetireAllParticles();
        PopManager::INSTANCE()->RetireAllParticles();
    }
};

TEST_F(GameEffectsTest, WispFliesAlongItsAngleAndFades) {
    WispManager wisps;
    wisps.AddWisp(10, 20, 2, 50, std::numbers::pi_v<float> / 2);  // to the right
    ASSERT_EQ(wisps.GetLiveParticleCount(), 1);
    // Holding the pointer past the wisp's death lets the test look at the same object once it is
    // reused.
    auto wisp = std::static_pointer_cast<WispParticle>(wisps.GetLiveParticles()[0]);
    EXPECT_EQ(wisps.GetChildCount(), 1);
    // An angle of pi/2 gives velocity (50, 0), so angle zero does not lie along the x axis.
    EXPECT_NEAR(wisp->GetVelocity().x, 50, 1e-3f);
    EXPECT_NEAR(wisp->GetVelocity().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(wisp->GetContainer()->GetScale(), 2);
    EXPECT_FLOAT_EQ(wisp->GetMass(), 2);
    EXPECT_GE(wisp->GetMaxAge(), 1);
    EXPECT_LE(wisp->GetMaxAge(), 2);
    EXPECT_EQ(wisp->GetSprite()->GetElement()->name, "wisp");
    wisps.Update(0.5f);
    EXPECT_NEAR(wisp->GetContainer()->GetX(), 35, 1e-3f);
    // Alpha falls linearly with age: at 0.5 s a max age of 2 gives 0.75 and a max age of 1 gives
    // 0.5.
    EXPECT_NEAR(wisp->GetSprite()->GetAlpha(), 1 - 0.5f / wisp->GetMaxAge(), 1e-5f);
    // The total age is now 2.1 s, past the longest max age of 2, so the wisp is dead whatever age
    // was drawn.
    wisps.Update(1.6f);
    EXPECT_EQ(wisps.GetLiveParticleCount(), 0);
    EXPECT_EQ(wisps.GetChildCount(), 0);
    // A reused wisp starts opaque again.
    wisps.AddWisp(0, 0, 1, 10, FVector2{0, -3});
    // No dead wisp left means that AddWisp took the retired one back, so the old pointer refers to
    // a live wisp again.
    EXPECT_EQ(wisps.GetDeadParticleCount(), 0);
    EXPECT_EQ(wisp->GetSprite()->GetAlpha(), 1);
    // Only the direction of the vector counts: (0, -3) is normalised and then scaled to speed 10.
    EXPECT_NEAR(wisp->GetVelocity().y, -10, 1e-4f);
    // A direction of no length does not poison the wisp.
    wisps.AddWisp(0, 0, 1, 10, FVector2{0, 0});
    auto last = wisps.GetLiveParticles().back();
    EXPECT_FALSE(std::isnan(last->GetVelocity().x));
    EXPECT_NEAR(last->GetVelocity().Length(), 10, 1e-4f);
}

// Adding to a full pool takes the wisp at the front of the live list, repositions it and moves it
// to the back, so the list stays ordered from oldest to newest. The child count shows that the
// recycled wisp is not displayed twice.
TEST_F(GameEffectsTest, FullWispPoolRecyclesItsOldest) {
    WispManager wisps;
    for (int i = 0; i < WispManager::MAX_WISPS; ++i)
        wisps.AddWisp(0, 0, 1);
    auto oldest = wisps.GetLiveParticles().front();
    auto second = wisps.GetLiveParticles()[1];
    wisps.AddWisp(5, 5, 1);
    EXPECT_EQ(wisps.GetLiveParticleCount(), WispManager::MAX_WISPS);
    EXPECT_EQ(wisps.GetLiveParticles().back(), oldest);
    EXPECT_EQ(wisps.GetLiveParticles().front(), second);
    EXPECT_EQ(oldest->GetPosition(), (FVector2{5, 5}));
    EXPECT_EQ(wisps.GetChildCount(), WispManager::MAX_WISPS);
}

TEST_F(GameEffectsTest, ScatteredWispCounts) {
    WispManager wisps;
    std::set<int> counts;
    for (int i = 0; i < 40; ++i) {
        // The difference gives the count of one call only while the pool has room; in a full pool,
        // recycling would leave the live count unchanged.
        int before = wisps.GetLiveParticleCount();
        wisps.AddWisps(100, 100, 4, 2, 1);
        counts.insert(wisps.GetLiveParticleCount() - before);
    }
    EXPECT_EQ(counts, (std::set<int>{6, 7, 8}));
    for (const auto& p : wisps.GetLiveParticles()) {
        EXPECT_LE(std::abs(p->GetPosition().x - 100), 4.0001f);
        EXPECT_LE(std::abs(p->GetPosition().y - 100), 2.0001f);
    }
    WispManager exact;
    // With a count passed first, the number of wisps is exact instead of random.
    exact.AddWisps(5, 0, 0, 1, 1, 1);
    EXPECT_EQ(exact.GetLiveParticleCount(), 5);
}

TEST_F(GameEffectsTest, PopPlaysOnceInHalfASecond) {
    PopManager pops;
    pops.AddPop(3, 4, 1.5f);
    ASSERT_EQ(pops.GetLiveParticleCount(), 1);
    auto pop = std::static_pointer_cast<PopParticle>(pops.GetLiveParticles()[0]);
    EXPECT_EQ(pop->GetSprite()->GetElement()->name, "pop1");
    EXPECT_FLOAT_EQ(pop->GetContainer()->GetScale(), 1.5f);
    EXPECT_EQ(pop->GetContainer()->GetPosition(), (FVector2{3, 4}));
    // Ten frames in 0.5 s average 0.05 s each, so 0.26 s falls in the sixth. The next two steps
    // reach 0.49 s, still alive, and 0.51 s, finished.
    pops.Update(0.26f);
    EXPECT_EQ(pop->GetSprite()->GetElement()->name, "pop6");
    pops.Update(0.23f);
    EXPECT_EQ(pops.GetLiveParticleCount(), 1);
    pops.Update(0.02f);
    EXPECT_EQ(pops.GetLiveParticleCount(), 0);
    EXPECT_EQ(pops.GetChildCount(), 0);
    // Reused, it starts from its first frame.
    pops.AddPop(0, 0, 1);
    EXPECT_EQ(pop->GetSprite()->GetElement()->name, "pop1");
    EXPECT_EQ(PopParticle::POP_ANIMATION()->GetFrameCount(), 10);
    EXPECT_FLOAT_EQ(PopParticle::POP_ANIMATION()->GetTotalDuration(), 0.5f);
}

TEST_F(GameEffectsTest, CreepDeathGivesOnePopAndSixOrSevenWisps) {
    auto& pops = PopManager::INSTANCE();
    auto& wisps = WispManager::INSTANCE();
    std::set<int> counts;
    for (int i = 0; i < 30; ++i) {
        // Emptying both managers in each round makes the live counts belong to this one death.
        pops->RetireAllParticles();
        wisps->RetireAllParticles();
        ParticleUtils::AddCreepDeathParticles(12, -24, 1);  // a creep of scale 2
        ASSERT_EQ(pops->GetLiveParticleCount(), 1);
        EXPECT_FLOAT_EQ(pops->GetLiveParticles()[0]->GetContainer()->GetScale(), 1);
        counts.insert(wisps->GetLiveParticleCount());
        for (const auto& w : wisps->GetLiveParticles()) {
            EXPECT_EQ(w->GetPosition(), (FVector2{12, -24}));
            float scale = w->GetContainer()->GetScale();
            EXPECT_GE(scale, 0.5f);
            EXPECT_LE(scale, 1.5f);
            float speed = w->GetVelocity().Length();
            EXPECT_GE(speed, 25 - 1e-3f);
            EXPECT_LE(speed, 75 + 1e-3f);
        }
    }
    EXPECT_EQ(counts, (std::set<int>{6, 7}));
}

TEST_F(GameEffectsTest, WispsAlongEdgesStartOnTheBorderAndFlyOutwards) {
    auto& wisps = WispManager::INSTANCE();
    // The rectangle spans x from -50 to 50 and y from 10 to 50, which puts its centre at (0, 30).
    FRect rect(-50, 10, 100, 40);
    // A count of zero or below adds nothing.
    ParticleUtils::AddWispsAlongEdges(rect, 0, 1);
    ParticleUtils::AddWispsAlongEdges(rect, -3, 1);
    EXPECT_EQ(wisps->GetLiveParticleCount(), 0);
    ParticleUtils::AddWispsAlongEdges(rect, 1);
    ASSERT_EQ(wisps->GetLiveParticleCount(), 50);
    FVector2 centre{0, 30};
    std::set<int> edges;
    for (const auto& w : wisps->GetLiveParticles()) {
        FVector2 p = w->GetPosition();
        bool onX = std::abs(p.x - rect.Left()) < 1e-3f || std::abs(p.x - rect.Right()) < 1e-3f;
        bool onY = std::abs(p.y - rect.Bottom()) < 1e-3f || std::abs(p.y - rect.Top()) < 1e-3f;
        EXPECT_TRUE(onX || onY);
        EXPECT_GE(p.x, rect.Left() - 1e-3f);
        EXPECT_LE(p.x, rect.Right() + 1e-3f);
        EXPECT_GE(p.y, rect.Bottom() - 1e-3f);
        EXPECT_LE(p.y, rect.Top() + 1e-3f);
        // A wisp on a corner counts for both of its edges; the numbers only tell the four edges
        // apart.
        if (std::abs(p.y - rect.Top()) < 1e-3f) edges.insert(0);
        if (std::abs(p.x - rect.Right()) < 1e-3f) edges.insert(1);
        if (std::abs(p.y - rect.Bottom()) < 1e-3f) edges.insert(2);
        if (std::abs(p.x - rect.Left()) < 1e-3f) edges.insert(3);
        // Straight out of the centre: the velocity is parallel to (point - centre).
        FVector2 out = p - centre;
        FVector2 v = w->GetVelocity();
        // The cross product is zero for parallel vectors. Scaling the tolerance by both lengths
        // allows the same angular error for near and far points.
        EXPECT_NEAR(out.x * v.y - out.y * v.x, 0, 1e-2f * out.Length() * v.Length());
        // Parallel could also mean pointing inwards, so a positive dot product settles the
        // direction.
        EXPECT_GT(out.x * v.x + out.y * v.y, 0);
    }
    EXPECT_EQ(edges.size(), 4u);
}

}  // namespace
}  // namespace tavix
