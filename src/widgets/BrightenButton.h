#pragma once
// A button whose face lights up while pressed: its colour is added to the picture.
#include <string>

#include "widgets/Button.h"

namespace tavix {

class BrightenButton : public Button {
  public:
    // Adding black leaves the picture as drawn.
    static constexpr FColor DEFAULT_NORMAL_COLOR{0, 0, 0, 1};

    BrightenButton(const std::string& elementName, const FColor& normalColor,
                   const FColor& pressedColor);
    BrightenButton(const std::string& elementName, const FColor& pressedColor);

    void UpdateDisplayPressed() override;
    void UpdateDisplayNormal() override;

  private:
    FColor _normalColor;
    FColor _pressedColor;
};

}  // namespace tavix
