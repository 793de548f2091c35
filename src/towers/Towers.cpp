/*
 * Keeps the tower catalogue as parallel lists joined by one index: names, templates, icons and
 * placing pictures. The buyable kinds come first, so the picture tables stop at BUYABLE_COUNT and
 * the last kind, BlackIceTower, has no entry in them. Reordering or adding a kind means changing
 * every list alike.
 */
#include "towers/Towers.h"

#include <array>

#include "towers/AdaptiveTower.h"
#include "towers/AntivirusTower.h"
#include "towers/BlackIceTower.h"
#include "towers/EMPTower.h"
#include "towers/FirewallTower.h"
#include "towers/HeuristicsTower.h"
#include "towers/MD5HashTower.h"
#include "towers/RechargerTower.h"

namespace tavix {

namespace {
// Follows the order of NAMES, not the gun numbers: index 2 is FirewallTower, whose picture is
// turret_gun4_level0.
constexpr std::array<const char*, Towers::BUYABLE_COUNT> ICON_ELEMENTS = {
    "turret_gun1_level0", "turret_gun2_icon", "turret_gun4_level0", "turret_gun6_level0",
    "turret_gun3_level0", "turret_gun5_icon", "turret_gun8_level0"};
constexpr std::array<const char*, Towers::BUYABLE_COUNT> PLACING_ELEMENTS = {
    "gun1_placing", "gun2_placing", "gun4_placing", "gun6_placing",
    "gun3_placing", "gun5_placing", "gun8_placing"};
}  // namespace

const std::vector<std::string>& Towers::NAMES() {
    static const std::vector<std::string> names = {
        AntivirusTower::NAME, HeuristicsTower::NAME, FirewallTower::NAME, AdaptiveTower::NAME,
        MD5HashTower::NAME,   RechargerTower::NAME,  EMPTower::NAME,      BlackIceTower::NAME};
    return names;
}

const std::vector<std::string>& Towers::NAMES_BUYABLE() {
    static const std::vector<std::string> names(NAMES().begin(), NAMES().begin() + BUYABLE_COUNT);
    return names;
}

// The order must match NAMES, since an index found by name is also used here. The list is a local
// static, so the towers are constructed at the first call and then shared by later callers.
const std::vector<std::shared_ptr<Tower>>& Towers::TEMPLATES() {
    static const std::vector<std::shared_ptr<Tower>> templates = {
        std::make_shared<AntivirusTower>(), std::make_shared<HeuristicsTower>(),
        std::make_shared<FirewallTower>(),  std::make_shared<AdaptiveTower>(),
        std::make_shared<MD5HashTower>(),   std::make_shared<RechargerTower>(),
        std::make_shared<EMPTower>(),       std::make_shared<BlackIceTower>()};
    return templates;
}

int Towers::IndexOf(const std::string& towerName) {
    const auto& names = NAMES();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == towerName) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> Towers::GetIconElementName(int index) {
    if (index < 0 || index >= BUYABLE_COUNT) return std::nullopt;
    return ICON_ELEMENTS[static_cast<size_t>(index)];
}

// A tower whose name is not in the catalogue gives index -1, and BlackIceTower gives 7; the range
// check in the index overload turns both into an empty result.
std::optional<std::string> Towers::GetIconElementName(const Tower& tower) {
    return GetIconElementName(IndexOf(tower.GetName()));
}

std::optional<std::string> Towers::GetPlacingElementName(int index) {
    if (index < 0 || index >= BUYABLE_COUNT) return std::nullopt;
    return PLACING_ELEMENTS[static_cast<size_t>(index)];
}

}  // namespace tavix
