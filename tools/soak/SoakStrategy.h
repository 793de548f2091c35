#pragma once
// Chooses what a LAST STAND player buys or upgrades next: a serpentine maze of towers built in
// a fixed order, the recharger raised first, and then whatever adds the most damage for its
// price, saving up for it when it cannot be paid yet.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tavix {
class Level;
class Tower;
}  // namespace tavix

namespace tavix::soak {

// Indices into the tower buttons (and the catalogue's names).
enum SoakTowerKind { ANTIVIRUS = 0, HEURISTICS, FIREWALL, ADAPTIVE, MD5_HASH, RECHARGER, EMP };

// One tower of the plan: a kind on the footprint whose top-left tile is (x, y).
struct PlannedTower {
    int kind;
    int x;
    int y;
};

struct SoakDecision {
    enum class Action { WAIT, BUY, UPGRADE };
    Action action = Action::WAIT;
    // For BUY: the entry of the plan.
    size_t planIndex = 0;
    // For UPGRADE: the tower.
    std::shared_ptr<Tower> tower;
    // What the chosen step costs, also when it is waited for.
    int cost = 0;
};

struct SoakStrategyOptions {
    // Towers standing before upgrades compete with new ones: this many, and one more for every
    // `wavesPerTower` waves sent.
    int minTowers = 20;
    float wavesPerTower = 1;
    // Towers standing before anything else, the recharger's upgrades included.
    int rechargerAfterTowers = 1;
};

class SoakStrategy {
  public:
    explicit SoakStrategy(SoakStrategyOptions options = {}) : _options(options) {}

    // The plan, in buying order.
    static const std::vector<PlannedTower>& Plan();

    // The next step for a game on `level` with `power` to spend. `skip` tells which plan
    // entries may not be tried now (recently refused); it may be empty.
    SoakDecision Decide(Level& level, int power, const std::function<bool(size_t)>& skip) const;

    // The tower of the plan standing on the footprint at (x, y), if any.
    static std::shared_ptr<Tower> TowerAt(const Level& level, int x, int y);

  private:
    SoakStrategyOptions _options;
};

}  // namespace tavix::soak
