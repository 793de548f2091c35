/*
 * Fills the finite attacks in their constructors and makes the endless one on demand. The default,
 * drip-feed and trapped sequences share the standard pattern with their own counts and spacings,
 * while the swarm builds waves of trojans alone. LastStandCreepWaveSequence builds a wave when its
 * index is asked for and keeps a short window of them, with creepWaveIndexList naming the index of
 * the wave at the same place in creepWaveList.
 */
#include "levels/CreepWaveSequences.h"

#include <algorithm>

#include "creeps/Creep.h"
#include "levels/CreepWave.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {
// Used before each wave of the finite sequences, the first included.
constexpr float WAVE_DELAY = 30;

void BuildStandardSequence(CreepWaveSequence& sequence, Board* board, int32_t waves, int32_t k,
                           float spacing, float trojanSpacing, float maxLifeMultiplier,
                           float powerBountyMultiplier) {
    for (int32_t n = 1; n <= waves; ++n) {
        sequence.AddCreepWave(
            CreepWaveSequence::BuildStandardWave(board, n, k, spacing, trojanSpacing,
                                                 maxLifeMultiplier, powerBountyMultiplier),
            WAVE_DELAY);
    }
}
}  // namespace

DefaultCreepWaveSequence::DefaultCreepWaveSequence(Board* board, float maxLifeMultiplier,
                                                   float powerBountyMultiplier) {
    BuildStandardSequence(*this, board, WAVE_COUNT, CREEPS_PER_WAVE, 1.5f, 2, maxLifeMultiplier,
                          powerBountyMultiplier);
}

DripFeedWaveSequence::DripFeedWaveSequence(Board* board, float maxLifeMultiplier,
                                           float powerBountyMultiplier) {
    // Both spacings are 3 s, so trojans keep the same gap as the other kinds, twice the usual 1.5
    // s.
    BuildStandardSequence(*this, board, WAVE_COUNT, CREEPS_PER_WAVE, 3, 3, maxLifeMultiplier,
                          powerBountyMultiplier);
}

TrappedCreepWaveSequence::TrappedCreepWaveSequence(Board* board, float maxLifeMultiplier,
                                                   float powerBountyMultiplier) {
    BuildStandardSequence(*this, board, WAVE_COUNT, CREEPS_PER_WAVE, 1.5f, 2, maxLifeMultiplier,
                          powerBountyMultiplier);
}

TrojanSwarmCreepWaveSequence::TrojanSwarmCreepWaveSequence(Board* board, float maxLifeMultiplier,
                                                           float powerBountyMultiplier) {
    for (int32_t i = 1; i <= WAVE_COUNT; ++i) {
        // The level gains one extra step at every fifth wave: wave 4 has level 4, wave 5 level 6,
        // wave 9 level 10 and wave 10 level 12.
        const int32_t level = i + i / 5;
        auto wave = std::make_shared<CreepWave>();
        wave->SetIndicatorIndex(CreepWave::TROJAN_INDICATOR);
        if (i % 5 != 0) {
            wave->SetName("TROJAN");
            for (int32_t c = 0; c < 5; ++c) {
                wave->AddCreep(MakeCreep(1, board, level, maxLifeMultiplier, powerBountyMultiplier),
                               c == 0 ? 0 : 2);
            }
        } else {
            wave->SetName("BOSS");
            // The boss doubles the raised level, not the wave number: in wave 5 it has level 12
            // and, at a multiplier of 1, a bounty of 12.
            std::shared_ptr<Creep> boss =
                MakeCreep(1, board, 2 * level, maxLifeMultiplier, powerBountyMultiplier);
            boss->SetScale(boss->GetScale() + 0.5f);
            boss->SetPowerBounty(
                static_cast<int>(2.0f * static_cast<float>(level) * powerBountyMultiplier));
            wave->AddCreep(boss, 0);
        }
        AddCreepWave(wave, WAVE_DELAY);
    }
}

// Adding does nothing here, because GetCreepWave makes the waves from their index.
void LastStandCreepWaveSequence::AddCreepWave(std::shared_ptr<CreepWave>, float) {}

float LastStandCreepWaveSequence::MaxLifeMultiplierOfWave(int32_t n) {
    // Wave 50 still gives 1, wave 51 gives 1.01 and wave 150 gives 2; the growth has no upper
    // limit.
    return n <= 50 ? 1.0f : 1 + 0.01f * static_cast<float>(n - 50);
}

std::shared_ptr<CreepWave> LastStandCreepWaveSequence::GetCreepWave(int32_t index) {
    if (index < 0) return nullptr;
    // A wave still held has to come back as the same object, since it carries its own release
    // progress; a new one would start over with new creeps.
    auto held = std::find(creepWaveIndexList.begin(), creepWaveIndexList.end(), index);
    if (held != creepWaveIndexList.end()) {
        const size_t place = static_cast<size_t>(held - creepWaveIndexList.begin());
        if (place < creepWaveList.size()) return creepWaveList[place];
    }
    const int32_t n = index + 1;
    std::shared_ptr<CreepWave> wave =
        BuildStandardWave(board, n, CREEPS_PER_WAVE, 1.5f, 2, MaxLifeMultiplierOfWave(n), 1);
    creepWaveList.push_back(wave);
    creepWaveIndexList.push_back(index);
    // The wave built longest ago goes first, and both lists drop the same place to stay paired.
    // Asking for a dropped index again builds a fresh wave and puts it at the end, so the list
    // follows the order of building, not of index.
    while (creepWaveList.size() > WINDOW) {
        creepWaveList.erase(creepWaveList.begin());
        creepWaveIndexList.erase(creepWaveIndexList.begin());
    }
    return wave;
}

float LastStandCreepWaveSequence::GetInterval(int32_t) {
    return WAVE_INTERVAL;
}

void LastStandCreepWaveSequence::Save(Serializer& serializer, const std::string& keyPrefix) {
    CreepWaveSequence::Save(serializer, keyPrefix);
    serializer.SaveIntList(keyPrefix, "cwil", creepWaveIndexList);
}

void LastStandCreepWaveSequence::Load(Serializer& serializer, const std::string& keyPrefix) {
    CreepWaveSequence::Load(serializer, keyPrefix);
    serializer.LoadIntList(keyPrefix, "cwil", creepWaveIndexList);
    // The two lists go in pairs; a damaged text that breaks them is rebuilt on demand.
    if (creepWaveIndexList.size() != creepWaveList.size() ||
        std::find(creepWaveList.begin(), creepWaveList.end(), nullptr) != creepWaveList.end()) {
        Log::Write("The saved endless waves are damaged; they are built afresh");
        // Clearing both lists gives up the stored release progress, but GetCreepWave can build any
        // index again from its number.
        creepWaveList.clear();
        creepWaveIndexList.clear();
    }
}

}  // namespace tavix
