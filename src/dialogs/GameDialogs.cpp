/*
 * Holds the two constructors that need more than a title and a document: the instructions bring
 * their own style, the credits a version label.
 */
#include "dialogs/GameDialogs.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"

namespace tavix {

InstructionsDialog::InstructionsDialog()
    : TavixDialog("INSTRUCTIONS", "dialogs/instructions",
                  UIConstants::INSTRUCTIONS_DIALOG_STYLE()) {}

CreditsDialog::CreditsDialog() : TavixDialog("CREDITS", "dialogs/credits") {
    const Style& style = UIConstants::STYLE();
    // Starting from a std::string makes both pluses join text even if VERSION is a plain character
    // array.
    _versionLabel = std::make_shared<FLabel>(
        style.fontNameBoldItalic, std::string("VERSION: ") + TavixBehaviour::VERSION + " free");
    _versionLabel->SetColor(style.color);
    _versionLabel->SetScale(style.defaultLabelScale * 0.6f);
    _versionLabel->SetAnchorY(0);
    _versionLabel->SetY(-220);
    AddChild(_versionLabel);
}

}  // namespace tavix
