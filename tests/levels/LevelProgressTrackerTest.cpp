// The wave clock: the first wave after 30 s, early waves, several waves at once, the end of a
// finite attack, the endless tracker, and a tracker restored mid-wave.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "creeps/Creep.h"
#include "levels/CreepWave.h"
#include "levels/CreepWaveSequence.h"
#include "levels/InfiniteLevelProgressTracker.h"
#include "levels/LevelKinds.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/BasicSerializer.h"
#include "persistence/PlayerGameData.h"
#include "persistence/SaveGame.h"
#include "support/LevelTestKit.h"

namespace tavix {
namespace {

class LevelProgressTrackerTest : public ::testing::Test {
  protected:
    void SetUp() override { test::LoadLevelTestAtlas(); }

    // Runs the tracker in steps of dt for the seconds; returns the creeps released.
    static int Run(LevelProgressTracker& tracker, float seconds, float dt = 0.1f) {
        std::vector<std::shared_ptr<Creep>> released;
        int count = 0;
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            count += tracker.Update(dt, released);
        EXPECT_EQ(static_cast<size_t>(count), released.size());
        return count;
    }

    NormalLevel level;
};

TEST_F(LevelProgressTrackerTest, FirstWaveStartsWhenThirtySecondsHaveBeenCounted) {
    LevelProgressTracker& tracker = *level.GetLevelProgressTracker();
    std::vector<std::shared_ptr<Creep>> released;
    for (int i = 0; i < 299; ++i)
        ASSERT_EQ(tracker.Update(0.1f, released), 0) << i;
    EXPECT_EQ(tracker.GetNextCreepWaveIndex(), 0);
    EXPECT_GT(tracker.GetProportionElapsedUntilNextWave(), 0.99f);
    // Counting in 0.1 s steps reaches 30 within one more step or two (float sums).
    int steps = 0;
    while (released.empty() && steps < 3) {
        tracker.Update(0.1f, released);
        ++steps;
    }
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], level.GetCreepWaveSequence()->GetCreepWave(0)->GetCreepList()[0]);
    EXPECT_EQ(tracker.GetNextCreepWaveIndex(), 1);
    EXPECT_EQ(tracker.GetProportionElapsedUntilNextWave(), 0);
    EXPECT_EQ(tracker.GetPreviousCreepWave(), level.GetCreepWaveSequence()->GetCreepWave(0));
    EXPECT_EQ(tracker.GetPastCreepWave(), nullptr);
    // The other four follow 1.5 s apart.
    EXPECT_EQ(Run(tracker, 6.0f, 0.25f), 4);
    EXPECT_TRUE(tracker.GetActiveCreepWaveList().empty());
}

TEST_F(LevelProgressTrackerTest, EarlyWaveStartsAtOnceAndRestartsTheCountdown) {
    LevelProgressTracker& tracker = *level.GetLevelProgressTracker();
    Run(tracker, 10, 0.5f);
    EXPECT_NEAR(tracker.GetProportionElapsedUntilNextWave(), 1.0f / 3, 1e-5f);
    tracker.SendNextWaveEarly();
    EXPECT_EQ(tracker.GetNextCreepWaveIndex(), 1);
    EXPECT_EQ(tracker.GetProportionElapsedUntilNextWave(), 0);
    EXPECT_EQ(tracker.GetActiveCreepWaveList().size(), 1u);
    std::vector<std::shared_ptr<Creep>> released;
    EXPECT_EQ(tracker.Update(0.25f, released), 1);
    // Two waves at once release one creep each per update.
    tracker.SendNextWaveEarly();
    EXPECT_EQ(tracker.Update(2, released), 2);
    EXPECT_EQ(tracker.GetActiveCreepWaveList().size(), 2u);
    EXPECT_EQ(released[1]->GetName(), "VIRUS");
    EXPECT_EQ(released[2]->GetName(), "TROJAN");
}

