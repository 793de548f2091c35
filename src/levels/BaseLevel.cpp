/*
 * Runs a level step by step and restores it from its saved form. Each step collects the creeps
 * that are due from the tracker, releases them on the board and then updates the board, so new
 * creeps are there before it moves on. Load puts the board back first, because the background and
 * the wave sequence depend on it, and ties the tracker to this level at the end.
 */
#include "levels/BaseLevel.h"

#include "board/Board.h"
#include "creeps/Creep.h"
#include "levels/CreepWaveSequence.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"

namespace tavix {

BaseLevel::BaseLevel() = default;
BaseLevel::~BaseLevel() = default;

// The returned result is a member that the next call clears, so it has to be read or copied before
// then.
BoardStepResult& BaseLevel::Update(float seconds) {
    creepAddList.clear();
    boardStepResult.Clear();
    GetLevelProgressTracker()->Update(seconds, creepAddList);
    for (const auto& creep : creepAddList)
        board->ReleaseCreep(creep);
    board->Update(seconds, boardStepResult);
    return boardStepResult;
}

int32_t BaseLevel::GetAvailableTowerCount(const std::string& towerName) const {
    if (towerName == "RECHARGER") return 2;
    if (towerName == "E.M.P.") return 1;
    return INFINITE_AVAILABLE;
}

std::shared_ptr<LevelProgressTracker> BaseLevel::MakeLevelProgressTracker() {
    return std::make_shared<LevelProgressTracker>(this);
}

const std::shared_ptr<LevelProgressTracker>& BaseLevel::GetLevelProgressTracker() {
    // Made on demand because a virtual call from this class's constructor would not reach a
    // derived level's own factory.
    if (!levelProgressTracker) levelProgressTracker = MakeLevelProgressTracker();
    return levelProgressTracker;
}

bool BaseLevel::IsFinished() {
    // An empty board is not enough: it can be empty between waves while the tracker still has
    // creeps to send.
    return board->GetCreepCount() == 0 && GetLevelProgressTracker()->IsFinished();
}

void BaseLevel::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveString(keyPrefix, "n", name);
    serializer.SaveItem(keyPrefix, "b", board);
    serializer.SaveItem(keyPrefix, "l", levelProgressTracker);
    serializer.SaveInt(keyPrefix, "c", startingCash);
    if (SavesCreepWaveSequence()) serializer.SaveItem(keyPrefix, "cw", creepWaveSequence);
}

void BaseLevel::Load(Serializer& serializer, const std::string& keyPrefix) {
    // The name held before loading wins over a stored one that differs, and it also picks the
    // background below.
    const std::string className = name;
    name = serializer.LoadString(keyPrefix, "n").value_or(name);
    if (name != className) {
        Log::Write("A saved level named " + name + " is restored as " + className);
        name = className;
    }
    // Loaded into a local first, so a failed or absent board leaves the current one in place.
    std::shared_ptr<Board> loadedBoard = serializer.LoadItem<Board>(keyPrefix, "b");
    if (serializer.HasFailed()) return;
    if (!loadedBoard) {
        serializer.Fail("the saved level " + name + " has no board");
        return;
    }
    board = std::move(loadedBoard);
    // The layout class puts up its own picture; the level's goes back on.
    board->SetBackgroundSpriteElement(Board::GetBackgroundElementNameForLevel(name));

    levelProgressTracker = serializer.LoadItem<LevelProgressTracker>(keyPrefix, "l");
    if (serializer.HasFailed()) return;
    startingCash = serializer.LoadInt(keyPrefix, "c", STARTING_CASH);
    if (SavesCreepWaveSequence()) {
        std::shared_ptr<CreepWaveSequence> loadedSequence =
            serializer.LoadItem<CreepWaveSequence>(keyPrefix, "cw");
        if (serializer.HasFailed()) return;
        if (loadedSequence) {
            creepWaveSequence = std::move(loadedSequence);
            // The saved sequence holds no board pointer, so it has to be given the restored board
            // here.
            creepWaveSequence->SetBoard(board.get());
        } else {
            // Rebuilt for the restored board on first use.
            creepWaveSequence = nullptr;
        }
    }
    // Without its tracker the level starts its attack from the beginning.
    if (levelProgressTracker)
        levelProgressTracker->SetParent(this);
    else
        GetLevelProgressTracker();
}

}  // namespace tavix
