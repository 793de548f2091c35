// The four creep kinds: their stats by level, the worm's curl cycle and its saved phase, the
// trojan's split, the mutator's healing and duplicates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/BoardStepResult.h"
#include "board/CreepEntrance.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "creeps/MutatorCreep.h"
#include "creeps/TrojanCreep.h"
#include "creeps/VirusCreep.h"
#include "creeps/WormCreep.h"
#include "creeps/WormCreepFContainerVisual.h"
#include "persistence/BasicSerializer.h"
#include "support/LevelTestKit.h"

namespace tavix {
namespace {

// The root of a pass that holds one creep.
class CreepHolder : public Serializable {
  public:
    std::shared_ptr<Creep> creep;
    void SetSerialUID(int32_t uid) override { _uid = uid; }
    int32_t GetSerialUID() const override { return _uid; }
    // The name given here is joined to the pass's own, so a creep saved under "sg" has keys that
    // begin with "sg.c.". Load has to ask for the same name.
    void Save(Serializer& s, const std::string& p) override { s.SaveItem(p, "c", creep); }
    void Load(Serializer& s, const std::string& p) override { creep = s.LoadItem<Creep>(p, "c"); }

  private:
    int32_t _uid = 0;
};

// The holder is needed because a pass starts from a root object and the creep is stored as an item
// below it. The serializer is new for each call, so no state passes from one save to the next.
std::string SaveCreep(const std::shared_ptr<Creep>& creep) {
    CreepHolder holder;
    holder.creep = creep;
    BasicSerializer serializer;
    return serializer.SavePass(holder, "sg");
}

// Gives null when the text cannot be read. The tests cast the result and assert on it before they
// use it, which also catches a creep of the wrong kind.
std::shared_ptr<Creep> LoadCreep(const std::string& text) {
    CreepHolder holder;
    BasicSerializer serializer;
    if (!serializer.LoadPass(text, holder, "sg")) return nullptr;
    return holder.creep;
}

class CreepKindsTest : public ::testing::Test {
  protected:
    // Loaded before each test, since several of them create containers with pictures.
    void SetUp() override { test::LoadLevelTestAtlas(); }
};

struct StatsCase {
    std::shared_ptr<BaseCreep> creep;
    std::string name;
    // 0 means that the row does not state the life, and the check is skipped.
    float life;
    float speed;
    float armour;
    float healRate;
    int powerBounty;
    int scoreBounty;
    // The rows fit 1.3 plus 0.006 for each level above the first: level 10 gives 1.3 + 9 * 0.006 =
    // 1.354.
    float scale;
};

TEST_F(CreepKindsTest, StatsFollowTheKindAndLevel) {
    const StatsCase cases[] = {
        {std::make_shared<VirusCreep>(nullptr, 1, 1, 1), "VIRUS", 50, 1, 0, 0, 1, 5, 1.3f},
        {std::make_shared<VirusCreep>(nullptr, 11, 1, 1), "VIRUS", 202.6f, 1.1f, 0, 0, 3, 55,
         1.36f},
        {std::make_shared<WormCreep>(nullptr, 10, 1, 1), "WORM", 0, 1.5f, 10, 0, 2, 50, 1.354f},
        {std::make_shared<TrojanCreep>(nullptr, 1, 1, 2), "TROJAN", 50, 0.75f, 0, 0, 1, 5, 1.3f},
        {std::make_shared<MutatorCreep>(nullptr, 1, 1, 1), "MUTATOR", 30, 1, 0, 0.005f, 1, 5, 1.3f},
        {std::make_shared<MutatorCreep>(nullptr, 11, 1, 1), "MUTATOR", 0, 1, 0, 0.01f, 3, 55,
         1.36f},
        // Level 0 is raised to 1; the multipliers scale life and bounty.
        {std::make_shared<VirusCreep>(nullptr, 0, 0.5f, 2), "VIRUS", 25, 1, 0, 0, 1, 5, 1.3f},
    };
    // The rows share one loop, so the trace names the kind and level of the creep that failed. The
    // level is the creep's own, so the row built with level 0 is reported as level 1.
    for (const StatsCase& c : cases) {
        SCOPED_TRACE(c.name + " level " + std::to_string(c.creep->GetLevel()));
        EXPECT_EQ(c.creep->GetName(), c.name);
        if (c.life > 0) {
            EXPECT_NEAR(c.creep->GetMaxLife(), c.life, 0.1f);
        }
        // A new creep starts unhurt, also in the rows whose life is not stated.
        EXPECT_EQ(c.creep->GetCurrentLife(), c.creep->GetMaxLife());
        EXPECT_NEAR(c.creep->GetMaxSpeed(), c.speed, 1e-5f);
        EXPECT_NEAR(c.creep->GetArmour(), c.armour, 1e-5f);
        EXPECT_NEAR(c.creep->GetHealRate(), c.healRate, 1e-6f);
        EXPECT_EQ(c.creep->GetPowerBounty(), c.powerBounty);
        EXPECT_EQ(c.creep->GetScoreBounty(), c.scoreBounty);
        EXPECT_NEAR(c.creep->GetScale(), c.scale, 1e-5f);
    }
    auto worm = std::make_shared<WormCreep>(nullptr, 10, 1, 1);
    // Level 10 gives 2.5 s here and level 3 gives 2.15 s in a later test, which fits 2 + 0.05 *
    // level.
    EXPECT_FLOAT_EQ(worm->GetTurtleInterval(), 2.5f);
    EXPECT_FLOAT_EQ(worm->GetUnturtleInterval(), 5);
}

// Steps of 0.25 s are exact in floating point, so twenty of them add up to 5 s without rounding
// and the test can tell "at the limit" from "beyond it". Other step sizes could tip over an update
// early or late.
TEST_F(CreepKindsTest, WormCurlsAfterFiveSecondsAndUncurlsAfterItsTurtleInterval) {
    auto worm = std::make_shared<WormCreep>(nullptr, 10, 1, 1);
    // The curl cycle is kept by the worm's picture, so the container has to exist before the
    // updates that are meant to drive it.
    worm->CreateContainer();
    for (int i = 0; i < 20; ++i)
        worm->Update(0.25f);  // 5 s exactly: not yet beyond the crawl
    EXPECT_FALSE(worm->IsTurtled());
    EXPECT_FLOAT_EQ(worm->GetMaxSpeed(), 1.5f);
    worm->Update(0.25f);
    EXPECT_TRUE(worm->IsTurtled());
    // Curling cuts the speed to a tenth, 1.5 to 0.15, and makes the armour four times as strong,
    // 10 to 40. Uncurling has to undo both.
    EXPECT_NEAR(worm->GetMaxSpeed(), 0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(worm->GetArmour(), 40);
    for (int i = 0; i < 10; ++i)
        worm->Update(0.25f);  // 2.5 s curled: not yet beyond
    EXPECT_TRUE(worm->IsTurtled());
    worm->Update(0.25f);
    EXPECT_FALSE(worm->IsTurtled());
    EXPECT_NEAR(worm->GetMaxSpeed(), 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(worm->GetArmour(), 10);
    // Only hits above the armour land (or pierce it).
    const float life = worm->GetCurrentLife();
    // A hit equal to the armour does nothing: 10 against 10 leaves the life as it was.
    EXPECT_FALSE(worm->Hit(10, 0));
    EXPECT_EQ(worm->GetCurrentLife(), life);
    // The armour is a threshold, not a deduction: a hit of 11 takes all 11, not the 1 by which it
    // exceeds the armour.
    worm->Hit(11, 0);
    EXPECT_EQ(worm->GetCurrentLife(), life - 11);
}

// Saves a worm in the middle of a curl and runs the loaded one beside the original. The danger is
// that the curled speed and armour are taken for the plain ones on loading and scaled again, which
// would turn an armour of 40 into 160.
TEST_F(CreepKindsTest, WormSavedWhileCurledResumesItsCycleWithoutScalingTwice) {
    auto worm = std::make_shared<WormCreep>(nullptr, 10, 1, 1);
    worm->CreateContainer();
    // The 21st update curls the worm and restarts its clock, so the remaining three leave it at
    // 0.75 s.
    for (int i = 0; i < 24; ++i)
        worm->Update(0.25f);  // curled for 0.75 s
    ASSERT_TRUE(worm->IsTurtled());
    const std::string text = SaveCreep(worm);
    EXPECT_NE(text.find("sg.c.tt"), std::string::npos);
    EXPECT_NE(text.find("sg.c.te"), std::string::npos);

    auto loaded = std::dynamic_pointer_cast<WormCreep>(LoadCreep(text));
    ASSERT_TRUE(loaded);
    // The loaded worm has no picture until this call. The stored phase has to survive until then
    // and be handed to the new picture.
    loaded->CreateContainer();
    ASSERT_TRUE(loaded->IsTurtled());
    EXPECT_FLOAT_EQ(loaded->GetWormVisual()->GetElapsed(), 0.75f);
    // 60 updates are 15 s, long enough for the worm to uncurl and curl again after the load. Both
    // worms take equal steps, so their values are compared exactly: a phase that was off by one
    // update would show at the next change.
    for (int i = 0; i < 60; ++i) {
        worm->Update(0.25f);
        loaded->Update(0.25f);
        ASSERT_EQ(loaded->IsTurtled(), worm->IsTurtled()) << "update " << i;
        ASSERT_EQ(loaded->GetMaxSpeed(), worm->GetMaxSpeed()) << "update " << i;
        ASSERT_EQ(loaded->GetArmour(), worm->GetArmour()) << "update " << i;
    }
    // The loop only shows that the two agree. This pins the loaded armour to the right numbers, in
    // case both had gone wrong in the same way.
    EXPECT_NEAR(loaded->GetArmour(), worm->IsTurtled() ? 40 : 10, 1e-4f);
}

TEST_F(CreepKindsTest, WormStoredWithoutCurlStateLoadsUncurledAtPhaseZero) {
    // A worm still waiting in its wave has no picture and so no curl state to store.
    auto waiting = std::make_shared<WormCreep>(nullptr, 3, 1, 1);
    const std::string text = SaveCreep(waiting);
    EXPECT_EQ(text.find("sg.c.tt"), std::string::npos);
    auto loaded = std::dynamic_pointer_cast<WormCreep>(LoadCreep(text));
    ASSERT_TRUE(loaded);
    loaded->CreateContainer();
    EXPECT_FALSE(loaded->IsTurtled());
    // With nothing stored, the cycle begins at the start of a crawl.
    EXPECT_EQ(loaded->GetWormVisual()->GetElapsed(), 0);
    // The level came through the save: 2 + 0.05 * 3 = 2.15.
    EXPECT_FLOAT_EQ(loaded->GetTurtleInterval(), 2.15f);
}

// Adds a real board and the path from its first entrance, because a dying trojan puts its children
// on the board and sets them on its own path.
class TrojanSplitTest : public CreepKindsTest {
  protected:
    void SetUp() override {
        CreepKindsTest::SetUp();
        board = std::make_shared<OneEntranceBoard>();
        path = board->GetCreepEntranceList()[0]->GetPath();
        ASSERT_TRUE(path);
        // The tests place a trojan on step 3 or step 0 and look at the steps next to it, so a very
        // short path would make them meaningless.
        ASSERT_GT(path->getLength(), 6);
    }
    // A trojan of the level walking towards the step, a quarter of the way from the step
    // before.
    std::shared_ptr<TrojanCreep> WalkingTrojan(int level, int step) {
        // The trojan gets a bare pointer to the board, and the fixture's shared pointer keeps that
        // board alive. A test that replaces the board must be done with the old trojan.
        auto trojan = std::make_shared<TrojanCreep>(board.get(), level, 1, 1);
        // Step 0 has no step before it, so both ends are the same tile and the trojan stands
        // exactly on it.
        FVector2 from = Tile(std::max(step - 1, 0));
        FVector2 to = Tile(step);
        FVector2 at = from * 0.75f + to * 0.25f;
        trojan->SetPosition(at.x, at.y);
        trojan->SetPath(path, step);
        trojan->CreateContainer();
        board->AddCreep(trojan);
        return trojan;
    }
    FVector2 Tile(int step) const {
        return {static_cast<float>(path->getX(step)), static_cast<float>(path->getY(step))};
    }

    std::shared_ptr<OneEntranceBoard> board;
    std::shared_ptr<PathFinderPath> path;
};

// The children get half the trojan's level, rounded down but at least 1: 19 gives 9, and 1 stays
// 1. The two cases around 20 mark where the kind changes: children of level 9 are viruses and
// those of level 10 are trojans again.
TEST_F(TrojanSplitTest, KilledTrojanLeavesTwoChildrenEitherSideOnItsPath) {
    struct Case {
        int level;
        std::string childName;
        int childLevel;
    };
    for (const Case& c : {Case{1, "VIRUS", 1}, Case{19, "VIRUS", 9}, Case{20, "TROJAN", 10},
                          Case{40, "TROJAN", 20}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Called again by hand so that each case starts with an empty board. An assertion that
        // fails in here ends only SetUp, not the loop around it.
        SetUp();
        auto trojan = WalkingTrojan(c.level, 3);
        // Taken before the kill, as the children's places are worked out from where the trojan
        // stood.
        const FVector2 p = trojan->GetPosition();
        EXPECT_FALSE(trojan->Hit(1, 0));
        EXPECT_EQ(board->GetCreepCount(), 1);
        // Far more than the life of a trojan at any level in the table.
        EXPECT_TRUE(trojan->Hit(1e9f, 0));
        const auto& creeps = board->GetCreepList();
        ASSERT_EQ(creeps.size(), 3u);
        // The children stand at the front of the list, the later one first. The dead trojan is
        // still listed behind them, since the board has not been updated yet, which is why the
        // count is 3 and not 2.
        auto second = std::dynamic_pointer_cast<BaseCreep>(creeps[0]);
        auto first = std::dynamic_pointer_cast<BaseCreep>(creeps[1]);
        EXPECT_EQ(creeps[2], trojan);
        for (const auto& child : {first, second}) {
            EXPECT_EQ(child->GetName(), c.childName);
            EXPECT_EQ(child->GetLevel(), c.childLevel);
            // The children are worth nothing, so splitting a trojan does not add to what its death
            // pays.
            EXPECT_EQ(child->GetPowerBounty(), 0);
            EXPECT_EQ(child->GetScoreBounty(), 0);
            EXPECT_FALSE(child->GetOriginatingEntrance());
            EXPECT_EQ(child->GetPath(), path);
            EXPECT_TRUE(child->GetContainer());
            // Both children start whole, and with equal life.
            EXPECT_EQ(child->GetCurrentLife(), first->GetMaxLife());
        }
        // One child steps back to the step before the trojan's target and the other skips on to
        // the step after it.
        EXPECT_EQ(first->GetCurrentPathStepIndex(), 2);
        EXPECT_EQ(second->GetCurrentPathStepIndex(), 4);
        // Each child starts halfway between the place of death and the tile it heads for. The
        // trojan was a quarter of the way from tile 2 to tile 3, so the first child stands an
        // eighth of the way along.
        const FVector2 back = (p + Tile(2)) * 0.5f;
        const FVector2 ahead = (p + Tile(4)) * 0.5f;
        EXPECT_FLOAT_EQ(first->GetPosition().x, back.x);
        EXPECT_FLOAT_EQ(first->GetPosition().y, back.y);
        EXPECT_FLOAT_EQ(second->GetPosition().x, ahead.x);
        EXPECT_FLOAT_EQ(second->GetPosition().y, ahead.y);
        // A dead trojan is hit no more and splits no more.
        EXPECT_FALSE(trojan->Hit(1e9f, 0));
        EXPECT_EQ(board->GetCreepCount(), 3);
    }
}

// There is no step before 0, so the first child keeps step 0. Halfway between tile 0 and itself is
// tile 0, which is why it does not move.
TEST_F(TrojanSplitTest, TrojanKilledOnItsFirstStepLeavesItsFirstChildWhereItStood) {
    auto trojan = WalkingTrojan(1, 0);
    const FVector2 p = trojan->GetPosition();
    ASSERT_TRUE(trojan->Hit(1e9f, 0));
    auto first = std::dynamic_pointer_cast<BaseCreep>(board->GetCreepList()[1]);
    auto second = std::dynamic_pointer_cast<BaseCreep>(board->GetCreepList()[0]);
    EXPECT_EQ(first->GetPosition().x, p.x);
    EXPECT_EQ(first->GetPosition().y, p.y);
    EXPECT_EQ(first->GetCurrentPathStepIndex(), 0);
    EXPECT_EQ(second->GetCurrentPathStepIndex(), 1);
    // The children walk the trojan's route to the CPU like any creep.
    BoardStepResult result;
    int arrived = 0;
    // The limit of 4000 steps, 200 s of play, makes a creep that gets stuck fail the test instead
    // of hanging it.
    for (int i = 0; i < 4000 && board->GetCreepCount() > 0; ++i) {
        // The same result object serves each step. Clearing it first keeps an arrival from being
        // counted again in the next step.
        result.Clear();
        board->Update(0.05f, result);
        arrived += static_cast<int>(result.creepsReachedDestinationList.size());
    }
    EXPECT_EQ(board->GetCreepCount(), 0);
    // Two and not three: the dead trojan leaves the board without arriving.
    EXPECT_EQ(arrived, 2);
}

// The heal rate is life per second, not a share of the maximum. At level 1 a hit of 10 leaves 20
// of 30, and 100 s at 0.005 give back 0.5, well short of the maximum, so the first check sees the
// bare rate. The long update that follows offers 5000 and has to stop at 30.
TEST_F(CreepKindsTest, MutatorHealsByItsLevelsRateUpToItsMaxLife) {
    auto young = std::make_shared<MutatorCreep>(nullptr, 1, 1, 1);
    auto old = std::make_shared<MutatorCreep>(nullptr, 11, 1, 1);
    for (const auto& mutator : {young, old}) {
        mutator->Hit(10, 1);
        const float before = mutator->GetCurrentLife();
        mutator->Update(100);
        EXPECT_NEAR(mutator->GetCurrentLife() - before, mutator->GetHealRate() * 100, 1e-3f);
        mutator->Update(1e6f);
        EXPECT_EQ(mutator->GetCurrentLife(), mutator->GetMaxLife());
    }
    EXPECT_NEAR(young->GetHealRate(), 0.005f, 1e-7f);
    EXPECT_NEAR(old->GetHealRate(), 0.01f, 1e-7f);
    // The others do not heal.
    auto virus = std::make_shared<VirusCreep>(nullptr, 11, 1, 1);
    virus->Hit(10, 1);
    const float life = virus->GetCurrentLife();
    virus->Update(100);
    EXPECT_EQ(virus->GetCurrentLife(), life);
}

// The life, scale and bounties are set to values that a creep of level 7 would not get from its
// constructor. A copy that only passed on the level and multipliers would therefore fail.
TEST_F(CreepKindsTest, DuplicateOfADamagedCreepIsWholeWithTheSameStrengthAndBounties) {
    std::shared_ptr<BaseCreep> originals[] = {std::make_shared<VirusCreep>(nullptr, 7, 1.5f, 2),
                                              std::make_shared<WormCreep>(nullptr, 7, 1.5f, 2),
                                              std::make_shared<TrojanCreep>(nullptr, 7, 1.5f, 2),
                                              std::make_shared<MutatorCreep>(nullptr, 7, 1.5f, 2)};
    for (const auto& original : originals) {
        SCOPED_TRACE(original->GetName());
        original->SetMaxLife(333);
        original->Hit(100, 1);
        original->SetScale(2.2f);
        original->SetPowerBounty(17);
        // Zero is a real bounty here and must not be taken for "not set" and worked out anew.
        original->SetScoreBounty(0);
        original->SetPosition(4, 5);
        std::shared_ptr<Creep> copy = original->Duplicate();
        EXPECT_EQ(copy->GetName(), original->GetName());
        EXPECT_EQ(copy->GetLevel(), 7);
        EXPECT_EQ(copy->GetMaxLife(), 333);
        EXPECT_EQ(copy->GetCurrentLife(), 333);
        EXPECT_EQ(copy->GetScale(), 2.2f);
        EXPECT_EQ(copy->GetPowerBounty(), 17);
        EXPECT_EQ(copy->GetScoreBounty(), 0);
        EXPECT_EQ(copy->GetMaxSpeed(), original->GetMaxSpeed());
        // The place is not copied: the original stands at 4, 5 and the duplicate at the origin.
        EXPECT_EQ(copy->GetPosition().x, 0);
    }
}

}  // namespace
}  // namespace tavix
