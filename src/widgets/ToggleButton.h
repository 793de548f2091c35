#pragma once
// A button with an on/off state that each release inside flips before the owner hears of it.
#include "widgets/Button.h"

namespace tavix {

class ToggleButton : public Button {
  public:
    bool IsOn() const { return _isOn; }
    // Stores the state and redraws it, also when it did not change.
    void SetOn(bool on);
    void Toggle();

    virtual void UpdateAfterToggle() = 0;

  protected:
    // Connects the flip first, so handlers the owner adds later read the new state.
    ToggleButton();

  private:
    bool _isOn = false;
};

}  // namespace tavix
