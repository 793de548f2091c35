#pragma once
// What one board step reports: the creeps found dead, the creeps that reached the CPU, the towers
// taken off after their sale, and the POWER and score that towers earned since the last step.
#include <cstdint>
#include <memory>
#include <vector>

namespace tavix {

class Creep;
class Tower;

class BoardStepResult {
  public:
    // Empties the three lists and zeroes both bonuses.
    void Clear();

    // Creeps found dead at the start of the step (killed during the step before).
    std::vector<std::shared_ptr<Creep>> creepsKilledList;
    // Creeps that arrived at the CPU in this step; never also counted as killed.
    std::vector<std::shared_ptr<Creep>> creepsReachedDestinationList;
    // Towers removed because their sale finished.
    std::vector<std::shared_ptr<Tower>> towersSoldList;
    int32_t playerPowerBonus = 0;
    int32_t playerScoreBonus = 0;
};

}  // namespace tavix
