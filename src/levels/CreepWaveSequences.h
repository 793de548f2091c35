#pragma once
// The five attacks of the levels: four built whole when made, and the endless one of the last
// stand, which builds its waves when they are asked for and keeps only the latest four.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levels/CreepWaveSequence.h"

namespace tavix {

// The common attack: fifty waves of the standard pattern, five creeps each, 30 s apart.
class DefaultCreepWaveSequence : public CreepWaveSequence {
  public:
    static constexpr int32_t WAVE_COUNT = 50;
    static constexpr int32_t CREEPS_PER_WAVE = 5;
    DefaultCreepWaveSequence() = default;
    DefaultCreepWaveSequence(Board* board, float maxLifeMultiplier, float powerBountyMultiplier);
};

// Fifty waves of ten creeps each, 3 s apart.
class DripFeedWaveSequence : public CreepWaveSequence {
  public:
    static constexpr int32_t WAVE_COUNT = 50;
    static constexpr int32_t CREEPS_PER_WAVE = 10;
    DripFeedWaveSequence() = default;
    DripFeedWaveSequence(Board* board, float maxLifeMultiplier, float powerBountyMultiplier);
};

// Fifty waves of three creeps each, for the four entrances of the trapped CPU.
class TrappedCreepWaveSequence : public CreepWaveSequence {
  public:
    static constexpr int32_t WAVE_COUNT = 50;
    static constexpr int32_t CREEPS_PER_WAVE = 3;
    TrappedCreepWaveSequence() = default;
    TrappedCreepWaveSequence(Board* board, float maxLifeMultiplier, float powerBountyMultiplier);
};

// Thirty waves of trojans only, growing fast, with a trojan boss every fifth wave.
class TrojanSwarmCreepWaveSequence : public CreepWaveSequence {
  public:
    static constexpr int32_t WAVE_COUNT = 30;
    TrojanSwarmCreepWaveSequence() = default;
    TrojanSwarmCreepWaveSequence(Board* board, float maxLifeMultiplier,
                                 float powerBountyMultiplier);
};

// Waves without end, built on demand by the standard pattern; from wave 51 on the creeps' life
// grows by 1% per wave. Only the four waves built last are held.
class LastStandCreepWaveSequence : public CreepWaveSequence {
  public:
    static constexpr int32_t CREEPS_PER_WAVE = 5;
    static constexpr size_t WINDOW = 4;
    static constexpr float WAVE_INTERVAL = 30;

    LastStandCreepWaveSequence() = default;
    explicit LastStandCreepWaveSequence(Board* board) : board(board) {}

    // Does nothing: the waves are built as they are asked for.
    void AddCreepWave(std::shared_ptr<CreepWave> creepWave, float interval) override;
    std::shared_ptr<CreepWave> GetCreepWave(int32_t index) override;
    float GetInterval(int32_t index) override;
    int32_t GetCreepWaveCount() const override { return CREEP_WAVE_COUNT_INFINITE; }
    std::string GetCreepWaveCountString() const override {
        return CREEP_WAVE_COUNT_INFINITE_STRING;
    }
    void SetBoard(Board* value) override { board = value; }

    // The life multiplier of wave n (from 1).
    static float MaxLifeMultiplierOfWave(int32_t n);
    const std::vector<int32_t>& GetCreepWaveIndexList() const { return creepWaveIndexList; }
    size_t GetHeldWaveCount() const { return creepWaveList.size(); }

    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    // Not stored: a restored sequence gets it back from its level.
    Board* board = nullptr;
    std::vector<int32_t> creepWaveIndexList;
};

}  // namespace tavix
