/*
 * Holds an attack as a list of waves with a parallel list of delays, and provides the builders for
 * standard waves. BuildStandardWave turns a wave number into a kind, gets the creeps from
 * MakeCreep and returns the wave with its name and indicator set. Wave numbers start at 1, while
 * GetCreepWave and GetInterval take an index from 0.
 */
#include "levels/CreepWaveSequence.h"

#include "creeps/MutatorCreep.h"
#include "creeps/TrojanCreep.h"
#include "creeps/VirusCreep.h"
#include "creeps/WormCreep.h"
#include "levels/CreepWave.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

void CreepWaveSequence::AddCreepWave(std::shared_ptr<CreepWave> creepWave, float interval) {
    creepWaveList.push_back(std::move(creepWave));
    intervalList.push_back(interval);
    // The count and its text are stored apart from the list, so both have to be renewed with each
    // append.
    creepWaveCount = static_cast<int32_t>(creepWaveList.size());
    creepWaveCountString = std::to_string(creepWaveCount);
}

std::shared_ptr<CreepWave> CreepWaveSequence::GetCreepWave(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(creepWaveList.size())) return nullptr;
    return creepWaveList[static_cast<size_t>(index)];
}

float CreepWaveSequence::GetInterval(int32_t index) {
    // Checked against its own list because loading reads waves and delays separately; a wave whose
    // delay is missing gets 0.
    if (index < 0 || index >= static_cast<int32_t>(intervalList.size())) return 0;
    return intervalList[static_cast<size_t>(index)];
}

std::shared_ptr<Creep> CreepWaveSequence::MakeCreep(int32_t kind, Board* board, int32_t level,
                                                    float maxLifeMultiplier,
                                                    float powerBountyMultiplier) {
    switch (kind) {
        case 1:
            return std::make_shared<TrojanCreep>(board, level, maxLifeMultiplier,
                                                 powerBountyMultiplier);
        case 2:
            return std::make_shared<MutatorCreep>(board, level, maxLifeMultiplier,
                                                  powerBountyMultiplier);
        case 3:
            return std::make_shared<WormCreep>(board, level, maxLifeMultiplier,
                                               powerBountyMultiplier);
        // Kind 0 and unknown numbers both give a virus, so the result is never null.
        default:
            return std::make_shared<VirusCreep>(board, level, maxLifeMultiplier,
                                                powerBountyMultiplier);
    }
}

std::shared_ptr<CreepWave> CreepWaveSequence::BuildStandardWave(Board* board, int32_t n, int32_t k,
                                                                float spacing, float trojanSpacing,
                                                                float maxLifeMultiplier,
                                                                float powerBountyMultiplier) {
    // Kinds in wave order, with the indicator and label of each.
    static const int32_t INDICATORS[] = {CreepWave::VIRUS_INDICATOR, CreepWave::TROJAN_INDICATOR,
                                         CreepWave::MUTATOR_INDICATOR, CreepWave::WORM_INDICATOR};
    static const char* const NAMES[] = {"VIRUS", "TROJAN", "MUTATOR", "WORM"};
    auto wave = std::make_shared<CreepWave>();
    if (n % 5 == 0) {
        // Wave 5 gives kind 0, wave 10 kind 1, wave 20 kind 3 and wave 25 kind 0 again. The wave
        // number must be at least 1: 0 would give kind -1 and read outside INDICATORS.
        const int32_t kind = ((n / 5) - 1) % 4;
        std::shared_ptr<Creep> boss =
            MakeCreep(kind, board, 2 * n, maxLifeMultiplier, powerBountyMultiplier);
        // The half is added to the scale the creep was made with, so kinds that differ in size
        // still differ as bosses.
        boss->SetScale(boss->GetScale() + 0.5f);
        // Replaces the bounty the creep was made with and cuts off the fraction: n of 15 with a
        // multiplier of 0.75 gives 22.5, set as 22.
        boss->SetPowerBounty(
            static_cast<int>(2.0f * static_cast<float>(n) * powerBountyMultiplier));
        wave->AddCreep(boss, 0);
        wave->SetName("BOSS");
        wave->SetIndicatorIndex(INDICATORS[kind]);
        return wave;
    }
    // Remainders 1 to 4 become kinds 0 to 3: wave 7 gives 2 - 1 = 1, a trojan wave, which uses
    // trojanSpacing.
    const int32_t kind = (n % 5) - 1;
    const float gap = kind == 1 ? trojanSpacing : spacing;
    for (int32_t i = 0; i < k; ++i) {
        // The first creep has no delay, so k creeps are spread over k - 1 gaps: 5 creeps at 1.5 s
        // need at least 6 s.
        wave->AddCreep(MakeCreep(kind, board, n, maxLifeMultiplier, powerBountyMultiplier),
                       i == 0 ? 0 : gap);
    }
    wave->SetName(NAMES[kind]);
    wave->SetIndicatorIndex(INDICATORS[kind]);
    return wave;
}

void CreepWaveSequence::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveList(keyPrefix, "cwl", creepWaveList);
    serializer.SaveFloatList(keyPrefix, "il", intervalList);
    serializer.SaveInt(keyPrefix, "cwc", creepWaveCount);
    serializer.SaveString(keyPrefix, "cwcs", creepWaveCountString);
}

void CreepWaveSequence::Load(Serializer& serializer, const std::string& keyPrefix) {
    serializer.LoadList(keyPrefix, "cwl", creepWaveList);
    serializer.LoadFloatList(keyPrefix, "il", intervalList);
    // The count is that of the waves held, which the tracker counts down from.
    creepWaveCount = SavedNumbers::LoadInt(serializer, keyPrefix, "cwc", 0,
                                           static_cast<int32_t>(creepWaveList.size()));
    creepWaveCountString = serializer.LoadString(keyPrefix, "cwcs").value_or("");
}

}  // namespace tavix
