/*
 * Drops the wave-count limits of the base tracker, so stepping, early calls and look-ahead rely on
 * the sequence having a wave for the index asked for.
 */
#include "levels/InfiniteLevelProgressTracker.h"

#include "levels/CreepWave.h"
#include "levels/CreepWaveSequence.h"

namespace tavix {

int32_t InfiniteLevelProgressTracker::Update(float seconds,
                                             std::vector<std::shared_ptr<Creep>>& creepList) {
    CountTowardsNextWave(seconds, false);
    return UpdateActiveWaves(seconds, creepList);
}

void InfiniteLevelProgressTracker::SendNextWaveEarly() {
    StartNextWave();
}

std::shared_ptr<CreepWave> InfiniteLevelProgressTracker::GetNextCreepWave() {
    return WaveAt(nextCreepWaveIndex);
}

std::shared_ptr<CreepWave> InfiniteLevelProgressTracker::GetFutureCreepWave() {
    return WaveAt(nextCreepWaveIndex + 1);
}

float InfiniteLevelProgressTracker::GetProportionElapsedUntilNextWave() {
    CreepWaveSequence* sequence = Sequence();
    // The base version is covered by its count, which is 0 without a parent; with no count test
    // here, the missing sequence needs its own.
    if (!sequence) return 0;
    const float interval = sequence->GetInterval(nextCreepWaveIndex);
    return interval > 0 ? intervalProgress / interval : 0;
}

}  // namespace tavix