TEST_F(LevelProgressTrackerTest, FiniteAttackEndsAfterTheLastWaveHasReleasedEverything) {
    LevelProgressTracker& tracker = *level.GetLevelProgressTracker();
    for (int i = 0; i < 50; ++i)
        tracker.SendNextWaveEarly();
    EXPECT_EQ(tracker.GetNextCreepWaveIndex(), 50);
    tracker.SendNextWaveEarly();  // nothing left to send
    EXPECT_EQ(tracker.GetNextCreepWaveIndex(), 50);
    EXPECT_FALSE(tracker.IsFinished());
    EXPECT_EQ(tracker.GetNextCreepWave(), nullptr);
    EXPECT_EQ(tracker.GetFutureCreepWave(), nullptr);
    EXPECT_EQ(tracker.GetProportionElapsedUntilNextWave(), 0);
    // 40 ordinary waves of five and 10 bosses: 210 creeps.
    EXPECT_EQ(Run(tracker, 20, 0.5f), 210);
    EXPECT_TRUE(tracker.IsFinished());
    std::vector<std::shared_ptr<Creep>> released;
    EXPECT_EQ(tracker.Update(100, released), 0);
    EXPECT_EQ(tracker.GetPreviousCreepWave(), level.GetCreepWaveSequence()->GetCreepWave(49));
}

TEST_F(LevelProgressTrackerTest, FutureWaveIsNoneOnTheLastWave) {
    LevelProgressTracker& tracker = *level.GetLevelProgressTracker();
    for (int i = 0; i < 49; ++i)
        tracker.SendNextWaveEarly();
    EXPECT_EQ(tracker.GetNextCreepWave(), level.GetCreepWaveSequence()->GetCreepWave(49));
    EXPECT_EQ(tracker.GetFutureCreepWave(), nullptr);
}

TEST_F(LevelProgressTrackerTest, EndlessTrackerNeverFinishesAndAlwaysHasANextWave) {
    LastStandLevel endless;
    auto& tracker = *endless.GetLevelProgressTracker();
    ASSERT_TRUE(dynamic_cast<InfiniteLevelProgressTracker*>(&tracker));
    for (int i = 0; i < 120; ++i)
        tracker.SendNextWaveEarly();
    EXPECT_FALSE(tracker.IsFinished());
    ASSERT_TRUE(tracker.GetNextCreepWave());
    EXPECT_EQ(tracker.GetNextCreepWave()->GetCreepList()[0]->GetLevel(), 121);
    EXPECT_EQ(tracker.GetFutureCreepWave()->GetCreepList()[0]->GetLevel(), 122);
    EXPECT_EQ(tracker.GetPreviousCreepWave()->GetCreepList()[0]->GetLevel(), 240);  // a boss
    EXPECT_EQ(Run(tracker, 15, 0.5f), 5 * 96 + 24);
    EXPECT_NEAR(tracker.GetProportionElapsedUntilNextWave(), 0.5f, 1e-5f);
}

TEST_F(LevelProgressTrackerTest, TrackerRestoredMidWaveReleasesTheRestOnTime) {
    LevelProgressTracker& tracker = *level.GetLevelProgressTracker();
    tracker.SendNextWaveEarly();
    std::vector<std::shared_ptr<Creep>> released;
    tracker.Update(0, released);
    tracker.Update(1.5f, released);
    tracker.Update(1.0f, released);  // third creep 1 s of 1.5 on its way
    ASSERT_EQ(released.size(), 2u);

    // Saved with the level (the tracker's parent is not stored), then loaded into a new one.
    const std::string text = test::SavedText(std::shared_ptr<Level>(&level, [](Level*) {}),
                                             std::make_shared<PlayerGameData>());
    SaveGame restored;
    BasicSerializer serializer;
    ASSERT_TRUE(serializer.LoadPass(text, restored, "sg"));
    auto& loaded = *restored.level->GetLevelProgressTracker();
    EXPECT_EQ(loaded.GetParent(), restored.level.get());
    EXPECT_EQ(loaded.GetNextCreepWaveIndex(), 1);
    EXPECT_FLOAT_EQ(loaded.GetIntervalProgress(), 2.5f);
    ASSERT_EQ(loaded.GetActiveCreepWaveList().size(), 1u);
    // The active wave is the stored sequence's own, and its creeps know the new board.
    EXPECT_EQ(loaded.GetActiveCreepWaveList()[0],
              restored.level->GetCreepWaveSequence()->GetCreepWave(0));
    for (const auto& creep : loaded.GetActiveCreepWaveList()[0]->GetCreepList())
        EXPECT_EQ(creep->GetParent(), restored.level->GetBoard().get());
    std::vector<std::shared_ptr<Creep>> later;
    EXPECT_EQ(loaded.Update(0.4f, later), 0);
    EXPECT_EQ(loaded.Update(0.1f, later), 1);
}

}  // namespace
}  // namespace tavix
