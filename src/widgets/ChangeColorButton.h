#pragma once
// A button whose face is tinted one colour normally and another while pressed.
#include <string>

#include "widgets/Button.h"

namespace tavix {

class ChangeColorButton : public Button {
  public:
    ChangeColorButton(const std::string& elementName, const FColor& normalColor,
                      const FColor& pressedColor);

    const FColor& GetNormalColor() const { return _normalColor; }
    const FColor& GetPressedColor() const { return _pressedColor; }
    void SetNormalColor(const FColor& color) { _normalColor = color; }
    void SetPressedColor(const FColor& color) { _pressedColor = color; }

    void UpdateDisplayPressed() override;
    void UpdateDisplayNormal() override;

  private:
    FColor _normalColor;
    FColor _pressedColor;
};

}  // namespace tavix
