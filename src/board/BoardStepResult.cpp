/*
 * Empties the report for reuse, dropping the lists' shared hold on creeps and towers.
 */
#include "board/BoardStepResult.h"

#include "creeps/Creep.h"
#include "towers/Tower.h"

namespace tavix {

void BoardStepResult::Clear() {
    creepsKilledList.clear();
    creepsReachedDestinationList.clear();
    towersSoldList.clear();
    playerPowerBonus = 0;
    playerScoreBonus = 0;
}

}  // namespace tavix
