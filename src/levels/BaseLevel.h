#pragma once
// What the levels share: the board, the attack and its tracker, the starting POWER, the step
// that runs them together, the base limits and par time, and the saved form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardStepResult.h"
#include "levels/Level.h"
#include "persistence/Serializable.h"

namespace tavix {

class Creep;

class BaseLevel : public Level, public Serializable {
  public:
    static constexpr int32_t INFINITE_AVAILABLE = -1;
    static constexpr float NO_PAR_TIME = -1;
    static constexpr int32_t STARTING_CASH = 100;

    BaseLevel();
    ~BaseLevel() override;

    // Level
    std::string GetName() const override { return name; }
    const std::shared_ptr<Board>& GetBoard() const override { return board; }
    void Start() override {}
    BoardStepResult& Update(float seconds) override;
    int32_t GetStartingCash() const override { return startingCash; }
    int32_t GetAvailableTowerCount(const std::string& towerName) const override;
    float GetParTime() const override { return 1500; }
    std::string GetParTimeString() const override { return "25:00"; }
    const std::shared_ptr<LevelProgressTracker>& GetLevelProgressTracker() override;
    bool IsFinished() override;
    bool IsInfinite() const override { return false; }

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  protected:
    // A new tracker for this level; the endless level makes its own kind.
    virtual std::shared_ptr<LevelProgressTracker> MakeLevelProgressTracker();
    // Whether the sequence is stored with the level (the easy level keeps its own).
    virtual bool SavesCreepWaveSequence() const { return true; }

    std::string name;
    std::shared_ptr<Board> board;
    std::shared_ptr<LevelProgressTracker> levelProgressTracker;
    int32_t startingCash = STARTING_CASH;
    std::shared_ptr<CreepWaveSequence> creepWaveSequence;
    std::vector<std::shared_ptr<Creep>> creepAddList;
    BoardStepResult boardStepResult;

  private:
    int32_t _serialUID = 0;
};

}  // namespace tavix
