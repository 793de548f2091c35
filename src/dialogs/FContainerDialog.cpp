/*
 * Shows the dialog on the current platform's stage, or does nothing without a platform.
 */
#include "dialogs/FContainerDialog.h"

#include "platform/Platform.h"

namespace tavix {

void FContainerDialog::Show() {
    if (!Platform::HasCurrent()) return;
    SizedFContainer::Show(Platform::Current().Stage());
}

}  // namespace tavix
