/*
 * Shows the proportion by the horizontal scale of a single sprite, leaving the base class's list
 * of steps empty. The touch rectangle is kept in the bar's own units, centred on its origin.
 */
#include "widgets/StretchProgressBarFContainer.h"

#include <algorithm>
#include <cmath>

namespace tavix {

StretchProgressBarFContainer::StretchProgressBarFContainer(
    const std::string& barElementName, float fullWidth, const std::string& backgroundElementName,
    const std::string& endCapLeftElementName, const std::string& endCapRightElementName)
    : _fullWidth(fullWidth) {
    (void)endCapLeftElementName;
    (void)endCapRightElementName;
    if (!backgroundElementName.empty()) {
        _backgroundSprite = std::make_shared<FSprite>(backgroundElementName);
        AddChild(_backgroundSprite);
    }
    _sprite = std::make_shared<FSprite>(barElementName);
    // Anchored at its left edge and placed half the full width left of the origin, the sprite
    // grows rightwards only and is centred when full.
    _sprite->SetAnchorX(0);
    _sprite->SetX(-fullWidth / 2);
    _sprite->SetScaleX(0);
    AddChild(_sprite);
    const FAtlasElement* bar = _sprite->GetElement();
    float height = bar ? bar->sourceHeight : 0;
    // The height comes from the bar's picture even when a background is given here; SetBackground
    // is what switches the rectangle to the background's size.
    _touchRect = FRect(-fullWidth / 2, -height / 2, fullWidth, height);
    SetProportion(0);
}

void StretchProgressBarFContainer::SetProportion(float proportion) {
    // NaN is handled first because clamp would pass it through.
    _currentProportion = std::isnan(proportion) ? 0.0f : std::clamp(proportion, 0.0f, 1.0f);
    const FAtlasElement* bar = _sprite->GetElement();
    float barWidth = bar ? bar->sourceWidth : 0;
    // A picture 50 wide in a bar of 200 at 0.25 gets scale 0.25 * 200 / 50 = 1, which is 50 units.
    _sprite->SetScaleX(barWidth > 0 ? _currentProportion * _fullWidth / barWidth : 0);
}

void StretchProgressBarFContainer::SetColor(const FColor& color) {
    _sprite->SetColor(color);
    if (_backgroundSprite) _backgroundSprite->SetColor(color);
}

void StretchProgressBarFContainer::SetShader(FShader shader) {
    _sprite->SetShader(shader);
    if (_backgroundSprite) _backgroundSprite->SetShader(shader);
}

void StretchProgressBarFContainer::SetBackground(const std::string& backgroundElementName) {
    // Without this the old background would stay in the container beside the new one.
    if (_backgroundSprite) RemoveChild(_backgroundSprite.get());
    _backgroundSprite = std::make_shared<FSprite>(backgroundElementName);
    AddChildAtIndex(_backgroundSprite, 0);
    const FAtlasElement* e = _backgroundSprite->GetElement();
    // An element that is not found gives a rectangle of no size.
    float w = e ? e->sourceWidth : 0;
    float h = e ? e->sourceHeight : 0;
    _touchRect = FRect(-w / 2, -h / 2, w, h);
}

bool StretchProgressBarFContainer::Contains(const FTouch& touch) const {
    return _touchRect.Contains(GlobalToLocal(touch.position));
}

}  // namespace tavix
