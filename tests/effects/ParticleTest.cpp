/*
 * Tests the particle classes from the bottom up: the physics of a body, the ageing of a particle,
 * the sprite, label and animator kinds that draw it, and the manager that pools them. Time moves
 * only through explicit Update or ApplyLawsOfMotion calls, so each expected value follows from the
 * steps before it. A particle from a manager has to be given its max age and shown by the caller;
 * the manager's Update then ages it, and on death takes it off the display and keeps it for reuse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/ContainerParticleManager.h"
#include "effects/FLabelParticle.h"
#include "effects/FSpriteAnimatorParticle.h"
#include "effects/FadingFSpriteAnimatorParticle.h"
#include "effects/FadingFSpriteParticle.h"
#include "effects/NewtonianParticle.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

// The velocity is updated first and the new velocity then moves the body. With mass 2 and force
// -10 the acceleration is -5, so a step of 0.5 s gives a velocity change of -2.5 and a move of
// -2.5 * 0.5 = -1.25. Moving with the old velocity would leave the position at 0.
TEST(NewtonianObject, SemiImplicitEulerKeepsTheForce) {
    NewtonianObject body;
    body.SetMass(2);
    body.SetForce(0, -10);
    body.ApplyLawsOfMotion(0.5f);
    EXPECT_FLOAT_EQ(body.GetDv().y, -2.5f);
    EXPECT_FLOAT_EQ(body.GetVelocity().y, -2.5f);
    EXPECT_FLOAT_EQ(body.GetPosition().y, -1.25f);
    EXPECT_FLOAT_EQ(body.GetPosition().x, 0);
    // The force stays for the next step: velocity -5, position -1.25 - 2.5.
    body.ApplyLawsOfMotion(0.5f);
    EXPECT_FLOAT_EQ(body.GetVelocity().y, -5);
    EXPECT_FLOAT_EQ(body.GetPosition().y, -3.75f);
    // AddForce adds to the force still in place, which the two steps have not cleared.
    body.AddForce({4, 0});
    EXPECT_EQ(body.GetForce(), (FVector2{4, -10}));
}

// Zero and negative masses are ignored and the last valid one stays, which keeps the division by
// mass defined. An impulse changes the velocity at once, without a time step: (8, 2) / 4 = (2,
// 0.5).
TEST(NewtonianObject, OnlyPositiveMassesAndImpulses) {
    NewtonianObject body;
    body.SetMass(4);
    body.SetMass(0);
    body.SetMass(-1);
    EXPECT_FLOAT_EQ(body.GetMass(), 4);
    body.ApplyImpulse({8, 2});
    EXPECT_EQ(body.GetDv(), (FVector2{2, 0.5f}));
    EXPECT_EQ(body.GetVelocity(), (FVector2{2, 0.5f}));
}

TEST(NewtonianParticle, AliveThroughItsMaxAgeAndMovingOnlyWhileAlive) {
    NewtonianParticle particle;
    particle.SetMaxAge(1);
    particle.SetVelocity(10, 0);
    particle.Update(0.5f);
    particle.Update(0.5f);
    // Age equal to max age still counts as alive; only going beyond it kills. Two steps of 0.5 add
    // up to exactly 1, so this hits the boundary itself.
    EXPECT_TRUE(particle.IsAlive());
    EXPECT_FLOAT_EQ(particle.GetAgeFraction(), 1);
    EXPECT_FLOAT_EQ(particle.GetPosition().x, 10);
    particle.Update(0.001f);
    EXPECT_FALSE(particle.IsAlive());
    EXPECT_FLOAT_EQ(particle.GetPosition().x, 10);  // the step that kills it does not move it
    particle.Start();
    EXPECT_EQ(particle.GetAge(), 0);
    EXPECT_TRUE(particle.IsAlive());

    NewtonianParticle forever;
    forever.SetMaxAge(NewtonianParticle::NO_MAX_AGE);
    forever.Update(1e6f);
    EXPECT_TRUE(forever.IsAlive());
    // With no max age there is nothing to divide by, so the fraction stays 0 however old the
    // particle gets.
    EXPECT_EQ(forever.GetAgeFraction(), 0);
}

class ParticleKindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetTestAtlases({{"dot", 8, 8}, {"p1", 8, 8}, {"p2", 8, 8}, {"p3", 8, 8}});
    }
    // One pass lasts 0.3 s, with p2 on show between 0.1 and 0.2 s. The animator tests take their
    // timings from this.
    static std::shared_ptr<FSpriteAnimation> ThreeFrames() {
        auto animation = std::make_shared<FSpriteAnimation>();
        animation->AddFrame("p1", 0.1f);
        animation->AddFrame("p2", 0.1f);
        animation->AddFrame("p3", 0.1f);
        return animation;
    }
};

TEST_F(ParticleKindsTest, ContainerFollowsThePositionAndShowsInAParent) {
    FSpriteParticle particle("dot");
    FContainer parent;
    particle.Show(parent);
    EXPECT_EQ(parent.GetChildCount(), 1);
    particle.SetMaxAge(1);
    particle.SetPosition(3, 4);
    // Setting the position moves the container at once, without waiting for an Update.
    EXPECT_EQ(particle.GetContainer()->GetPosition(), (FVector2{3, 4}));
    particle.SetVelocity(2, 0);
    particle.Update(0.5f);
    EXPECT_EQ(particle.GetContainer()->GetPosition(), (FVector2{4, 4}));
    EXPECT_EQ(particle.GetSprite()->GetElement()->name, "dot");
    auto replacement = std::make_shared<FSprite>("p1");
    particle.SetSprite(replacement);
    // The new sprite replaces the old one in the container; a count of 2 would mean that both are
    // drawn.
    EXPECT_EQ(particle.GetContainer()->GetChildCount(), 1);
    EXPECT_EQ(particle.GetContainer()->GetChildAt(0), replacement);
    particle.Hide();
    EXPECT_EQ(parent.GetChildCount(), 0);
}

TEST_F(ParticleKindsTest, FadingParticlesAndLabels) {
    FadingFSpriteParticle fading("dot");
    fading.SetMaxAge(2);
    fading.SetMaxAlpha(0.8f);
    fading.Update(1);
    // Max alpha scales the fade: 0.8 * (1 - 1/2) = 0.4. Values outside 0 to 1 are clamped, as the
    // next lines show.
    EXPECT_FLOAT_EQ(fading.GetContainer()->GetAlpha(), 0.4f);
    fading.SetMaxAlpha(3);
    EXPECT_FLOAT_EQ(fading.GetMaxAlpha(), 1);
    fading.SetMaxAlpha(-3);
    EXPECT_FLOAT_EQ(fading.GetMaxAlpha(), 0);
    fading.Start();
    // Max alpha was just clamped to 0, yet Start puts the container back to full alpha.
    EXPECT_FLOAT_EQ(fading.GetContainer()->GetAlpha(), 1);

    FLabelParticle label("visitor2", "+5");
    label.SetMaxAge(2);
    label.Update(1.0f);
    // A label stays opaque for the first half of its life and fades over the second: at 1.5 s of 2
    // it is halfway through the fade. The alpha is set on the label, not read from the container.
    EXPECT_FLOAT_EQ(label.GetLabel()->GetAlpha(), 1);
    label.Update(0.5f);
    EXPECT_FLOAT_EQ(label.GetLabel()->GetAlpha(), 0.5f);
    EXPECT_EQ(label.GetLabel()->GetText(), "+5");
}

TEST_F(ParticleKindsTest, AnimatorParticleStretchesOnePassOverItsMaxAge) {
    FSpriteAnimatorParticle particle(std::make_unique<FSpriteAnimator>(ThreeFrames(), 1));
    EXPECT_EQ(particle.GetSprite()->GetElement()->name, "p1");
    particle.SetMaxAge(0.6f);
    // The max age of 0.6 s runs the 0.3 s animation at half speed, so 0.3 s of particle time is
    // 0.15 s of animation, inside p2.
    particle.Update(0.3f);  // half the animation
    EXPECT_TRUE(particle.IsAlive());
    EXPECT_NEAR(particle.GetAgeFraction(), 0.5f, 1e-5f);
    EXPECT_EQ(particle.GetSprite()->GetElement()->name, "p2");
    particle.Update(0.29f);
    EXPECT_TRUE(particle.IsAlive());
    // The total of 0.61 s passes the max age. The dead particle keeps its last frame until Start
    // rewinds it.
    particle.Update(0.02f);
    EXPECT_FALSE(particle.IsAlive());
    EXPECT_EQ(particle.GetSprite()->GetElement()->name, "p3");
    particle.Start();
    EXPECT_TRUE(particle.IsAlive());
    EXPECT_EQ(particle.GetSprite()->GetElement()->name, "p1");

    // Without a max age it plays at its own speed; a forever animator never dies.
    FSpriteAnimatorParticle plain(std::make_unique<FSpriteAnimator>(ThreeFrames(), 1));
    plain.Update(0.31f);
    EXPECT_FALSE(plain.IsAlive());
    // Leaving out the loop count makes the animator repeat for ever, so it has no end from which
    // to work out an age fraction.
    FSpriteAnimatorParticle looping(std::make_unique<FSpriteAnimator>(ThreeFrames()));
    looping.Update(100);
    EXPECT_TRUE(looping.IsAlive());
    EXPECT_EQ(looping.GetAgeFraction(), 0);

    FadingFSpriteAnimatorParticle fading(std::make_unique<FSpriteAnimator>(ThreeFrames(), 1));
    fading.SetMaxAge(0.3f);
    fading.SetMaxAlpha(0.5f);
    fading.Update(0.15f);
    // Half of the pass is over, so the alpha is 0.5 * (1 - 0.5) = 0.25.
    EXPECT_NEAR(fading.GetContainer()->GetAlpha(), 0.25f, 1e-5f);
}

// A manager of plain sprite particles that counts how many it ever made.
class CountingManager : public ContainerParticleManager {
  public:
    // GetParticle comes here only when it has no dead particle to reuse and is still below the
    // cap, so the counter tells new particles from reused ones.
    std::shared_ptr<ContainerParticle> CreateNewParticle() override {
        ++created;
        return std::make_shared<FSpriteParticle>("dot");
    }
    int created = 0;
};

TEST_F(ParticleKindsTest, ManagerReusesDeadThenRecyclesOldestLive) {
    CountingManager manager;
    manager.SetMaxParticleCount(3);
    std::vector<std::shared_ptr<ContainerParticle>> got;
    for (int i = 0; i < 3; ++i) {
        auto p = manager.GetParticle();
        p->SetMaxAge(10);
        // A non-zero age makes the reset to 0 visible when the particle comes back.
        p->SetAge(5);
        p->Show(manager);
        got.push_back(p);
    }
    EXPECT_EQ(manager.created, 3);
    // Full: the oldest live one comes back, restarted and taken off the display.
    auto fourth = manager.GetParticle();
    EXPECT_EQ(fourth, got[0]);
    EXPECT_EQ(fourth->GetAge(), 0);
    // The recycled particle has left the display, so the caller must call Show again, as happens
    // below.
    EXPECT_EQ(manager.GetChildCount(), 2);
    EXPECT_EQ(manager.GetLiveParticles().back(), got[0]);
    EXPECT_EQ(manager.created, 3);
    fourth->Show(manager);

    // One dies: it is preferred over recycling a live one.
    got[2]->SetMaxAge(5.05f);
    // The third particle goes from age 5 to 5.1, past its new max age of 5.05, while the other two
    // remain below theirs.
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetLiveParticleCount(), 2);
    EXPECT_EQ(manager.GetDeadParticleCount(), 1);
    EXPECT_EQ(manager.GetChildCount(), 2);
    // The survivors keep their order.
    EXPECT_EQ(manager.GetLiveParticles()[0], got[1]);
    EXPECT_EQ(manager.GetLiveParticles()[1], got[0]);
    auto reused = manager.GetParticle();
    EXPECT_EQ(reused, got[2]);
    EXPECT_EQ(reused->GetAge(), 0);
    EXPECT_EQ(manager.created, 3);
}

TEST_F(ParticleKindsTest, ManagerRetiresInOrderAndReusesInRetirementOrder) {
    CountingManager manager;
    manager.SetMaxParticleCount(5);
    std::vector<std::shared_ptr<ContainerParticle>> got;
    float ages[] = {0.3f, 0.1f, 0.5f, 0.2f};
    // The ages are out of order on purpose, so that the order of death (second, fourth, first)
    // differs from the order of creation.
    for (float age : ages) {
        auto p = manager.GetParticle();
        p->SetMaxAge(age);
        p->Show(manager);
        got.push_back(p);
    }
    manager.Update(0.15f);  // the second dies
    manager.Update(0.1f);   // then the fourth
    manager.Update(0.1f);   // then the first
    EXPECT_EQ(manager.GetLiveParticleCount(), 1);
    // Dead particles are handed out first in, first out.
    EXPECT_EQ(manager.GetParticle(), got[1]);
    EXPECT_EQ(manager.GetParticle(), got[3]);
    EXPECT_EQ(manager.GetParticle(), got[0]);
    // The cap of 5 still had room, yet nothing new was made: dead particles are used up before new
    // ones are created.
    EXPECT_EQ(manager.created, 4);
    manager.RetireAllParticles();
    EXPECT_EQ(manager.GetLiveParticleCount(), 0);
    EXPECT_EQ(manager.GetChildCount(), 0);
    // A manager without a cap hands out nothing.
    CountingManager capless;
    // The cap has to be set before use; until then GetParticle returns null.
    EXPECT_EQ(capless.GetParticle(), nullptr);
}

}  // namespace
}  // namespace tavix
