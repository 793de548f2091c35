#pragma once
// The small panel a resting mouse pointer brings up on the play screen: what a tower button
// buys (name, cost, damage, range, rate), what a placed tower is (level, figures, sell value),
// what a creep is (kind, health, armour). It stands beside the thing pointed at, above it where
// there is room and below it where not, and never over it.
#include <memory>
#include <string>

#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class Creep;
class Tower;

class HoverTooltip {
  public:
    // The gap between the tooltip and what it tells of, in design units.
    static constexpr float GAP = 6;

    // Adds the (hidden) tooltip to the layer, whose units are the design area's.
    void Build(FContainer& layer);
    // Shows the text beside target, a rectangle in the layer's units.
    void Show(const std::string& text, const FRect& target);
    void Hide();
    bool IsShown() const { return _container && _container->IsVisible(); }
    // Where the panel stands, in the layer's units.
    FRect GetFrame() const { return _frame; }
    const std::shared_ptr<FLabel>& GetLabel() const { return _label; }

    static std::string ForTowerButton(const Tower& tower);
    static std::string ForPlacedTower(const Tower& tower);
    static std::string ForCreep(const Creep& creep);

  private:
    std::shared_ptr<FContainer> _container;
    std::shared_ptr<FSprite> _panel;
    std::shared_ptr<FLabel> _label;
    FRect _frame;
};

}  // namespace tavix
