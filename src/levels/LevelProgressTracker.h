#pragma once
// The clock of a level's attack: counts down to the next wave, starts it when due or when the
// player calls it early, runs the started waves and hands their released creeps to the level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/Serializable.h"

namespace tavix {

class Creep;
class CreepWave;
class CreepWaveSequence;
class Level;

class LevelProgressTracker : public Serializable {
  public:
    // The furthest wave a saved game may bring back.
    static constexpr int32_t MAX_SAVED_WAVE_INDEX = 100000;

    // An empty tracker, to be filled by Load; its level sets itself as parent afterwards.
    LevelProgressTracker() = default;
    explicit LevelProgressTracker(Level* parent) : parent(parent) {}
    ~LevelProgressTracker() override = default;

    // Also gives the active waves' creeps the level's board.
    void SetParent(Level* level);
    Level* GetParent() const { return parent; }

    // Appends the creeps released in this step; returns how many.
    virtual int32_t Update(float seconds, std::vector<std::shared_ptr<Creep>>& creepList);
    virtual void SendNextWaveEarly();
    virtual bool IsFinished();
    std::shared_ptr<CreepWave> GetPastCreepWave();
    std::shared_ptr<CreepWave> GetPreviousCreepWave();
    virtual std::shared_ptr<CreepWave> GetNextCreepWave();
    virtual std::shared_ptr<CreepWave> GetFutureCreepWave();
    virtual float GetProportionElapsedUntilNextWave();

    int32_t GetNextCreepWaveIndex() const { return nextCreepWaveIndex; }
    float GetIntervalProgress() const { return intervalProgress; }
    const std::vector<std::shared_ptr<CreepWave>>& GetActiveCreepWaveList() const {
        return activeCreepWaveList;
    }

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  protected:
    // The level's sequence, asked afresh each time; none without a parent.
    CreepWaveSequence* Sequence() const;
    int32_t Count() const;
    std::shared_ptr<CreepWave> WaveAt(int32_t index) const;
    // Counts towards the next wave and starts it when due; the finite tracker stops at the end.
    void CountTowardsNextWave(float seconds, bool bounded);
    void StartNextWave();
    // Lets every active wave release at most one creep; finished waves leave the list.
    int32_t UpdateActiveWaves(float seconds, std::vector<std::shared_ptr<Creep>>& creepList);

    Level* parent = nullptr;
    int32_t nextCreepWaveIndex = 0;
    float intervalProgress = 0;
    std::vector<std::shared_ptr<CreepWave>> activeCreepWaveList;

  private:
    int32_t _serialUID = 0;
};

}  // namespace tavix
