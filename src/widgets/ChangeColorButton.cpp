/*
 * Shows the pressed state by tinting the background sprite. The colour setters only store their
 * value, so a new colour appears when a display method next runs, not at once.
 */
#include "widgets/ChangeColorButton.h"

namespace tavix {

ChangeColorButton::ChangeColorButton(const std::string& elementName, const FColor& normalColor,
                                     const FColor& pressedColor)
    : _normalColor(normalColor), _pressedColor(pressedColor) {
    auto sprite = std::make_shared<FSprite>(elementName);
    sprite->SetColor(normalColor);
    InstallBackgroundSprite(std::move(sprite));
}

void ChangeColorButton::UpdateDisplayPressed() {
    GetBackgroundSprite()->SetColor(_pressedColor);
}

void ChangeColorButton::UpdateDisplayNormal() {
    GetBackgroundSprite()->SetColor(_normalColor);
}

}  // namespace tavix
