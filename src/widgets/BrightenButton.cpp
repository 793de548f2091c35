/*
 * Shows the pressed state by swapping the colour that an additive shader adds to the background
 * sprite. The shader is set once in the constructor, so the two display methods that Button calls
 * only need to change the colour.
 */
#include "widgets/BrightenButton.h"

namespace tavix {

BrightenButton::BrightenButton(const std::string& elementName, const FColor& normalColor,
                               const FColor& pressedColor)
    : _normalColor(normalColor), _pressedColor(pressedColor) {
    auto sprite = std::make_shared<FSprite>(elementName);
    sprite->SetShader(FShader::AdditiveColor);
    sprite->SetColor(normalColor);
    InstallBackgroundSprite(std::move(sprite));
}

BrightenButton::BrightenButton(const std::string& elementName, const FColor& pressedColor)
    : BrightenButton(elementName, DEFAULT_NORMAL_COLOR, pressedColor) {}

void BrightenButton::UpdateDisplayPressed() {
    GetBackgroundSprite()->SetColor(_pressedColor);
}

void BrightenButton::UpdateDisplayNormal() {
    GetBackgroundSprite()->SetColor(_normalColor);
}

}  // namespace tavix
