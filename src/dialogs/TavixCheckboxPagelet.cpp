/*
 * Lays out a checkbox as one wide button with the tick and label drawn over it, placed around the
 * button's centre at 0.
 */
#include "dialogs/TavixCheckboxPagelet.h"

#include <algorithm>

#include "app/UIConstants.h"
#include "dialogs/TavixDialog.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

TavixCheckboxPagelet::TavixCheckboxPagelet() : TavixCheckboxPagelet(UIConstants::STYLE()) {}

TavixCheckboxPagelet::TavixCheckboxPagelet(const Style& style) : CheckboxPagelet(style) {
    SetButton(std::make_shared<ChangeElementButton>("control_button_4", "control_button_4_active"));
}

void TavixCheckboxPagelet::CreateAndAddChildren() {
    if (_tickSprite || !_button) return;  // started once; a second start keeps its children
    const float w = _naturalWidth, h = _naturalHeight;
    _button->SignalRelease.Connect([this](Button& b) { HandleButtonSignalRelease(b); });
    _button->SetPosition(0, 0);
    AddChild(_button);

    _tickSprite = std::make_shared<FSprite>(_style.tickElementName);
    // Centres the tick in a square as high as the button at its left end: 300 wide and 40 high
    // gives x = -130, and the label then starts at -110.
    _tickSprite->SetPosition(h / 2 - w / 2, 0);
    if (const FAtlasElement* e = _tickSprite->GetElement(); e && e->sourceHeight > 0) {
        _tickSprite->SetScale(0.6f * h / e->sourceHeight);
    }
    _tickSprite->SetColor(_style.color);
    AddChild(_tickSprite);
    // Virtual, so an option checkbox stores its preference here too.
    SetTicked(_isTicked);

    _label = std::make_shared<FLabel>(_style.fontNameBoldItalic, _labelText);
    _label->SetColor(_style.color);
    _label->SetAnchor(0, 0.5f);
    _label->SetPosition(h - w / 2, 0);
    // As large as the dialog's text, as long as it fits on the button.
    float scale = _style.defaultLabelScale * 0.45f;
    const float room = w - 1.25f * h;
    const float width = _label->GetTextRect().width;
    // The text is measured before scaling. With a plain scale of 0.45, a factor of 1.45 and room
    // for 0.5, the result is 0.5; a label too long even for 0.45 stays at 0.45. Empty text skips
    // the division.
    if (width > 0)
        scale = std::min(scale * TavixDialog::TextFactor(), std::max(scale, room / width));
    _label->SetScale(scale);
    AddChild(_label);
}

}  // namespace tavix
