/*
 * Runs a level's attack from the seconds passed to each step. Update first counts towards the next
 * wave, which may move one wave from the level's sequence into the active list, and then lets the
 * active waves release creeps into the caller's list. The sequence is reached through the parent,
 * so a loaded tracker can start no wave until SetParent has been called. nextCreepWaveIndex names
 * the first wave not yet started.
 */
#include "levels/LevelProgressTracker.h"

#include "creeps/Creep.h"
#include "levels/CreepWave.h"
#include "levels/CreepWaveSequence.h"
#include "levels/Level.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

void LevelProgressTracker::SetParent(Level* level) {
    parent = level;
    for (const auto& wave : activeCreepWaveList)
        wave->SetParent(level);
}

CreepWaveSequence* LevelProgressTracker::Sequence() const {
    return parent ? parent->GetCreepWaveSequence().get() : nullptr;
}

int32_t LevelProgressTracker::Count() const {
    CreepWaveSequence* sequence = Sequence();
    return sequence ? sequence->GetCreepWaveCount() : 0;
}

std::shared_ptr<CreepWave> LevelProgressTracker::WaveAt(int32_t index) const {
    CreepWaveSequence* sequence = Sequence();
    return sequence ? sequence->GetCreepWave(index) : nullptr;
}

// The index moves on even if there is no wave at it. The clock restarts at 0 and drops any
// overshoot: with an interval of 30, a wave started at 30.4 does not pass the 0.4 on.
void LevelProgressTracker::StartNextWave() {
    if (std::shared_ptr<CreepWave> wave = WaveAt(nextCreepWaveIndex))
        activeCreepWaveList.push_back(std::move(wave));
    ++nextCreepWaveIndex;
    intervalProgress = 0;
}

void LevelProgressTracker::CountTowardsNextWave(float seconds, bool bounded) {
    if (bounded && nextCreepWaveIndex >= Count()) return;
    // Also keeps the Sequence() call below from a null pointer, since there can be no wave without
    // a sequence.
    if (!WaveAt(nextCreepWaveIndex)) return;
    intervalProgress += seconds;
    // At most one wave starts per call, however long the step is.
    if (intervalProgress >= Sequence()->GetInterval(nextCreepWaveIndex)) StartNextWave();
}

int32_t LevelProgressTracker::UpdateActiveWaves(float seconds,
                                                std::vector<std::shared_ptr<Creep>>& creepList) {
    int32_t released = 0;
    for (size_t i = 0; i < activeCreepWaveList.size();) {
        CreepWave& wave = *activeCreepWaveList[i];
        if (std::shared_ptr<Creep> creep = wave.Update(seconds)) {
            creepList.push_back(std::move(creep));
            ++released;
        }
        // After an erase the next wave sits at the same i, so i must not grow or that wave would
        // miss this step. The erase may destroy the wave, so it must not be used afterwards.
        if (wave.IsFinished()) {
            activeCreepWaveList.erase(activeCreepWaveList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    return released;
}

int32_t LevelProgressTracker::Update(float seconds,
                                     std::vector<std::shared_ptr<Creep>>& creepList) {
    if (IsFinished()) return 0;
    CountTowardsNextWave(seconds, true);
    return UpdateActiveWaves(seconds, creepList);
}

void LevelProgressTracker::SendNextWaveEarly() {
    if (IsFinished() || nextCreepWaveIndex >= Count()) return;
    StartNextWave();
}

// Having started the last wave is not enough, as it may still hold creeps to release. Creeps
// already on the board are not looked at here.
bool LevelProgressTracker::IsFinished() {
    return nextCreepWaveIndex >= Count() && activeCreepWaveList.empty();
}

std::shared_ptr<CreepWave> LevelProgressTracker::GetPastCreepWave() {
    // With 5 as the next index, the past wave is 3, the previous 4 and the future 6.
    return nextCreepWaveIndex < 2 ? nullptr : WaveAt(nextCreepWaveIndex - 2);
}

std::shared_ptr<CreepWave> LevelProgressTracker::GetPreviousCreepWave() {
    return nextCreepWaveIndex < 1 ? nullptr : WaveAt(nextCreepWaveIndex - 1);
}

std::shared_ptr<CreepWave> LevelProgressTracker::GetNextCreepWave() {
    return nextCreepWaveIndex >= Count() ? nullptr : WaveAt(nextCreepWaveIndex);
}

std::shared_ptr<CreepWave> LevelProgressTracker::GetFutureCreepWave() {
    // With fifty waves, index 48 still gives wave 49, while 49 gives none.
    return nextCreepWaveIndex >= Count() - 1 ? nullptr : WaveAt(nextCreepWaveIndex + 1);
}

float LevelProgressTracker::GetProportionElapsedUntilNextWave() {
    if (nextCreepWaveIndex >= Count()) return 0;
    const float interval = Sequence()->GetInterval(nextCreepWaveIndex);
    return interval > 0 ? intervalProgress / interval : 0;
}

void LevelProgressTracker::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveInt(keyPrefix, "ncwi", nextCreepWaveIndex);
    serializer.SaveFloat(keyPrefix, "ip", intervalProgress);
    serializer.SaveList(keyPrefix, "acwL", activeCreepWaveList);
}

void LevelProgressTracker::Load(Serializer& serializer, const std::string& keyPrefix) {
    // Far beyond any game (LAST STAND makes its waves from the index, so one near the end of
    // int32 would overflow in the making).
    nextCreepWaveIndex =
        SavedNumbers::LoadInt(serializer, keyPrefix, "ncwi", 0, MAX_SAVED_WAVE_INDEX);
    intervalProgress = serializer.LoadFloat(keyPrefix, "ip");
    serializer.LoadList(keyPrefix, "acwL", activeCreepWaveList);
    // The loops over this list use its entries without a null test, so empty ones must go now.
    std::erase(activeCreepWaveList, nullptr);
}

}  // namespace tavix
