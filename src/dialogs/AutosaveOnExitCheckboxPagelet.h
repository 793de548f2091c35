#pragma once
// The options dialog's "autosave on exit": ticked when the game in progress is kept as the
// saved game whenever the program is closed or sent to the background.
#include "dialogs/TavixCheckboxPagelet.h"

namespace tavix {

class AutosaveOnExitCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    AutosaveOnExitCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

}  // namespace tavix
