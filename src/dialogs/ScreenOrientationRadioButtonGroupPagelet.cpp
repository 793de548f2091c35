/*
 * Keeps the orientation choice in step with the preference and the platform. The group's index is
 * itself the stored number, so the order of the radio buttons must match the Preferences
 * constants.
 */
#include "dialogs/ScreenOrientationRadioButtonGroupPagelet.h"

#include "persistence/Preferences.h"
#include "platform/Platform.h"

namespace tavix {

namespace {

FScreenOrientation AllowedOrientation(int choice) {
    switch (choice) {
        case Preferences::SCREEN_ORIENTATION_PORTRAIT:
            return FScreenOrientation::Portrait;
        case Preferences::SCREEN_ORIENTATION_LANDSCAPE:
            return FScreenOrientation::Landscape;
        // Takes in the auto choice as well as any number without a case of its own.
        default:
            return FScreenOrientation::Auto;
    }
}

}  // namespace

ScreenOrientationRadioButtonGroupPagelet::ScreenOrientationRadioButtonGroupPagelet() {
    const int stored = Preferences::GetScreenOrientation();
    // A number this game does not know means auto, as at start-up.
    _selectedIndex = stored >= Preferences::SCREEN_ORIENTATION_AUTO &&
                             stored <= Preferences::SCREEN_ORIENTATION_LANDSCAPE
                         ? stored
                         : Preferences::SCREEN_ORIENTATION_AUTO;
}

void ScreenOrientationRadioButtonGroupPagelet::SetSelectedIndex(int selectedIndex) {
    TavixRadioButtonGroupPagelet::SetSelectedIndex(selectedIndex);
    if (selectedIndex < Preferences::SCREEN_ORIENTATION_AUTO ||
        selectedIndex > Preferences::SCREEN_ORIENTATION_LANDSCAPE) {
        return;  // a "selected" attribute out of range chooses nothing to store
    }
    Preferences::SetScreenOrientation(selectedIndex);
    // With no current platform the choice is still stored.
    if (Platform::HasCurrent()) {
        Platform::Current().SetAllowedOrientation(AllowedOrientation(selectedIndex));
    }
}

}  // namespace tavix
