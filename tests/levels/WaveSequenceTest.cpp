// Waves and the five sequences: release timing, the standard pattern and its bosses, the
// trojan swarm, the endless sequence's generation and its window of four, and the saved form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/TwoEntranceBoard.h"
#include "creeps/BaseCreep.h"
#include "creeps/VirusCreep.h"
#include "creeps/WormCreep.h"
#include "levels/CreepWave.h"
#include "levels/CreepWaveSequences.h"
#include "persistence/BasicSerializer.h"
#include "support/LevelTestKit.h"

namespace tavix {
namespace {

// Gives each test a loaded atlas and a new board of its own. The sequences take the board as a raw
// pointer and their creeps report it as their parent, so the fixture holds the owning pointer for
// the whole test.
class WaveSequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::LoadLevelTestAtlas();
        board = std::make_shared<TwoEntranceBoard>();
    }
    std::shared_ptr<TwoEntranceBoard> board;
};

// A creep's delay counts from the release of the one before it, not from the start of the wave.
// Update() returns the creep that is due, or null, and gives out at most one per call.
TEST_F(WaveSequenceTest, WaveReleasesOneCreepPerUpdateWhenItsIntervalHasPassed) {
    CreepWave wave;
    // The creeps need no board here; release timing depends only on the delays passed to
    // AddCreep().
    auto a = std::make_shared<VirusCreep>(nullptr, 1, 1, 1);
    auto b = std::make_shared<VirusCreep>(nullptr, 1, 1, 1);
    auto c = std::make_shared<VirusCreep>(nullptr, 1, 1, 1);
    wave.AddCreep(a, 0);
    wave.AddCreep(b, 1.5f);
    wave.AddCreep(c, 0);
    EXPECT_EQ(wave.Update(0), a);  // delay 0 leaves at once
    EXPECT_EQ(wave.Update(0.5f), nullptr);
    EXPECT_EQ(wave.Update(0.5f), nullptr);
    // The third half second completes the 1.5 s that have run since the first creep left.
    EXPECT_EQ(wave.Update(0.5f), b);
    EXPECT_FALSE(wave.IsFinished());
    EXPECT_EQ(wave.Update(0), c);  // in the update after its predecessor
    EXPECT_TRUE(wave.IsFinished());
    EXPECT_EQ(wave.Update(10), nullptr);

    // A long update still releases only one, and the excess is dropped.
    wave.Rewind();
    // After Rewind() the same creeps come out again from the start. This call runs 2 s but gives
    // only the first creep. Were the excess carried over, the second would be due in the next
    // call; instead it waits its full 1.4 + 0.1 = 1.5 s.
    EXPECT_EQ(wave.Update(2), a);
    EXPECT_EQ(wave.Update(1.4f), nullptr);
    EXPECT_EQ(wave.Update(0.1f), b);
}

