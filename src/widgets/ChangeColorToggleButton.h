#pragma once
// A toggle button showing its off or on element, tinted one colour normally and another
// while pressed.
#include <string>

#include "widgets/ToggleButton.h"

namespace tavix {

class ChangeColorToggleButton : public ToggleButton {
  public:
    ChangeColorToggleButton(const std::string& offElementName, const std::string& onElementName,
                            const FColor& normalColor, const FColor& pressedColor);

    void UpdateDisplayPressed() override;
    void UpdateDisplayNormal() override;
    void UpdateAfterToggle() override;

  private:
    const FAtlasElement* _offElement = nullptr;
    const FAtlasElement* _onElement = nullptr;
    FColor _normalColor;
    FColor _pressedColor;
};

}  // namespace tavix
