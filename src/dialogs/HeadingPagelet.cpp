/*
 * The label setting must come before Start, which builds the label from it; a later one changes
 * the stored text but not the label shown.
 */
#include "dialogs/HeadingPagelet.h"

#include "app/UIConstants.h"

namespace tavix {

HeadingPagelet::HeadingPagelet() : FContainerPagelet(UIConstants::STYLE()) {}

void HeadingPagelet::SetConfigParameter(const std::string& name, const std::string& value) {
    FContainerPagelet::SetConfigParameter(name, value);
    if (name == "label") labelText = value;
}

void HeadingPagelet::Start() {
    // A second Start keeps the first label instead of stacking another.
    if (label) return;
    label = std::make_shared<FLabel>(_style.fontNameBoldItalic, labelText);
    label->SetColor(UIConstants::TEXT_ALT_COLOR);
    label->SetAnchor(0, 0.5f);
    label->SetPosition(-naturalWidth / 2, 0);
    label->SetScale(_style.defaultLabelScale * 0.6f);
    AddChild(label);
}

void HeadingPagelet::SetMaximized(bool maximized) {
    (void)maximized;
    // The heading keeps its fixed size whatever is asked.
    _maximized = false;
}

}  // namespace tavix
