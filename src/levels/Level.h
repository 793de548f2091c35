#pragma once
// What the main behaviour, the play screen, the game over screen and the saved game see of a
// level: its name and board, its attack and the tracker that starts it, its limits and par time.
#include <cstdint>
#include <memory>
#include <string>

namespace tavix {

class Board;
class BoardStepResult;
class CreepWaveSequence;
class LevelProgressTracker;

class Level {
  public:
    virtual ~Level() = default;

    virtual std::string GetName() const = 0;
    virtual const std::shared_ptr<Board>& GetBoard() const = 0;
    // Prepares a new game on the level; never called for a restored game.
    virtual void Start() = 0;
    // One game step; the result stays valid until the next step.
    virtual BoardStepResult& Update(float seconds) = 0;
    virtual int32_t GetStartingCash() const = 0;
    virtual const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() = 0;
    // How many towers of the kind may stand at once, or INFINITE_AVAILABLE.
    virtual int32_t GetAvailableTowerCount(const std::string& towerName) const = 0;
    // Seconds, or NO_PAR_TIME.
    virtual float GetParTime() const = 0;
    virtual std::string GetParTimeString() const = 0;
    virtual const std::shared_ptr<LevelProgressTracker>& GetLevelProgressTracker() = 0;
    // The level has been beaten: every wave is over and the board is empty.
    virtual bool IsFinished() = 0;
    virtual bool IsInfinite() const = 0;
};

}  // namespace tavix
