#pragma once
// The clock of the endless level: like the finite one, but there is always a next wave and
// the attack never ends.
#include "levels/LevelProgressTracker.h"

namespace tavix {

class InfiniteLevelProgressTracker : public LevelProgressTracker {
  public:
    InfiniteLevelProgressTracker() = default;
    explicit InfiniteLevelProgressTracker(Level* parent) : LevelProgressTracker(parent) {}

    int32_t Update(float seconds, std::vector<std::shared_ptr<Creep>>& creepList) override;
    void SendNextWaveEarly() override;
    bool IsFinished() override { return false; }
    std::shared_ptr<CreepWave> GetNextCreepWave() override;
    std::shared_ptr<CreepWave> GetFutureCreepWave() override;
    float GetProportionElapsedUntilNextWave() override;
};

}  // namespace tavix
