#include "SoakStrategy.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Point.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix::soak {

namespace {

const std::string& NameOf(int kind) {
    return Towers::NAMES()[static_cast<size_t>(kind)];
}

bool IsAvailable(const Level& level, int kind) {
    const int limit = level.GetAvailableTowerCount(NameOf(kind));
    return limit < 0 || level.GetBoard()->GetTowerCount(NameOf(kind)) < limit;
}

// Damage per second a tower of the kind does at the level, weighed by what it is worth in a
// long LAST STAND game: from the middle waves on, worms carry armour near their wave number
// (four times that curled up), which only the adaptive beam pierces; the MD5 hash strikes every
// creep around it and the heuristics beam splashes.
float Worth(const Tower& kind, int level, int wave) {
    const std::string& name = kind.GetName();
    const float damage = kind.GetDamage(level);
    float dps = damage * kind.GetRateOfFire(level);
    if (name == NameOf(MD5_HASH)) dps *= 2.5f;
    if (name == NameOf(HEURISTICS)) dps *= 1.5f;
    if (name == NameOf(FIREWALL)) dps *= 4;  // its slowing keeps creeps under the other guns
    if (name != NameOf(ADAPTIVE) && damage <= static_cast<float>(wave)) dps *= 0.6f;
    return dps;
}

}  // namespace

const std::vector<PlannedTower>& SoakStrategy::Plan() {
    static const std::vector<PlannedTower> plan = [] {
        // Tiles run from (0, 0) at the top left to (19, 19); the creeps come in at the top
        // middle and the left middle and make for the home in the bottom right corner. Five
        // walls two tiles thick, with one-tile corridors between them, each open at the end
        // opposite the one before, make the creeps of the top entrance walk the width of the
        // board six times and those of the left one three times, between walls of guns. A
        // wall is built from its closed end, so the route only grows longer while it goes up;
        // the wall next to the home, which every creep passes, comes first.
        std::vector<PlannedTower> towers;
        auto wall = [&](int y, int from, int to, int kind) {
            const int step = from <= to ? 2 : -2;
            for (int x = from; x != to + step; x += step)
                towers.push_back({kind, x, y});
        };
        towers.push_back({RECHARGER, 16, 0});  // in the dead corner right of the top entrance
        wall(15, 18, 2, ANTIVIRUS);            // open at the left: the bottom lane to the home
        wall(12, 1, 17, ANTIVIRUS);            // open at the right ((0, 12) is a wall tile)
        wall(9, 18, 2, ANTIVIRUS);             // open at the left, where the left entrance comes in
        wall(6, 0, 16, ANTIVIRUS);             // open at the right
        wall(3, 18, 2, ANTIVIRUS);             // open at the left
        // Beside the lanes at the top and the bottom, off the maze.
        for (int x = 2; x <= 14; x += 2)
            towers.push_back({ANTIVIRUS, x, 18});
        for (int x = 2; x <= 6; x += 2)
            towers.push_back({ANTIVIRUS, x, 0});
        // The cheapest gun does the most damage for its price early on, but worms, which curl
        // up under armour four times their wave number, shrug it off: every fourth tower is
        // an adaptive beam, which pierces armour. (Tried headless: one in two, three or four
        // adaptive beams all hold out past wave 50, one in four the longest; the dear kinds,
        // the flames and the area guns did worse for their price.)
        for (size_t i = 1; i < towers.size(); ++i)
            if (i % 4 == 3) towers[i].kind = ADAPTIVE;
        return towers;
    }();
    return plan;
}

std::shared_ptr<Tower> SoakStrategy::TowerAt(const Level& level, int x, int y) {
    for (const auto& tower : level.GetBoard()->GetTowerList()) {
        const auto& p = tower->GetPosition();
        if (p && p->x == x && p->y == y) return tower;
    }
    return nullptr;
}

SoakDecision SoakStrategy::Decide(Level& level, int power,
                                  const std::function<bool(size_t)>& skip) const {
    const auto& templates = Towers::TEMPLATES();
    const auto& plan = Plan();
    const int wave = level.GetLevelProgressTracker()->GetNextCreepWaveIndex();
    const auto& standing = level.GetBoard()->GetTowerList();
    const int towerCount = static_cast<int>(standing.size());

    SoakDecision buy;
    bool haveBuy = false;
    for (size_t i = 0; i < plan.size() && !haveBuy; ++i) {
        if (TowerAt(level, plan[i].x, plan[i].y)) continue;
        if (skip && skip(i)) continue;
        if (!IsAvailable(level, plan[i].kind)) continue;
        buy.action = SoakDecision::Action::BUY;
        buy.planIndex = i;
        buy.cost = templates[static_cast<size_t>(plan[i].kind)]->GetPurchaseCost();
        haveBuy = true;
    }
    auto afford = [&](SoakDecision decision) {
        if (decision.cost > power) {
            decision.action = SoakDecision::Action::WAIT;
            decision.tower = nullptr;
        }
        return decision;
    };

    // Enough towers for the waves first.
    const int wanted =
        _options.minTowers + static_cast<int>(static_cast<float>(wave) / _options.wavesPerTower);
    if (haveBuy && (towerCount < _options.rechargerAfterTowers || towerCount < wanted))
        return afford(buy);

    // The recharger pays for its upgrades within a minute or two; it comes first.
    for (const auto& tower : standing) {
        if (tower->GetName() != NameOf(RECHARGER)) continue;
        const int cost = tower->GetUpgradeCost();
        const int state = tower->GetState();
        if (cost <= 0 || state == Tower::STATE_UPGRADING || state == Tower::STATE_SELLING ||
            state == Tower::STATE_SOLD)
            break;
        SoakDecision upgrade;
        upgrade.action = SoakDecision::Action::UPGRADE;
        upgrade.tower = tower;
        upgrade.cost = cost;
        return afford(upgrade);
    }

    // Past that, the most damage for the price, new tower or upgrade.
    SoakDecision best = haveBuy ? buy : SoakDecision{};
    float bestWorth = -1;
    if (haveBuy) {
        const Tower& kind = *templates[static_cast<size_t>(plan[buy.planIndex].kind)];
        bestWorth = Worth(kind, 0, wave) / static_cast<float>(std::max(1, buy.cost));
    }
    for (const auto& tower : standing) {
        const int cost = tower->GetUpgradeCost();
        const int state = tower->GetState();
        if (cost <= 0 || state == Tower::STATE_UPGRADING || state == Tower::STATE_SELLING ||
            state == Tower::STATE_SOLD || !tower->GetPosition() || tower->IsDetonatingType())
            continue;
        const int l = tower->GetLevel();
        const float worth =
            (Worth(*tower, l + 1, wave) - Worth(*tower, l, wave)) / static_cast<float>(cost);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = {};
            best.action = SoakDecision::Action::UPGRADE;
            best.tower = tower;
            best.cost = cost;
        }
    }
    return afford(best);
}

}  // namespace tavix::soak
