/*
 * Shows the pressed state by tinting the background sprite with a second colour. No shader is
 * chosen here, unlike in BrightenButton, so the neutral normal colour is white instead of black.
 */
#include "widgets/DarkenButton.h"

namespace tavix {

DarkenButton::DarkenButton(const std::string& elementName, const FColor& normalColor,
                           const FColor& pressedColor)
    : _normalColor(normalColor), _pressedColor(pressedColor) {
    auto sprite = std::make_shared<FSprite>(elementName);
    sprite->SetColor(normalColor);
    InstallBackgroundSprite(std::move(sprite));
}

DarkenButton::DarkenButton(const std::string& elementName, const FColor& pressedColor)
    : DarkenButton(elementName, DEFAULT_NORMAL_COLOR, pressedColor) {}

void DarkenButton::UpdateDisplayPressed() {
    GetBackgroundSprite()->SetColor(_pressedColor);
}

void DarkenButton::UpdateDisplayNormal() {
    GetBackgroundSprite()->SetColor(_normalColor);
}

}  // namespace tavix
