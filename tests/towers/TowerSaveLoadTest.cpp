/*
 * Saves towers and creeps in the middle of their actions, loads them into new objects and checks
 * that the copies look and behave as the saved ones do. Save and Load pass the lists through
 * serializers that share one class table; AddTower and AppendCreep then tie the loaded objects to
 * a second board. From there Step drives both boards with the same times, so a value lost on the
 * way can show up as a difference in a later frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TowerTestSupport.h"
#include "board/BoardClasses.h"
#include "creeps/CreepClasses.h"
#include "persistence/BasicSerializer.h"
#include "persistence/ClassTable.h"
#include "towers/AdaptiveTower.h"
#include "towers/AntivirusTower.h"
#include "towers/BlackIceTower.h"
#include "towers/EMPTower.h"
#include "towers/FirewallTower.h"
#include "towers/HeuristicsTower.h"
#include "towers/MD5HashTower.h"
#include "towers/RechargerTower.h"
#include "towers/TowerClasses.h"

namespace tavix {
namespace {

using test::TestBoard;
using test::TestCreep;
using test::TowerTest;

// Built once, on the first call, and used for saving and loading alike, so both know the same
// classes. TestCreep is added because the creeps on these boards are of that type.
const ClassTable& TestClassTable() {
    static const ClassTable table = [] {
        ClassTable t;
        RegisterBoardClasses(t);
        RegisterCreepClasses(t);
        RegisterTowerClasses(t);
        t.Register<TestCreep>("TestCreep");
        return t;
    }();
    return table;
}

// A board of towers and creeps that can be saved, loaded into a second board and stepped.
class TowerSaveLoadTest : public TowerTest {
  protected:
    void AddTower(TestBoard& target, std::vector<std::shared_ptr<Tower>>& list,
                  const std::shared_ptr<Tower>& tower) {
        tower->SetParent(&target);
        tower->SetBaseLayer(target.GetBaseLayer());
        tower->SetTurretLayer(target.GetTurretLayer());
        tower->SetFiringEffectsLayer(target.GetFiringEffectLayer());
        tower->Show();
        list.push_back(tower);
    }

    // The creeps walk small circles, each its own, the same way on both boards.
    static void MoveCreeps(TestBoard& target, float time) {
        const auto& creeps = target.GetCreepList();
        for (size_t i = 0; i < creeps.size(); ++i) {
            // Creeps run one radian apart. A place depends on time and index, not on where the
            // creep stood, so equal times and equal list order give equal places on both boards.
            const float a = time * 0.7f + static_cast<float>(i);
            // Circles have radius 2 and centres 3 apart, five to a row: creep 7 has column 2 and
            // row 1 (whole-number division), so it circles (2 * 3 - 6, 1 * 3 - 6) = (0, -3).
            const FVector2 centre{static_cast<float>(i % 5) * 3 - 6 + 2 * std::sin(a),
                                  static_cast<float>(i / 5) * 3 - 6 + 2 * std::cos(a)};
            test::PlaceCreepAt(*creeps[i], centre);
        }
    }

    // Creeps are placed and updated before the towers, so the towers work with this frame's
    // positions. Both boards need the same order to stay alike.
    static void Step(TestBoard& target, const std::vector<std::shared_ptr<Tower>>& towers,
                     float time, float seconds) {
        MoveCreeps(target, time);
        for (const auto& creep : target.GetCreepList())
            creep->Update(seconds);
        for (const auto& tower : towers)
            tower->Update(seconds);
    }

    // One serializer takes both lists, so that a creep held as a tower's target and the same creep
    // in the creep list can come back as one object.
    SerializedData Save(const std::vector<std::shared_ptr<Tower>>& towers,
                        const std::vector<std::shared_ptr<Creep>>& creeps) {
        BasicSerializer serializer(TestClassTable());
        serializer.Reset();
        serializer.SaveList("sg", "tL", towers);
        serializer.SaveList("sg", "cL", creeps);
        return serializer.GetData();
    }

    // Reads the lists under the names and in the order Save uses. ASSERT needs a void function,
    // hence the output arguments; when it fails it leaves only Load, not the calling test.
    void Load(const SerializedData& data, std::vector<std::shared_ptr<Tower>>& towers,
              std::vector<std::shared_ptr<Creep>>& creeps) {
        BasicSerializer serializer(TestClassTable());
        serializer.Reset();
        serializer.SetData(data);
        serializer.LoadList("sg", "tL", towers);
        serializer.LoadList("sg", "cL", creeps);
        ASSERT_FALSE(serializer.HasFailed());
    }
};

TEST_F(TowerSaveLoadTest, EveryKindSavedMidActionBehavesLikeTheOriginal) {
    std::vector<std::shared_ptr<Tower>> towers;
    const std::vector<std::pair<std::shared_ptr<Tower>, std::pair<int, int>>> kinds = {
        {std::make_shared<AntivirusTower>(), {3, 3}},
        {std::make_shared<HeuristicsTower>(), {8, 4}},
        {std::make_shared<FirewallTower>(), {12, 6}},
        {std::make_shared<AdaptiveTower>(), {5, 12}},
        {std::make_shared<MD5HashTower>(), {9, 9}},
        {std::make_shared<RechargerTower>(), {15, 15}},
        {std::make_shared<EMPTower>(), {2, 16}},
        {std::make_shared<BlackIceTower>(), {14, 10}},
    };
    for (const auto& [tower, at] : kinds) {
        tower->SetPosition(at.first, at.second);
        AddTower(*board, towers, tower);
    }
    // Life runs from 300 to 300 + 40 * 19 = 1060 and armour cycles through 0, 3, 6 and 9. The
    // point (0, 0) lasts only until the first MoveCreeps.
    for (int i = 0; i < 20; ++i)
        board->AddTestCreep({0, 0}, 300 + 40 * static_cast<float>(i),
                            static_cast<float>(i % 4) * 3);
    float time = 0;
    const float frame = 1.0f / 60;
    for (int i = 0; i < 90; ++i, time += frame)
        Step(*board, towers, time, frame);
    towers[1]->Upgrade();  // heuristics upgrading
    towers[5]->Upgrade();  // recharger's charge interrupted
    towers[6]->SetLevel(2);
    towers[6]->SetState(BaseTower::STATE_FIRING);  // E.M.P. detonating
    // 40 frames are 0.67 s, less than the E.M.P.'s firing time of 1.5 s, so the save falls inside
    // the detonation.
    for (int i = 0; i < 40; ++i, time += frame)
        Step(*board, towers, time, frame);
    ASSERT_FALSE(static_cast<EMPTower&>(*towers[6]).GetCreepsToHitList().empty());

    const SerializedData data = Save(towers, board->GetCreepList());

    auto loadedBoard = std::make_shared<TestBoard>();
    std::vector<std::shared_ptr<Tower>> loadedTowers;
    std::vector<std::shared_ptr<Creep>> loadedCreeps;
    Load(data, loadedTowers, loadedCreeps);
    ASSERT_EQ(loadedTowers.size(), towers.size());
    ASSERT_EQ(loadedCreeps.size(), board->GetCreepList().size());
    // Appended in saved order, so that an index means the same creep on both boards; MoveCreeps
    // and the comparisons below rely on it.
    for (const auto& creep : loadedCreeps)
        loadedBoard->AppendCreep(creep);
    std::vector<std::shared_ptr<Tower>> placed;
    for (const auto& tower : loadedTowers)
        AddTower(*loadedBoard, placed, tower);

    for (size_t i = 0; i < towers.size(); ++i) {
        const Tower& a = *towers[i];
        const Tower& b = *placed[i];
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetPosition()->x, a.GetPosition()->x);
        EXPECT_EQ(b.GetPosition()->y, a.GetPosition()->y);
        EXPECT_EQ(b.GetState(), a.GetState()) << a.GetName();
        // A loaded target is the loaded copy of the saved one.
        const auto& target = a.GetSelectedTarget();
        const auto& loadedTarget = b.GetSelectedTarget();
        ASSERT_EQ(loadedTarget == nullptr, target == nullptr) << a.GetName();
        if (target) {
            const auto& creeps = board->GetCreepList();
            // The two boards hold different creep objects, so the target is matched by its index.
            // A target missing from the list would give the list's size, for which at() throws
            // instead of reading past the end.
            const size_t index = static_cast<size_t>(
                std::find(creeps.begin(), creeps.end(), target) - creeps.begin());
            EXPECT_EQ(loadedTarget, loadedCreeps.at(index)) << a.GetName();
        }
    }

    // Both boards stepped alike stay alike, frame by frame.
    float loadedTime = time;
    for (int i = 0; i < 400; ++i, time += frame, loadedTime += frame) {
        Step(*board, towers, time, frame);
        Step(*loadedBoard, placed, loadedTime, frame);
        for (size_t t = 0; t < towers.size(); ++t) {
            const auto& a = static_cast<const BaseTower&>(*towers[t]);
            const auto& b = static_cast<const BaseTower&>(*placed[t]);
            // ASSERT stops at the first difference, so the message names the frame where the
            // boards parted.
            ASSERT_EQ(b.GetState(), a.GetState()) << a.GetName() << " frame " << i;
            ASSERT_EQ(b.GetStateElapsed(), a.GetStateElapsed()) << a.GetName() << " frame " << i;
            ASSERT_EQ(b.GetLevel(), a.GetLevel()) << a.GetName();
            ASSERT_EQ(b.GetKills(), a.GetKills()) << a.GetName() << " frame " << i;
        }
        for (size_t c = 0; c < loadedCreeps.size(); ++c) {
            const Creep& a = *board->GetCreepList()[c];
            const Creep& b = *loadedCreeps[c];
            ASSERT_EQ(b.GetCurrentLife(), a.GetCurrentLife()) << "creep " << c << " frame " << i;
            ASSERT_EQ(b.GetState(), a.GetState());
            ASSERT_EQ(b.GetArmour(), a.GetArmour());
            ASSERT_EQ(b.GetMaxSpeed(), a.GetMaxSpeed());
        }
    }
    // The board itself is not saved: the second one starts new and must reach the same bonus
    // through what was placed on it.
    EXPECT_EQ(loadedBoard->PowerBonus(), board->PowerBonus());
    // 0.67 s before the save and 6.67 s after it exceed the 1.5 s of firing, so the detonation is
    // over and has left the tower sold.
    EXPECT_EQ(towers[6]->GetState(), BaseTower::STATE_SOLD);
}

// The loaded towers are checked just as Load returns them, with no call to AddTower or Show, so
// visible sprites must come from loading alone.
TEST_F(TowerSaveLoadTest, LoadedBeamAndDetonationVisualsComeBack) {
    std::vector<std::shared_ptr<Tower>> towers;
    auto adaptive = std::make_shared<AdaptiveTower>();
    adaptive->SetPosition(9, 9);
    AddTower(*board, towers, adaptive);
    auto emp = std::make_shared<EMPTower>();
    emp->SetPosition(2, 2);
    emp->SetLevel(3);
    AddTower(*board, towers, emp);
    auto firewall = std::make_shared<FirewallTower>();
    firewall->SetPosition(12, 9);
    AddTower(*board, towers, firewall);
    // The adaptive tower's centre is (0, 0) and the firewall's (3, 0), so the creep is about 2.2
    // and 2.8 away, within their ranges of 5 and 4.
    board->AddTestCreep({1, 2});
    // The first update finds the target and starts firing with no time elapsed; the second adds
    // 0.02 s, under the firing time of 0.03 s.
    adaptive->Update(0.02f);
    adaptive->Update(0.02f);  // on for 0.02 s, short of its first tick
    firewall->Update(0.02f);
    emp->SetState(BaseTower::STATE_FIRING);
    emp->Update(0.05f);
    ASSERT_EQ(adaptive->GetState(), BaseTower::STATE_FIRING);
    ASSERT_EQ(firewall->GetState(), BaseTower::STATE_FIRING);

    std::vector<std::shared_ptr<Tower>> loaded;
    std::vector<std::shared_ptr<Creep>> creeps;
    Load(Save(towers, board->GetCreepList()), loaded, creeps);
    ASSERT_EQ(loaded.size(), 3u);
    auto& a = static_cast<AdaptiveTower&>(*loaded[0]);
    auto& e = static_cast<EMPTower&>(*loaded[1]);
    auto& f = static_cast<FirewallTower&>(*loaded[2]);
    EXPECT_EQ(a.GetState(), BaseTower::STATE_FIRING);
    EXPECT_TRUE(a.GetBeam().IsVisible());
    EXPECT_FLOAT_EQ(a.GetStateElapsed(), 0.02f);
    EXPECT_TRUE(f.GetBeamSprite()->IsVisible());
    EXPECT_EQ(e.GetLevel(), 3);
    EXPECT_TRUE(e.GetShockwaveSprite()->IsVisible());
    EXPECT_TRUE(e.GetGlowSprite()->IsVisible());
    EXPECT_FLOAT_EQ(e.GetGlowSprite()->GetAlpha(), 1);
    EXPECT_TRUE(e.GetLowerBubblesSprite()->IsVisible());
    // The E.M.P.'s centre is (-7, 7), more than 9 from the creep, which is listed all the same:
    // the tower's own range is 0.
    EXPECT_EQ(e.GetCreepsToHitList().size(), 1u);
}

// Pins the key names themselves: a key renamed in both saving and loading would still pass the
// round trips above, but fails here.
TEST_F(TowerSaveLoadTest, SavedKeysOfTheTowerCore) {
    std::vector<std::shared_ptr<Tower>> towers;
    auto recharger = std::make_shared<RechargerTower>();
    recharger->SetPosition(4, 6);
    recharger->SetLevel(2);
    AddTower(*board, towers, recharger);
    // The frame that leaves the ready state counts no time, so three frames of 0.25 s give the 0.5
    // s expected below.
    Run(*recharger, 0.25f, 3);
    const SerializedData data = Save(towers, {});
    const std::string p = "sg.tL.0.";
    EXPECT_EQ(data.GetString(p + "__type"), "RechargerTower");
    EXPECT_EQ(data.GetInt(p + "x"), 4);
    EXPECT_EQ(data.GetInt(p + "y"), 6);
    // The centre in board coordinates, with y pointing up: x is 4 + 1 - 10 = -5 and y is 10 - (6 +
    // 1) = 3.
    EXPECT_FLOAT_EQ(data.GetFloat(p + "cx"), -5);
    EXPECT_FLOAT_EQ(data.GetFloat(p + "cy"), 3);
    EXPECT_EQ(data.GetInt(p + "l"), 2);
    EXPECT_EQ(data.GetInt(p + "k"), 0);
    EXPECT_EQ(data.GetInt(p + "s"), BaseTower::STATE_RELOADING);
    EXPECT_FLOAT_EQ(data.GetFloat(p + "se"), 0.5f);
    EXPECT_FLOAT_EQ(data.GetFloat(p + "rse"), 0.5f);
    EXPECT_EQ(data.GetString(p + "st.__type"), "<null>");
}

TEST_F(TowerSaveLoadTest, TargetThatIsNotACreepFailsTheLoad) {
    std::vector<std::shared_ptr<Tower>> towers;
    auto tower = std::make_shared<AntivirusTower>();
    AddTower(*board, towers, tower);
    SerializedData data = Save(towers, {});
    // Point the target at something saveable that is not a creep.
    data.PutString("sg.tL.0.st.__type", "Point");
    data.PutInt("sg.tL.0.st.__uid", 99);
    // The Load helper cannot be used here, as it asserts that loading succeeds.
    BasicSerializer serializer(TestClassTable());
    serializer.Reset();
    serializer.SetData(data);
    std::vector<std::shared_ptr<Tower>> loaded;
    serializer.LoadList("sg", "tL", loaded);
    EXPECT_TRUE(serializer.HasFailed());
}

}  // namespace
}  // namespace tavix
