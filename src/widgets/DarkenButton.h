#pragma once
// A button whose face is tinted darker while pressed.
#include <string>

#include "widgets/Button.h"

namespace tavix {

class DarkenButton : public Button {
  public:
    // A white tint leaves the picture as drawn.
    static constexpr FColor DEFAULT_NORMAL_COLOR{1, 1, 1, 1};

    DarkenButton(const std::string& elementName, const FColor& normalColor,
                 const FColor& pressedColor);
    DarkenButton(const std::string& elementName, const FColor& pressedColor);

    void UpdateDisplayPressed() override;
    void UpdateDisplayNormal() override;

  private:
    FColor _normalColor;
    FColor _pressedColor;
};

}  // namespace tavix
