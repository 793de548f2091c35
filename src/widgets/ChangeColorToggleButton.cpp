/*
 * Keeps two independent things on one sprite: the element tells on from off, and the tint tells
 * pressed from normal. Both elements are looked up once in the constructor, and the face starts
 * with the off element.
 */
#include "widgets/ChangeColorToggleButton.h"

namespace tavix {

ChangeColorToggleButton::ChangeColorToggleButton(const std::string& offElementName,
                                                 const std::string& onElementName,
                                                 const FColor& normalColor,
                                                 const FColor& pressedColor)
    : _normalColor(normalColor), _pressedColor(pressedColor) {
    auto& atlases = FAtlasManager::Shared();
    _offElement = atlases.GetElementWithName(offElementName);
    _onElement = atlases.GetElementWithName(onElementName);
    auto sprite = std::make_shared<FSprite>(_offElement);
    sprite->SetColor(normalColor);
    InstallBackgroundSprite(std::move(sprite));
}

void ChangeColorToggleButton::UpdateDisplayPressed() {
    GetBackgroundSprite()->SetColor(_pressedColor);
}

void ChangeColorToggleButton::UpdateDisplayNormal() {
    GetBackgroundSprite()->SetColor(_normalColor);
}

// Reads the state through IsOn, so it must run after the state has changed. The tint is left as it
// is.
void ChangeColorToggleButton::UpdateAfterToggle() {
    GetBackgroundSprite()->SetElement(IsOn() ? _onElement : _offElement);
}

}  // namespace tavix
