/*
 * Keeps the checkbox and the stored autosave preference the same: read once when built, written on
 * each SetTicked call.
 */
#include "dialogs/AutosaveOnExitCheckboxPagelet.h"

#include "persistence/Preferences.h"

namespace tavix {

AutosaveOnExitCheckboxPagelet::AutosaveOnExitCheckboxPagelet() {
    _isTicked = Preferences::IsAutosaveOnExit();
}

void AutosaveOnExitCheckboxPagelet::SetTicked(bool isTicked) {
    TavixCheckboxPagelet::SetTicked(isTicked);
    Preferences::SetAutosaveOnExit(isTicked);
}

}  // namespace tavix
