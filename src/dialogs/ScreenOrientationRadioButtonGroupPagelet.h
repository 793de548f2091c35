#pragma once
// The screen orientation choice (auto, portrait, landscape, in that order): starts from the
// stored preference, and each choice is stored and handed to the platform at once.
#include "dialogs/TavixRadioButtonGroupPagelet.h"

namespace tavix {

class ScreenOrientationRadioButtonGroupPagelet : public TavixRadioButtonGroupPagelet {
  public:
    ScreenOrientationRadioButtonGroupPagelet();

    void SetSelectedIndex(int selectedIndex) override;
};

}  // namespace tavix
