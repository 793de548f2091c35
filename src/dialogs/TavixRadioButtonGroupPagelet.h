#pragma once
// The radio group in the game's look: each choice a wide menu-row button with its dot at the
// left end.
#include <string>

#include "browser/RadioButtonGroupPagelet.h"

namespace tavix {

class TavixRadioButtonGroupPagelet : public RadioButtonGroupPagelet {
  public:
    TavixRadioButtonGroupPagelet();
    explicit TavixRadioButtonGroupPagelet(const Style& style);

    using RadioButtonGroupPagelet::AddRadioButton;
    void AddRadioButton(const std::string& labelText, bool fromConfig) override;
};

}  // namespace tavix
