/*
 * Puts a text panel next to a given rectangle on a layer. Build has to run first; until then Show
 * and Hide do nothing. The static functions turn a tower or a creep into text that Show can take,
 * and Show then sizes the panel to that text, picks its place and records it in _frame, which Hide
 * leaves as it was.
 */
#include "screens/HoverTooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/UIConstants.h"
#include "creeps/Creep.h"
#include "towers/Tower.h"

namespace tavix {

namespace {

using UI = UIConstants;

constexpr float TEXT_SCALE = 0.3f;  // of the style's label scale
constexpr float PADDING = 7;

// Whole numbers as they are, others to one decimal.
std::string Figure(float value) {
    char text[32];
    // Values within 0.05 of a whole number lose their decimal, so 2.97 gives 3 rather than 3.0,
    // while 2.5 stays 2.5.
    if (std::abs(value - std::round(value)) < 0.05f) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    }
    return text;
}

// Damage goes before the range and rate after it, each only when above zero, so a tower with
// neither shows its range alone.
std::string Figures(const Tower& tower) {
    std::string line = "RANGE " + Figure(tower.GetRange());
    if (tower.GetDamage() > 0) line = "DAMAGE " + Figure(tower.GetDamage()) + "  " + line;
    if (tower.GetRateOfFire() > 0) line += "  RATE " + Figure(tower.GetRateOfFire()) + "/S";
    return line;
}

}  // namespace

void HoverTooltip::Build(FContainer& layer) {
    const Style& style = UI::STYLE();
    _container = std::make_shared<FContainer>();
    _panel = std::make_shared<FSprite>("tooltip");
    // The panel is placed by its lower left corner and the label by its upper left, which is what
    // the positions in Show count on.
    _panel->SetAnchor(0, 0);
    _container->AddChild(_panel);
    _label = std::make_shared<FLabel>(style.fontNameNormal, "");
    _label->SetColor(style.color);
    _label->SetScale(style.defaultLabelScale * TEXT_SCALE);
    _label->SetAnchor(0, 1);
    _container->AddChild(_label);
    _container->SetVisible(false);
    layer.AddChild(_container);
}

void HoverTooltip::Show(const std::string& text, const FRect& target) {
    if (!_container) return;
    if (_label->GetText() != text) _label->SetText(text);
    // The text rectangle is unscaled, so the label's scale is applied before the padding of both
    // sides is added.
    const FRect textRect = _label->GetTextRect();
    const float width = textRect.width * _label->GetScaleX() + 2 * PADDING;
    const float height = textRect.height * _label->GetScaleY() + 2 * PADDING;
    // Above the thing where it fits below the screen's top edge, else below it; across, on the
    // screen.
    const FRect& screen = UI::layout.visible;
    // With the screen's top at 320, a target from 270 to 300 and a panel 40 high, the panel above
    // would end at 346, so its bottom goes to 224 instead.
    float bottom = target.Top() + GAP;
    if (bottom + height > screen.Top()) bottom = target.Bottom() - GAP - height;
    float left = target.x + target.width / 2 - width / 2;
    left = std::clamp(left, screen.Left() + 2, screen.Right() - 2 - width);
    _frame = {left, bottom, width, height};
    _container->SetPosition(left, bottom);
    const FAtlasElement* e = _panel->GetElement();
    if (e && e->sourceWidth > 0 && e->sourceHeight > 0) {
        // Each axis has its own scale, so the image fills the frame whatever the shape of the
        // text.
        _panel->SetScaleX(width / e->sourceWidth);
        _panel->SetScaleY(height / e->sourceHeight);
    }
    _label->SetPosition(PADDING, height - PADDING);
    _container->SetVisible(true);
}

void HoverTooltip::Hide() {
    if (_container) _container->SetVisible(false);
}

std::string HoverTooltip::ForTowerButton(const Tower& tower) {
    return tower.GetName() + "\nCOST " + std::to_string(tower.GetPurchaseCost()) + "\n" +
           Figures(tower);
}

std::string HoverTooltip::ForPlacedTower(const Tower& tower) {
    // Levels count from 0 in the tower and from 1 on the screen.
    std::string text =
        tower.GetName() + "  LEVEL " + std::to_string(tower.GetLevel() + 1) + "\n" + Figures(tower);
    if (tower.IsPlayerSellable()) text += "\nSELLS FOR " + std::to_string(tower.GetSellValue());
    return text;
}

std::string HoverTooltip::ForCreep(const Creep& creep) {
    return creep.GetName() + "\nHEALTH " + Figure(creep.GetCurrentLife()) + "/" +
           Figure(creep.GetMaxLife()) + "  ARMOUR " + Figure(creep.GetArmour());
}

}  // namespace tavix
