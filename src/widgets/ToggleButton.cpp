/*
 * Stores the new state before calling UpdateAfterToggle, so that a subclass's redraw can read it
 * through IsOn.
 */
#include "widgets/ToggleButton.h"

namespace tavix {

ToggleButton::ToggleButton() {
    SignalRelease.Connect([this](Button&) { Toggle(); });
}

void ToggleButton::SetOn(bool on) {
    _isOn = on;
    UpdateAfterToggle();
}

void ToggleButton::Toggle() {
    _isOn = !_isOn;
    UpdateAfterToggle();
}

}  // namespace tavix
