/*
 * Exercises the shared creep behaviour through a small subclass whose stats are plain constructor
 * arguments, so life, bounty, armour, movement and healing can be checked against numbers worked
 * out by hand. The tests drive time themselves by passing chosen steps to Update, which moves the
 * creep, heals it, ages its effects and refreshes its visual. Pops, wisps, random numbers and
 * atlases are shared between tests, so the fixture resets them before each one. The saving tests
 * put creeps under a small root object and check that shared and circular references come back as
 * one graph, or that the load fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "CreepTestElements.h"
#include "app/UIConstants.h"
#include "board/PathFinderPath.h"
#include "creeps/BaseCreep.h"
#include "creeps/CreepClasses.h"
#include "creeps/CreepEffects.h"
#include "creeps/VirusCreepFContainerVisual.h"
#include "effects/PopManager.h"
#include "effects/WispManager.h"
#include "persistence/BasicSerializer.h"
#include "persistence/ClassTable.h"
#include "persistence/SerializedData.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

namespace tavix {
namespace {

// A creep kind for the tests: its stats come from the constructor arguments.
class TestCreep : public BaseCreep {
  public:
    // Does not run SetStats, so a creep made this way shows the base class's creation defaults.
    TestCreep() = default;
    TestCreep(int level, float baseLife, float speed = 1, float creepArmour = 0, float heal = 0,
              float lifeMultiplier = 1, float bountyMultiplier = 1)
        : BaseCreep(nullptr, level, lifeMultiplier, bountyMultiplier),
          _baseLife(baseLife),
          _speed(speed),
          _armour(creepArmour),
          _heal(heal) {
        // Called here and not left to the base constructor: while that runs, a virtual call does
        // not reach this override, and the four fields it reads are not yet initialised.
        SetStats();
    }
    std::string GetName() const override { return "TEST"; }
    void SetStats() override {
        SetDefaultLifeAmount(_baseLife);
        SetDefaultPowerBounty();
        maxSpeed = _speed;
        armour = _armour;
        healRate = _heal;
        scale = GetDefaultScale(level);
    }
    // Builds a new creep through the constructor, so the copy starts at full life, without the
    // path or effects of this one.
    std::shared_ptr<Creep> Duplicate() const override {
        return std::make_shared<TestCreep>(level, _baseLife, _speed, _armour, _heal);
    }
    // Reads the field directly, while GetArmour also counts piercing effects: armour 3 under a
    // factor of 0.6 is 3 here and 1.8 there.
    float GetBaseArmour() const { return armour; }

  private:
    // This class adds no saving of its own, so these four are not written. A loaded creep has the
    // defaults here, and its real stats are in the base class's fields.
    float _baseLife = 10;
    float _speed = 1;
    float _armour = 0;
    float _heal = 0;
};

// Steps run along y = 0 from x = 0 to length - 1, so a path of length 5 ends at (4, 0).
std::shared_ptr<PathFinderPath> StraightPath(int length) {
    auto path = std::make_shared<PathFinderPath>();
    for (int i = 0; i < length; ++i)
        path->appendStep(i, 0);
    return path;
}

class BaseCreepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetTestAtlases(test::CreepTestElements());
        // A fixed seed makes random choices repeat, and retiring the particles lets a test count
        // live pops and wisps from zero.
        Random::Shared().Seed(1);
        PopManager::INSTANCE()->RetireAllParticles();
        WispManager::INSTANCE()->RetireAllParticles();
    }
};

TEST_F(BaseCreepTest, LifeGrowsWithLevelFromLevelThree) {
    struct Case {
        int level;
        float multiplier;
        float life;
    } cases[] = {{1, 1, 50},  {2, 1, 50}, {3, 1, 73.661f},     {11, 1, 202.6f},
                 {1, 2, 100}, {0, 1, 50}, {51, 1, 50 * 11.0f}, {3, 0.5f, 36.8306f}};
    // The expected life fits (base × (1 + 0.2 × n))^(1 + 0.006 × n) with n = level - 1, while
    // levels up to 2 keep the plain base. Level 3 gives 70^1.012, about 73.661. The multiplier is
    // applied after the power: 0.5 gives exactly half of that, 36.83. The tolerance is relative, 2
    // parts in 10000.
    for (const auto& c : cases) {
        TestCreep creep(c.level, 50, 1, 0, 0, c.multiplier);
        float expected = c.life;
        if (c.level == 51) {
            // Past the cap the exponent stops growing: (50 × 11)^(1 + 0.006 × 50).
            expected = static_cast<float>(std::pow(50.0 * 11.0, 1.0 + 0.006f * 50));
        }
        EXPECT_NEAR(creep.GetMaxLife(), expected, expected * 2e-4f) << "level " << c.level;
        EXPECT_EQ(creep.GetCurrentLife(), creep.GetMaxLife());
    }
}

TEST_F(BaseCreepTest, BountiesAndScale) {
    struct Case {
        int level;
        float bountyMultiplier;
        int power;
        int score;
    } cases[] = {{1, 1, 1, 5},     {5, 1, 1, 25}, {6, 1, 2, 30},
                 {4, 2.5f, 2, 20}, {0, 1, 1, 5},  {10, 0, 0, 50}};
    // Score is 5 per level, with level 0 counted as 1, and ignores the bounty multiplier. Power
    // goes from 1 to 2 between levels 5 and 6 and does use the multiplier: at level 4, 1 × 2.5
    // becomes the whole number 2, and a multiplier of 0 leaves no power.
    for (const auto& c : cases) {
        TestCreep creep(c.level, 10, 1, 0, 0, 1, c.bountyMultiplier);
        EXPECT_EQ(creep.GetPowerBounty(), c.power) << "level " << c.level;
        EXPECT_EQ(creep.GetScoreBounty(), c.score) << "level " << c.level;
    }
    // These values fit 1.3 + 0.006 × (level - 1): level 50 gives 1.594, and level 185 would give
    // 2.404 but is held at the cap of 2.4.
    EXPECT_FLOAT_EQ(BaseCreep::GetDefaultScale(1), 1.3f);
    EXPECT_NEAR(BaseCreep::GetDefaultScale(50), 1.594f, 1e-5f);
    EXPECT_FLOAT_EQ(BaseCreep::GetDefaultScale(185), 2.4f);
    EXPECT_FLOAT_EQ(BaseCreep::GetDefaultScale(1000), 2.4f);
}

TEST_F(BaseCreepTest, EmptyCreepHasTheCreationDefaults) {
    TestCreep creep;
    EXPECT_EQ(creep.GetState(), Creep::STATE_NORMAL);
    EXPECT_EQ(creep.GetMaxLife(), 10);
    EXPECT_EQ(creep.GetCurrentLife(), 10);
    EXPECT_EQ(creep.GetMaxSpeed(), 1);
    EXPECT_EQ(creep.GetArmour(), 0);
    EXPECT_EQ(creep.GetHealRate(), 0);
    EXPECT_EQ(creep.GetPath(), nullptr);
    creep.Update(1);  // without a path it stands still
    EXPECT_EQ(creep.GetPosition(), (FVector2{0, 0}));
}

TEST_F(BaseCreepTest, ArmourDecidesWhetherAHitLandsAndPiercingWeakensIt) {
    struct Case {
        float armour;
        float damage;
        float fraction;
        bool withPiercingEffect;
        // Armour is a threshold and is not subtracted: a hit of 6 on armour 5 costs the full 6,
        // while a hit equal to the armour costs nothing.
        float lifeLost;
    } cases[] = {
        {5, 5, 0, false, 0},
        {5, 6, 0, false, 6},
        {5, 5, 0.1f, false, 5},
        {3, 3, 0, false, 0},
        {3, 4, 0, false, 4},
        {0, 0, 0, false, 0},
        // Half the armour after the effect: a 5-point hit gets through 2.5 points of armour.
        {5, 5, 0, true, 5},
        {5, 2.5f, 0, true, 0},
        {5, 2.6f, 0, true, 2.6f},
    };
    for (const auto& c : cases) {
        auto creep = std::make_shared<TestCreep>(1, 100, 1, c.armour);
        if (c.withPiercingEffect)
            creep->AddCreepEffect(std::make_shared<ArmourPiercingCreepEffect>(0.5f));
        // Hit returns true for a kill and not for a hit that lands; with 100 life no case here
        // kills.
        EXPECT_FALSE(creep->Hit(c.damage, c.fraction));
        EXPECT_NEAR(creep->GetCurrentLife(), 100 - c.lifeLost, 1e-4f)
            << "armour " << c.armour << " damage " << c.damage << " fraction " << c.fraction
            << (c.withPiercingEffect ? " pierced" : "");
    }
}

TEST_F(BaseCreepTest, KillingHitReportsOnceAndDeathShowsOnce) {
    auto creep = std::make_shared<TestCreep>(1, 10);
    creep->SetScale(2);
    creep->SetPosition(9.5f, 9.5f);  // the board's centre
    creep->CreateContainer();
    FContainer layer;
    layer.AddChild(creep->GetContainer());
    // Damage equal to the remaining life is enough to kill. Death also takes the container out of
    // its layer, which is why the layer is empty below.
    EXPECT_TRUE(creep->Hit(10, 0));
    EXPECT_EQ(creep->GetState(), Creep::STATE_DEAD);
    EXPECT_EQ(creep->GetCurrentLife(), 0);
    EXPECT_EQ(layer.GetChildCount(), 0);
    auto& pops = PopManager::INSTANCE();
    ASSERT_EQ(pops->GetLiveParticleCount(), 1);
    EXPECT_FLOAT_EQ(pops->GetLiveParticles()[0]->GetContainer()->GetScale(), 1);
    EXPECT_EQ(pops->GetLiveParticles()[0]->GetPosition(), UIConstants::BOARD_POS);
    int wisps = WispManager::INSTANCE()->GetLiveParticleCount();
    EXPECT_TRUE(wisps == 6 || wisps == 7);
    // Later hits return false, so a caller that counts true results counts this creep once.
    EXPECT_FALSE(creep->Hit(10, 0));
    EXPECT_FALSE(creep->Hit(1000, 1));
    creep->Die();  // counted as arrived as well: no second pop
    EXPECT_EQ(pops->GetLiveParticleCount(), 1);
    // A dead creep does not heal back.
    TestCreep healer(1, 10, 1, 0, 5);
    healer.Die();
    healer.Update(1);
    EXPECT_EQ(healer.GetCurrentLife(), 0);
}

TEST_F(BaseCreepTest, WalksStraightFromTileToTileSpendingLeftOverDistance) {
    TestCreep creep(1, 10);
    creep.SetPosition(0, 0);
    creep.SetPath(StraightPath(5));
    // At speed 1 this is 2.5 tiles: steps 0, 1 and 2 are passed and the remaining 0.5 is spent
    // towards step 3, which becomes the current index. Dropping the remainder at a tile would
    // leave the creep at 2.
    creep.Update(2.5f);
    EXPECT_NEAR(creep.GetPosition().x, 2.5f, 1e-5f);
    EXPECT_EQ(creep.GetPosition().y, 0);
    EXPECT_EQ(creep.GetCurrentPathStepIndex(), 3);
    // The centre point is measured from the board's centre at 9.5 with y pointing up: 2.5 - 9.5 =
    // -7 and 9.5 - 0 = 9.5.
    EXPECT_NEAR(creep.GetCentrePoint().x, -7, 1e-5f);
    EXPECT_FLOAT_EQ(creep.GetCentrePoint().y, 9.5f);
    EXPECT_FALSE(creep.IsAtDestination());
    creep.Update(10);
    EXPECT_TRUE(creep.IsAtDestination());
    EXPECT_EQ(creep.GetPosition(), (FVector2{4, 0}));
    // After arrival the index is one past the last step, equal to the path's length.
    EXPECT_EQ(creep.GetCurrentPathStepIndex(), 5);
    creep.Update(1);  // arrived: stays
    EXPECT_EQ(creep.GetPosition(), (FVector2{4, 0}));
}

TEST_F(BaseCreepTest, StandingOnTheLastStepArrivesInOneUpdate) {
    TestCreep creep(1, 10);
    creep.SetPosition(2, 0);
    creep.SetPath(StraightPath(3), 2);
    creep.Update(0.01f);
    EXPECT_TRUE(creep.IsAtDestination());
    EXPECT_EQ(creep.GetCurrentPathStepIndex(), 3);
}

TEST_F(BaseCreepTest, PathIndicesAreClampedAndDiagonalsTakeTheirLength) {
    TestCreep creep(1, 10);
    struct Case {
        int given;
        int used;
    } cases[] = {{99, 4}, {-1, 0}, {4, 4}, {2, 2}};
    // An index outside the path goes to the nearest end. Even on the last step the creep has not
    // arrived until an update has run.
    for (const auto& c : cases) {
        creep.SetPath(StraightPath(5), c.given);
        EXPECT_EQ(creep.GetCurrentPathStepIndex(), c.used) << c.given;
        EXPECT_FALSE(creep.IsAtDestination());
    }
    auto diagonal = std::make_shared<PathFinderPath>();
    diagonal->appendStep(1, 1);
    diagonal->appendStep(2, 2);
    creep.SetPosition(0, 0);
    creep.SetPath(diagonal);
    // Each leg is √2 long, so this distance covers one and a half legs and ends at (1.5, 1.5).
    creep.Update(std::sqrt(2.0f) * 1.5f);
    EXPECT_NEAR(creep.GetPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(creep.GetPosition().y, 1.5f, 1e-4f);
    // A creep that cannot move (speed 0) stays where it is.
    TestCreep still(1, 10, 0);
    still.SetPath(StraightPath(5));
    still.SetPosition(0.5f, 0);
    still.Update(1);
    EXPECT_EQ(still.GetPosition(), (FVector2{0.5f, 0}));
}

TEST_F(BaseCreepTest, HealingNeverPassesMaxLife) {
    TestCreep creep(1, 10, 1, 0, 2);
    creep.Hit(3, 0);
    creep.Update(1);
    EXPECT_FLOAT_EQ(creep.GetCurrentLife(), 9);
    // From 9 a heal of 2 would reach 11, so the cap at 10 takes effect here.
    creep.Update(1);
    EXPECT_FLOAT_EQ(creep.GetCurrentLife(), 10);
    creep.Update(100);
    EXPECT_FLOAT_EQ(creep.GetCurrentLife(), 10);
}

TEST_F(BaseCreepTest, SlowingEffectsStackAndExpireInTheSameUpdate) {
    auto creep = std::make_shared<TestCreep>(1, 10, 1);
    auto half = std::make_shared<SlowingCreepEffect>(0.5f);
    half->SetMaxAge(1);
    auto most = std::make_shared<SlowingCreepEffect>(0.8f);
    most->SetMaxAge(3);
    creep->AddCreepEffect(half);
    creep->AddCreepEffect(most);
    EXPECT_EQ(half->GetParent(), creep);
    // Speed factors multiply: 1 × 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(creep->GetMaxSpeed(), 0.4f);
    // The first effect is now exactly as old as its maximum and still counts; it goes once its age
    // is greater.
    creep->Update(1);
    EXPECT_TRUE(creep->IsSlowed());
    EXPECT_EQ(creep->GetCreepEffectList().size(), 2u);
    creep->Update(0.5f);  // the 0.5 effect has passed its second: gone in this update
    EXPECT_EQ(creep->GetCreepEffectList().size(), 1u);
    EXPECT_FLOAT_EQ(creep->GetMaxSpeed(), 0.8f);
    EXPECT_TRUE(creep->IsSlowed());
    // The second effect reaches 1 + 0.5 + 2 = 3.5, past its maximum of 3.
    creep->Update(2);
    EXPECT_TRUE(creep->GetCreepEffectList().empty());
    EXPECT_FALSE(creep->IsSlowed());
    EXPECT_FLOAT_EQ(creep->GetMaxSpeed(), 1);
    // An armour-piercing effect alone does not count as slowing.
    creep->AddCreepEffect(std::make_shared<ArmourPiercingCreepEffect>(0.5f));
    creep->Update(0.1f);
    EXPECT_FALSE(creep->IsSlowed());
}

TEST_F(BaseCreepTest, VisualIsPlacedScaledTintedAndShowsLife) {
    auto creep = std::make_shared<TestCreep>(1, 10);
    EXPECT_EQ(creep->GetContainer(), nullptr);
    creep->UpdateContainer(0.1f);  // no visual yet: nothing to do
    creep->CreateContainer();
    ASSERT_NE(creep->GetVisual(), nullptr);
    EXPECT_EQ(creep->GetContainer(), creep->GetVisual());
    creep->SetContainer(nullptr);  // writing the container does nothing
    EXPECT_NE(creep->GetContainer(), nullptr);
    creep->SetPosition(0, 0);
    creep->SetScale(1.5f);
    creep->Hit(5, 0);
    auto slow = std::make_shared<SlowingCreepEffect>(0.5f);
    creep->AddCreepEffect(slow);
    // A step of zero refreshes the visual without ageing the effect or moving the creep.
    creep->Update(0);
    const auto& visual = *creep->GetVisual();
    // A tile is 24 wide on a board 480 across centred on 0, so tile 0 has its centre at 12 - 240 =
    // -228. The y axis is flipped, which puts row 0 at the top, at 228.
    EXPECT_FLOAT_EQ(visual.GetX(), 12 - 240);
    EXPECT_FLOAT_EQ(visual.GetY(), 240 - 12);
    EXPECT_FLOAT_EQ(visual.GetScale(), 1.5f);
    EXPECT_EQ(visual.GetHealthBar()->GetSprite()->GetElement()->name, "health_bar_10");
    creep->SetPosition(19, 19);
    creep->Update(0);
    EXPECT_FLOAT_EQ(visual.GetX(), 240 - 12);
    EXPECT_FLOAT_EQ(visual.GetY(), 12 - 240);
}

// A test creep drawn with a body, to see the slowed tint.
class BodyCreep : public TestCreep {
  public:
    using TestCreep::TestCreep;
    void CreateContainer() override {
        InstallVisual(std::make_shared<VirusCreepFContainerVisual>());
    }
};

TEST_F(BaseCreepTest, BodyIsTintedWhileSlowed) {
    auto creep = std::make_shared<BodyCreep>(1, 10);
    creep->CreateContainer();
    const auto& body = creep->GetVisual()->GetBodySprite();
    ASSERT_NE(body, nullptr);
    auto slow = std::make_shared<SlowingCreepEffect>(0.5f);
    slow->SetMaxAge(0.5f);
    creep->AddCreepEffect(slow);
    creep->Update(0.25f);
    EXPECT_EQ(body->GetColor(), BaseCreepFContainerVisual::SLOWED_COLOR);
    // The age becomes 0.75, past 0.5, so the tint must be gone in the very update that ends the
    // effect.
    creep->Update(0.5f);
    EXPECT_EQ(body->GetColor(), FColor::Black());
}

// Holds creeps the way a board does, as the root of a pass.
class CreepHolder : public Serializable {
  public:
    void SetSerialUID(int32_t uid) override { _uid = uid; }
    int32_t GetSerialUID() const override { return _uid; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override {
        serializer.SaveList(keyPrefix, "cL", creeps);
    }
    void Load(Serializer& serializer, const std::string& keyPrefix) override {
        serializer.LoadList(keyPrefix, "cL", creeps);
    }
    std::vector<std::shared_ptr<Creep>> creeps;

  private:
    int32_t _uid = 0;
};

ClassTable& TestTable() {
    // Built once, on first use, and then kept, so the serializers that are given it cannot outlive
    // it. The name registered for TestCreep is the type text found in the saved data.
    static ClassTable table = [] {
        ClassTable t;
        RegisterCreepClasses(t);
        t.Register<TestCreep>("TestCreep");
        return t;
    }();
    return table;
}

TEST_F(BaseCreepTest, SavedCreepWithEffectsThatReferToItLoadsAsOneGraph) {
    auto creep = std::make_shared<TestCreep>(7, 40, 1.25f, 3, 0.5f, 1.5f, 2);
    creep->SetPosition(3.25f, 4.5f);
    creep->SetPath(StraightPath(10), 6);
    // The wound keeps current life below the maximum, so a load that mixed up the two would show.
    creep->Hit(10, 0.2f);
    creep->SetWaveNumber(0);
    auto slow = std::make_shared<SlowingCreepEffect>(0.35f);
    slow->SetMaxAge(3);
    auto pierce = std::make_shared<ArmourPiercingCreepEffect>(0.6f);
    pierce->SetMaxAge(BaseCreepEffect::NO_MAX_AGE);
    creep->AddCreepEffect(slow);
    creep->AddCreepEffect(pierce);
    creep->Update(1.25f);
    ASSERT_TRUE(creep->IsSlowed());

    CreepHolder holder;
    holder.creeps = {creep, creep};  // one creep reachable twice
    BasicSerializer serializer(TestTable());
    std::string text = serializer.SavePass(holder, "sg");
    // Saving must not disturb the objects or leave state in the serializer that changes the next
    // pass.
    EXPECT_EQ(serializer.SavePass(holder, "sg"), text);  // a second pass writes the same text

    CreepHolder loaded;
    BasicSerializer reader(TestTable());
    ASSERT_TRUE(reader.LoadPass(text, loaded, "sg"));
    ASSERT_EQ(loaded.creeps.size(), 2u);
    ASSERT_EQ(loaded.creeps[0], loaded.creeps[1]);
    auto copy = std::dynamic_pointer_cast<TestCreep>(loaded.creeps[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLevel(), 7);
    EXPECT_EQ(copy->GetPosition(), creep->GetPosition());
    EXPECT_EQ(copy->GetCentrePoint(), creep->GetCentrePoint());
    EXPECT_EQ(copy->GetMaxLife(), creep->GetMaxLife());
    EXPECT_EQ(copy->GetCurrentLife(), creep->GetCurrentLife());
    EXPECT_EQ(copy->GetBaseArmour(), 3);
    EXPECT_EQ(copy->GetScale(), creep->GetScale());
    EXPECT_EQ(copy->GetCurrentPathStepIndex(), creep->GetCurrentPathStepIndex());
    EXPECT_EQ(copy->GetPowerBounty(), creep->GetPowerBounty());
    EXPECT_EQ(copy->GetScoreBounty(), creep->GetScoreBounty());
    EXPECT_EQ(copy->GetMaxLifeMultiplier(), 1.5f);
    EXPECT_EQ(copy->GetPowerBountyMultiplier(), 2);
    EXPECT_TRUE(copy->IsSlowed());
    EXPECT_EQ(copy->GetPath(), nullptr);  // the board hands out routes again
    ASSERT_EQ(copy->GetCreepEffectList().size(), 2u);
    auto loadedSlow = std::dynamic_pointer_cast<SlowingCreepEffect>(copy->GetCreepEffectList()[0]);
    auto loadedPierce =
        std::dynamic_pointer_cast<ArmourPiercingCreepEffect>(copy->GetCreepEffectList()[1]);
    ASSERT_NE(loadedSlow, nullptr);
    ASSERT_NE(loadedPierce, nullptr);
    // The parent has to be the loaded creep itself, not the original or a second copy.
    EXPECT_EQ(loadedSlow->GetParent(), copy);
    EXPECT_EQ(loadedPierce->GetParent(), copy);
    EXPECT_FLOAT_EQ(loadedSlow->GetSpeedFactor(), 0.35f);
    EXPECT_FLOAT_EQ(loadedSlow->GetAge(), 1.25f);
    EXPECT_FLOAT_EQ(loadedSlow->GetMaxAge(), 3);
    EXPECT_TRUE(loadedSlow->IsAlive());
    EXPECT_FLOAT_EQ(loadedPierce->GetArmourPiercingFactor(), 0.6f);
    EXPECT_EQ(loadedPierce->GetMaxAge(), BaseCreepEffect::NO_MAX_AGE);
    // Worked out from the loaded effects: 3 × 0.6 = 1.8 armour, and below it 1.25 × 0.35 = 0.4375
    // speed.
    EXPECT_FLOAT_EQ(copy->GetArmour(), 1.8f);
    EXPECT_FLOAT_EQ(copy->GetMaxSpeed(), 1.25f * 0.35f);

    // The loaded creep saves back to the same text.
    EXPECT_EQ(reader.SavePass(loaded, "sg"), text);
}

}  // namespace
}  // namespace tavix

namespace tavix {
namespace {

TEST_F(BaseCreepTest, AnEffectWhoseParentIsNoCreepFailsTheLoad) {
    auto creep = std::make_shared<TestCreep>(2, 20);
    creep->AddCreepEffect(std::make_shared<SlowingCreepEffect>(0.5f));
    CreepHolder holder;
    holder.creeps = {creep};
    BasicSerializer serializer(TestTable());
    std::string text = serializer.SavePass(holder, "sg");
    // Confirms the key path before it is edited: first creep in cL, first effect in ceL, then its
    // parent p. Otherwise the changes below could add keys that the load does not read.
    ASSERT_EQ(serializer.GetData().GetString("sg.cL.0.ceL.0.p.__type"), "TestCreep");

    // Point the effect's parent at the effect itself.
    auto data = SerializedData::FromJson(text);
    ASSERT_TRUE(data.has_value());
    data->PutString("sg.cL.0.ceL.0.p.__type", "SlowingCreepEffect");
    // Type and uid are changed together, so the reference names an object that does exist in the
    // data but is not a creep. The load must report failure and log it.
    data->PutInt("sg.cL.0.ceL.0.p.__uid", data->GetInt("sg.cL.0.ceL.0.__uid"));
    CreepHolder loaded;
    BasicSerializer reader(TestTable());
    LogCapture log;
    EXPECT_FALSE(reader.LoadPass(data->ToJson(), loaded, "sg"));
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
}  // namespace tavix
