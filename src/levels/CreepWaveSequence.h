#pragma once
// A level's attack: the ordered waves and the delay before each one starts, counted from the
// start of the wave before (or from the level's start for the first).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/Serializable.h"

namespace tavix {

class Board;
class CreepWave;

class CreepWaveSequence : public Serializable {
  public:
    static constexpr int32_t CREEP_WAVE_COUNT_INFINITE = -1;
    static constexpr const char* CREEP_WAVE_COUNT_INFINITE_STRING = "INF.";

    ~CreepWaveSequence() override = default;

    virtual void AddCreepWave(std::shared_ptr<CreepWave> creepWave, float interval);
    // None for an index outside the sequence.
    virtual std::shared_ptr<CreepWave> GetCreepWave(int32_t index);
    // 0 for an index outside the sequence.
    virtual float GetInterval(int32_t index);
    virtual int32_t GetCreepWaveCount() const { return creepWaveCount; }
    virtual std::string GetCreepWaveCountString() const { return creepWaveCountString; }

    // The board the sequence's creeps are made for; only the endless sequence keeps it.
    virtual void SetBoard(Board*) {}

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    // Wave n (from 1) of the standard pattern: k creeps of one kind at level n, cycling VIRUS,
    // TROJAN, MUTATOR, WORM, and every fifth wave one boss of level 2n whose kind cycles too.
    static std::shared_ptr<CreepWave> BuildStandardWave(Board* board, int32_t n, int32_t k,
                                                        float spacing, float trojanSpacing,
                                                        float maxLifeMultiplier,
                                                        float powerBountyMultiplier);
    // A creep of the kind (0 VIRUS, 1 TROJAN, 2 MUTATOR, 3 WORM).
    static std::shared_ptr<class Creep> MakeCreep(int32_t kind, Board* board, int32_t level,
                                                  float maxLifeMultiplier,
                                                  float powerBountyMultiplier);

  protected:
    std::vector<std::shared_ptr<CreepWave>> creepWaveList;
    std::vector<float> intervalList;
    int32_t creepWaveCount = 0;
    std::string creepWaveCountString = "0";

  private:
    int32_t _serialUID = 0;
};

}  // namespace tavix
