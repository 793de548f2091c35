#pragma once
// The catalogue of the eight tower kinds: their order and names, which of them can be bought,
// one template of each to duplicate, and the pictures of the tower buttons and placing ghosts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavix {

class Tower;

class Towers {
  public:
    static constexpr int COUNT = 8;
    static constexpr int BUYABLE_COUNT = 7;

    // The eight names in catalogue order.
    static const std::vector<std::string>& NAMES();
    // The first seven names, one tower button each.
    static const std::vector<std::string>& NAMES_BUYABLE();
    // One tower of each kind in catalogue order, never placed or updated; built on first use,
    // so the atlases must be loaded before.
    static const std::vector<std::shared_ptr<Tower>>& TEMPLATES();

    // Index of the name (exact comparison), or -1.
    static int IndexOf(const std::string& towerName);
    static std::optional<std::string> GetIconElementName(int index);
    static std::optional<std::string> GetIconElementName(const Tower& tower);
    static std::optional<std::string> GetPlacingElementName(int index);
};

}  // namespace tavix