// Wave indexes start at 0, so index 49 is the last of the 50 and index 50 gives null. The
// arguments after the board are the life and bounty multipliers; the 3 returns in the bounty check
// below.
TEST_F(WaveSequenceTest, DefaultSequenceFollowsTheStandardPatternWithItsBosses) {
    DefaultCreepWaveSequence sequence(board.get(), 1, 3);
    EXPECT_EQ(sequence.GetCreepWaveCount(), 50);
    EXPECT_EQ(sequence.GetCreepWaveCountString(), "50");
    EXPECT_EQ(sequence.GetInterval(0), 30);
    EXPECT_EQ(sequence.GetInterval(49), 30);
    EXPECT_EQ(sequence.GetCreepWave(50), nullptr);

    // The wave number here counts from 1, as in the names of the traces; the lookup subtracts 1.
    struct Case {
        int wave;
        std::string name;
        std::string kind;
        int indicator;
        size_t creeps;
        int level;
        float spacing;
    };
    // The place in each block of five picks the kind: virus, trojan, mutator, worm, then a boss.
    // Wave 49 is fourth in its block, hence a worm. Bosses go through the same four kinds in turn:
    // wave 50 is the tenth boss, and after two full rounds of four the tenth is the second kind, a
    // trojan. Ordinary creeps have the wave number as their level, bosses twice that.
    const Case cases[] = {
        {1, "VIRUS", "VIRUS", CreepWave::VIRUS_INDICATOR, 5, 1, 1.5f},
        {2, "TROJAN", "TROJAN", CreepWave::TROJAN_INDICATOR, 5, 2, 2},
        {3, "MUTATOR", "MUTATOR", CreepWave::MUTATOR_INDICATOR, 5, 3, 1.5f},
        {4, "WORM", "WORM", CreepWave::WORM_INDICATOR, 5, 4, 1.5f},
        {5, "BOSS", "VIRUS", CreepWave::VIRUS_INDICATOR, 1, 10, 0},
        {10, "BOSS", "TROJAN", CreepWave::TROJAN_INDICATOR, 1, 20, 0},
        {15, "BOSS", "MUTATOR", CreepWave::MUTATOR_INDICATOR, 1, 30, 0},
        {20, "BOSS", "WORM", CreepWave::WORM_INDICATOR, 1, 40, 0},
        {25, "BOSS", "VIRUS", CreepWave::VIRUS_INDICATOR, 1, 50, 0},
        {49, "WORM", "WORM", CreepWave::WORM_INDICATOR, 5, 49, 1.5f},
        {50, "BOSS", "TROJAN", CreepWave::TROJAN_INDICATOR, 1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        auto wave = sequence.GetCreepWave(c.wave - 1);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->GetName(), c.name);
        EXPECT_EQ(wave->GetIndicatorIndex(), c.indicator);
        EXPECT_EQ(wave->GetIndicatorElementName(),
                  CreepWave::INDICATOR_ELEMENT_NAMES()[static_cast<size_t>(c.indicator)]);
        ASSERT_EQ(wave->GetCreepList().size(), c.creeps);
        for (size_t i = 0; i < c.creeps; ++i) {
            const auto& creep = wave->GetCreepList()[i];
            EXPECT_EQ(creep->GetName(), c.kind);
            EXPECT_EQ(creep->GetLevel(), c.level);
            EXPECT_EQ(creep->GetParent(), board.get());
            // The first creep has no predecessor to wait for, so its delay is 0 whatever the
            // spacing of the wave is.
            EXPECT_EQ(wave->GetIntervalList()[i], i == 0 ? 0 : c.spacing);
        }
        if (c.name == "BOSS") {
            const auto& boss = wave->GetCreepList()[0];
            // The power bounty follows the wave number and the multiplier, the score bounty the
            // level alone. For wave 5 with its boss of level 10 that is 2 × 5 × 3 = 30 power and 5
            // × 10 = 50 score.
            EXPECT_EQ(boss->GetPowerBounty(), 2 * c.wave * 3);
            EXPECT_EQ(boss->GetScoreBounty(), 5 * c.level);
            EXPECT_NEAR(boss->GetScale(), BaseCreep::GetDefaultScale(c.level) + 0.5f, 1e-5f);
        }
    }
    // Wave 10's boss: 1.3 + 0.006 × 19 + 0.5.
    EXPECT_NEAR(sequence.GetCreepWave(9)->GetCreepList()[0]->GetScale(), 1.914f, 1e-5f);
}

// The sequences keep the order of kinds and bosses but change how a wave is filled. Drip feed
// sends ten creeps 3 s apart, trojans included, so a wave takes 9 × 3 = 27 s to leave. Trapped
// sends three and keeps the trojans' usual 2 s.
TEST_F(WaveSequenceTest, SequencesDifferInCountsSpacingAndMultipliers) {
    DripFeedWaveSequence drip(board.get(), 0.6f, 0.5f);
    auto dripWave = drip.GetCreepWave(1);
    EXPECT_EQ(dripWave->GetCreepList().size(), 10u);
    EXPECT_EQ(dripWave->GetIntervalList()[1], 3);
    EXPECT_EQ(drip.GetCreepWave(0)->GetIntervalList()[9], 3);
    // Bosses truncate their bounty: 2 × 5 × 0.5.
    EXPECT_EQ(drip.GetCreepWave(4)->GetCreepList()[0]->GetPowerBounty(), 5);
    // A first-wave virus has 50 life, and 50 × 0.6 = 30. The tolerance is there because 0.6 has no
    // exact float value.
    EXPECT_NEAR(drip.GetCreepWave(0)->GetCreepList()[0]->GetMaxLife(), 30, 1e-4f);

    TrappedCreepWaveSequence trapped(board.get(), 0.65f, 0.8f);
    EXPECT_EQ(trapped.GetCreepWaveCount(), 50);
    EXPECT_EQ(trapped.GetCreepWave(0)->GetCreepList().size(), 3u);
    EXPECT_EQ(trapped.GetCreepWave(1)->GetIntervalList()[2], 2);
    EXPECT_EQ(trapped.GetCreepWave(9)->GetCreepList()[0]->GetPowerBounty(), 16);  // 20 × 0.8
}

