/*
 * Sets up the concrete levels. Each constructor only picks the name and the board; the attack is
 * made on the first call of GetCreepWaveSequence and kept from then on. The sequence is handed a
 * raw pointer to the board, so the board must be in place before that call. Tower limits are
 * looked up by exact name, and names not listed go to the base class or count as unlimited,
 * depending on the level.
 */
#include "levels/LevelKinds.h"

#include "board/BlackIceBoard.h"
#include "board/ForkedPathBoard.h"
#include "board/FourEntranceBoard.h"
#include "board/OneEntranceBoard.h"
#include "board/TopCornersBoard.h"
#include "board/TwoEntranceBoard.h"
#include "levels/CreepWaveSequences.h"
#include "levels/Levels.h"
#include "platform/util/Log.h"
#include "towers/BlackIceTower.h"

namespace tavix {

namespace {
// Fills the caller's field on the first call only; once it is set, the multipliers passed are
// ignored and the same waves come back. The reference returned is to the level's own member, so it
// must not be kept longer than the level.
template <class Sequence>
const std::shared_ptr<CreepWaveSequence>& MadeOnce(std::shared_ptr<CreepWaveSequence>& field,
                                                   const std::shared_ptr<Board>& board,
                                                   float maxLifeMultiplier,
                                                   float powerBountyMultiplier) {
    if (!field)
        field = std::make_shared<Sequence>(board.get(), maxLifeMultiplier, powerBountyMultiplier);
    return field;
}
}  // namespace

EasyLevel::EasyLevel() {
    name = Levels::EASY_LEVEL_NAME;
    board = std::make_shared<OneEntranceBoard>();
}

const std::shared_ptr<CreepWaveSequence>& EasyLevel::GetCreepWaveSequence() {
    // Uses a field of its own instead of the creepWaveSequence the other levels fill. As this
    // attack is not saved, it is made again here with the same multipliers after a restore.
    return MadeOnce<DefaultCreepWaveSequence>(easyCreepWaveSequence, board, 0.5f, 2);
}

int32_t EasyLevel::GetAvailableTowerCount(const std::string& towerName) const {
    if (towerName == "RECHARGER") return 3;
    return BaseLevel::GetAvailableTowerCount(towerName);
}

NormalLevel::NormalLevel() {
    name = Levels::NORMAL_LEVEL_NAME;
    // Four levels share this board class, so the board is told which one it serves; the name must
    // be set before this line.
    board = std::make_shared<TwoEntranceBoard>(name);
}

const std::shared_ptr<CreepWaveSequence>& NormalLevel::GetCreepWaveSequence() {
    return MadeOnce<DefaultCreepWaveSequence>(creepWaveSequence, board, 1, 1);
}

HardLevel::HardLevel() {
    name = Levels::HARD_LEVEL_NAME;
    board = std::make_shared<TwoEntranceBoard>(name);
}

const std::shared_ptr<CreepWaveSequence>& HardLevel::GetCreepWaveSequence() {
    return MadeOnce<DefaultCreepWaveSequence>(creepWaveSequence, board, 1.5f, 1);
}

int32_t HardLevel::GetAvailableTowerCount(const std::string& towerName) const {
    if (towerName == "RECHARGER") return 1;
    return BaseLevel::GetAvailableTowerCount(towerName);
}

TrojanSwarmLevel::TrojanSwarmLevel() {
    name = Levels::TROJAN_SWARM_LEVEL_NAME;
    board = std::make_shared<TwoEntranceBoard>(name);
}

const std::shared_ptr<CreepWaveSequence>& TrojanSwarmLevel::GetCreepWaveSequence() {
    return MadeOnce<TrojanSwarmCreepWaveSequence>(creepWaveSequence, board, 1, 1);
}

TrappedLevel::TrappedLevel() {
    name = Levels::TRAPPED_LEVEL_NAME;
    board = std::make_shared<FourEntranceBoard>();
}

const std::shared_ptr<CreepWaveSequence>& TrappedLevel::GetCreepWaveSequence() {
    // Life comes first, then bounty: 65% of the life for 80% of the POWER.
    return MadeOnce<TrappedCreepWaveSequence>(creepWaveSequence, board, 0.65f, 0.8f);
}

ForkedPathLevel::ForkedPathLevel() {
    name = Levels::FORKED_PATH_LEVEL_NAME;
    board = std::make_shared<ForkedPathBoard>();
}

const std::shared_ptr<CreepWaveSequence>& ForkedPathLevel::GetCreepWaveSequence() {
    return MadeOnce<DefaultCreepWaveSequence>(creepWaveSequence, board, 1, 1);
}

BlackIceLevel::BlackIceLevel() {
    name = Levels::BLACK_ICE_LEVEL_NAME;
    board = std::make_shared<BlackIceBoard>();
}

void BlackIceLevel::Start() {
    auto tower = std::make_shared<BlackIceTower>();
    tower->SetParent(board.get());
    tower->SetPosition(BLACK_ICE_TOWER_X, BLACK_ICE_TOWER_Y);
    // A refused tower is only logged, and the level starts without it.
    if (!board->AddTower(tower)) Log::Write("The \"BLACK ICE\" tower could not be placed");
}

const std::shared_ptr<CreepWaveSequence>& BlackIceLevel::GetCreepWaveSequence() {
    return MadeOnce<DefaultCreepWaveSequence>(creepWaveSequence, board, 2, 1);
}

LastStandLevel::LastStandLevel() {
    name = Levels::LAST_STAND_LEVEL_NAME;
    board = std::make_shared<TwoEntranceBoard>(name);
}

const std::shared_ptr<CreepWaveSequence>& LastStandLevel::GetCreepWaveSequence() {
    // MadeOnce does not fit here, as this sequence's constructor takes the board alone and no
    // multipliers.
    if (!creepWaveSequence)
        creepWaveSequence = std::make_shared<LastStandCreepWaveSequence>(board.get());
    return creepWaveSequence;
}

int32_t LastStandLevel::GetAvailableTowerCount(const std::string& towerName) const {
    if (towerName == "RECHARGER") return 1;
    if (towerName == "E.M.P.") return 1;
    if (towerName == "FIREWALL") return 4;
    // Does not ask the base class, so a limit set there has no effect on this level.
    return INFINITE_AVAILABLE;
}

DripFeedLevel::DripFeedLevel() {
    name = Levels::DRIP_FEED_LEVEL_NAME;
    board = std::make_shared<TopCornersBoard>();
}

const std::shared_ptr<CreepWaveSequence>& DripFeedLevel::GetCreepWaveSequence() {
    return MadeOnce<DripFeedWaveSequence>(creepWaveSequence, board, 0.6f, 0.5f);
}

// Like LAST STAND, this list stands alone: "MD5 HASH" gives 1, and a name not listed gives
// INFINITE_AVAILABLE without asking the base class.
int32_t DripFeedLevel::GetAvailableTowerCount(const std::string& towerName) const {
    if (towerName == "RECHARGER") return 2;
    if (towerName == "E.M.P.") return 1;
    if (towerName == "FIREWALL") return 4;
    if (towerName == "MD5 HASH") return 1;
    return INFINITE_AVAILABLE;
}

}  // namespace tavix
