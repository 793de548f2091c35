#pragma once
// The nine levels: each picks its board, its attack with the creeps' life and bounty
// multipliers, its tower limits and its par time.
#include <memory>
#include <string>

#include "levels/BaseLevel.h"
#include "levels/InfiniteLevel.h"

namespace tavix {

// One entrance, half-strength viruses and double POWER; its attack is not stored with it,
// since a fresh one is the same as long as the waves have not started.
class EasyLevel : public BaseLevel {
  public:
    EasyLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
    int32_t GetAvailableTowerCount(const std::string& towerName) const override;

  protected:
    bool SavesCreepWaveSequence() const override { return false; }

  private:
    std::shared_ptr<CreepWaveSequence> easyCreepWaveSequence;
};

// Two entrances and creeps of normal strength.
class NormalLevel : public BaseLevel {
  public:
    NormalLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
};

// Two entrances, creeps with half as much life again and only one recharger.
class HardLevel : public BaseLevel {
  public:
    HardLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
    int32_t GetAvailableTowerCount(const std::string& towerName) const override;
};

// Two entrances and thirty waves of trojans, with a shorter par time.
class TrojanSwarmLevel : public BaseLevel {
  public:
    TrojanSwarmLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
    float GetParTime() const override { return 900; }
    std::string GetParTimeString() const override { return "15:00"; }
};

// Four corner entrances around a CPU in the middle, three creeps a wave.
class TrappedLevel : public BaseLevel {
  public:
    TrappedLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
};

// A board whose route forks around a burnt-out chip.
class ForkedPathLevel : public BaseLevel {
  public:
    ForkedPathLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
};

// Starts with the military "BLACK ICE" tower in the board's middle.
class BlackIceLevel : public BaseLevel {
  public:
    static constexpr int32_t BLACK_ICE_TOWER_X = 9;
    static constexpr int32_t BLACK_ICE_TOWER_Y = 9;
    BlackIceLevel();
    void Start() override;
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
};

// Endless waves on the two-entrance board, until the CPU falls.
class LastStandLevel : public InfiniteLevel {
  public:
    LastStandLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
    int32_t GetAvailableTowerCount(const std::string& towerName) const override;
};

// Two top-corner entrances and long waves of weaker creeps, with tighter limits.
class DripFeedLevel : public BaseLevel {
  public:
    DripFeedLevel();
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override;
    int32_t GetAvailableTowerCount(const std::string& towerName) const override;
};

}  // namespace tavix