// Levels skip one number at each boss. With n as the wave number and whole-number division,
// ordinary trojans have level n + n / 5, and bosses twice that: wave 6 gives 6 + 1 = 7, wave 10
// gives 2 × (10 + 2) = 24.
TEST_F(WaveSequenceTest, TrojanSwarmGrowsItsTrojansAndBossesEveryFifthWave) {
    TrojanSwarmCreepWaveSequence swarm(board.get(), 1, 1);
    EXPECT_EQ(swarm.GetCreepWaveCount(), 30);
    EXPECT_EQ(swarm.GetCreepWaveCountString(), "30");
    const int levels[] = {1, 2, 3, 4, 12, 7, 8, 9, 10, 24};
    for (int i = 0; i < 10; ++i) {
        auto wave = swarm.GetCreepWave(i);
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        EXPECT_EQ(wave->GetIndicatorIndex(), CreepWave::TROJAN_INDICATOR);
        EXPECT_EQ(wave->GetName(), (i + 1) % 5 == 0 ? "BOSS" : "TROJAN");
        EXPECT_EQ(wave->GetCreepList().size(), (i + 1) % 5 == 0 ? 1u : 5u);
        EXPECT_EQ(wave->GetCreepList()[0]->GetName(), "TROJAN");
        EXPECT_EQ(wave->GetCreepList()[0]->GetLevel(), levels[i]);
        if ((i + 1) % 5 != 0) {
            EXPECT_EQ(wave->GetIntervalList()[4], 2);
        }
    }
    auto last = swarm.GetCreepWave(29)->GetCreepList()[0];
    // Wave 30 by the same rule: 2 × (30 + 6) = 72. The bounty at multiplier 1 follows this raised
    // value too; 2 × 30 would be 60.
    EXPECT_EQ(last->GetLevel(), 72);
    EXPECT_EQ(last->GetPowerBounty(), 72);
    EXPECT_EQ(swarm.GetInterval(29), 30);
}

// Waves are computed from their index alone, so they can be asked for in any order and rebuilt
// after being dropped. The window limits how many are kept at once, however long the game lasts.
TEST_F(WaveSequenceTest, LastStandBuildsWavesOnDemandAndHoldsTheLatestFour) {
    LastStandCreepWaveSequence endless(board.get());
    EXPECT_EQ(endless.GetCreepWaveCount(), CreepWaveSequence::CREEP_WAVE_COUNT_INFINITE);
    EXPECT_EQ(endless.GetCreepWaveCountString(), "INF.");
    EXPECT_EQ(endless.GetInterval(0), 30);
    EXPECT_EQ(endless.GetInterval(100000), 30);
    // Has no effect on this sequence: it makes its own waves, and the held count stays at 0.
    endless.AddCreepWave(std::make_shared<CreepWave>(), 5);
    EXPECT_EQ(endless.GetHeldWaveCount(), 0u);

    // Asked for first, with none of the earlier waves built, to show that a wave does not depend
    // on its predecessors.
    auto wave60 = endless.GetCreepWave(59);
    ASSERT_TRUE(wave60);
    EXPECT_EQ(wave60->GetName(), "BOSS");  // 60 is a multiple of five: a worm boss of 120
    EXPECT_EQ(wave60->GetCreepList()[0]->GetName(), "WORM");
    EXPECT_EQ(wave60->GetCreepList()[0]->GetLevel(), 120);
    auto wave59 = endless.GetCreepWave(58);
    EXPECT_EQ(wave59->GetName(), "WORM");
    EXPECT_EQ(wave59->GetCreepList()[0]->GetLevel(), 59);
    // Wave 59's creeps carry 1% more life per wave beyond the fiftieth.
    EXPECT_EQ(wave59->GetCreepList()[0]->GetMaxLife(),
              WormCreep(nullptr, 59, 1.09f, 1).GetMaxLife());
    // 1 + 0.01 × (60 - 50) = 1.1. Up to wave 50 the multiplier stays at 1 and does not fall below
    // it, so the first wave keeps its plain 50 life.
    EXPECT_FLOAT_EQ(LastStandCreepWaveSequence::MaxLifeMultiplierOfWave(60), 1.1f);
    EXPECT_FLOAT_EQ(LastStandCreepWaveSequence::MaxLifeMultiplierOfWave(50), 1);
    EXPECT_EQ(endless.GetCreepWave(0)->GetCreepList()[0]->GetMaxLife(), 50);

    EXPECT_EQ(endless.GetCreepWave(59), wave60);  // still held, nothing new built
    // The list is in order of building, not of wave number. Asking again for index 59 just before
    // this neither added an entry nor moved the existing one.
    EXPECT_EQ(endless.GetCreepWaveIndexList(), (std::vector<int32_t>{59, 58, 0}));
    endless.GetCreepWave(60);
    EXPECT_EQ(endless.GetCreepWaveIndexList(), (std::vector<int32_t>{59, 58, 0, 60}));
    // A hit does not make an entry younger. Index 59 is used here and is still the one dropped by
    // the next build, since age counts from when the wave was built.
    EXPECT_EQ(endless.GetCreepWave(59), wave60);
    endless.GetCreepWave(61);  // the oldest pair goes
    EXPECT_EQ(endless.GetCreepWaveIndexList(), (std::vector<int32_t>{58, 0, 60, 61}));
    // Dropped: built afresh when asked for again.
    auto again = endless.GetCreepWave(59);
    EXPECT_NE(again, wave60);
    EXPECT_EQ(again->GetCreepList()[0]->GetLevel(), 120);
    // Building index 59 again puts it at the end and pushes out 58, by then the oldest of the
    // four.
    EXPECT_EQ(endless.GetCreepWaveIndexList(), (std::vector<int32_t>{0, 60, 61, 59}));
    EXPECT_EQ(endless.GetHeldWaveCount(), 4u);
}

// The root of a pass holding one sequence.
class SequenceHolder : public Serializable {
  public:
    // Typed as the base class, so loading must recreate the right derived sequence from the stored
    // text alone.
    std::shared_ptr<CreepWaveSequence> sequence;
    void SetSerialUID(int32_t uid) override { _uid = uid; }
    int32_t GetSerialUID() const override { return _uid; }
    // The key has to be the same here and in Load(), or the sequence would be stored but not found
    // again.
    void Save(Serializer& s, const std::string& p) override { s.SaveItem(p, "q", sequence); }
    void Load(Serializer& s, const std::string& p) override {
        sequence = s.LoadItem<CreepWaveSequence>(p, "q");
    }

  private:
    int32_t _uid = 0;
};

TEST_F(WaveSequenceTest, SequencesComeBackFromTheirSavedForm) {
    std::shared_ptr<CreepWaveSequence> sequences[] = {
        std::make_shared<DefaultCreepWaveSequence>(board.get(), 1.5f, 1),
        std::make_shared<TrojanSwarmCreepWaveSequence>(board.get(), 1, 1),
        std::make_shared<LastStandCreepWaveSequence>(board.get())};
    // The endless sequence holds nothing until it is asked, so two waves are built to give its
    // window something to save.
    sequences[2]->GetCreepWave(7);
    sequences[2]->GetCreepWave(8);
    // A wave part-way through.
    auto started = sequences[0]->GetCreepWave(1);
    // Wave 2 is a trojan wave with 2 s spacing. The first call releases a creep, and the second
    // leaves the next one 1.25 s into its wait, so the saved form has to carry both the position
    // and the elapsed time.
    started->Update(0);
    started->Update(1.25f);
    for (const auto& sequence : sequences) {
        SequenceHolder holder;
        holder.sequence = sequence;
        BasicSerializer serializer;
        const std::string text = serializer.SavePass(holder, "sg");
        serializer.Reset();
        SequenceHolder loaded;
        ASSERT_TRUE(serializer.LoadPass(text, loaded, "sg"));
        ASSERT_TRUE(loaded.sequence);
        const CreepWaveSequence& original = *sequence;
        const CreepWaveSequence& restored = *loaded.sequence;
        // typeid on a reference to a polymorphic object gives its runtime class. On the shared_ptr
        // it would give the pointer type, which is the same for all three.
        EXPECT_EQ(typeid(restored), typeid(original));
        EXPECT_EQ(loaded.sequence->GetCreepWaveCount(), sequence->GetCreepWaveCount());
        EXPECT_EQ(loaded.sequence->GetCreepWaveCountString(), sequence->GetCreepWaveCountString());
        serializer.Reset();
        SequenceHolder again;
        again.sequence = loaded.sequence;
        // Saving the loaded sequence must give the same text, character for character. This covers
        // all stored state at once, including the half-finished wait, without an accessor for each
        // value.
        EXPECT_EQ(BasicSerializer().SavePass(again, "sg"), text);
        // The cast succeeds only for the endless sequence. Its window must come back in building
        // order, because that order decides which wave is dropped next.
        if (auto endless = std::dynamic_pointer_cast<LastStandCreepWaveSequence>(loaded.sequence)) {
            EXPECT_EQ(endless->GetCreepWaveIndexList(), (std::vector<int32_t>{7, 8}));
        }
    }
}

}  // namespace
}  // namespace tavix
