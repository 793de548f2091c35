/*
 * Builds a checkbox out of a button, a tick-or-cross sprite and a label. The constructor makes the
 * button and takes the natural size from its face; config parameters are then stored, and starting
 * the pagelet turns them into children. From there a button release flips the state through
 * SetTicked, which also swaps the sprite. A replacement button has to come before the start, since
 * the layout and the release handler are tied to the button present then.
 */
#include "browser/CheckboxPagelet.h"

#include <algorithm>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "widgets/ChangeColorButton.h"

namespace tavix {

CheckboxPagelet::CheckboxPagelet(const Style& style) : FContainerPagelet(style) {
    _button = std::make_shared<ChangeColorButton>(
        _style.buttonBackgroundElementName, _style.backgroundColor, _style.backgroundPressedColor);
    if (const FAtlasElement* e = _button->GetBackgroundSprite()->GetElement()) {
        _naturalWidth = e->sourceWidth;
        _naturalHeight = e->sourceHeight;
    }
}

void CheckboxPagelet::SetButton(std::shared_ptr<Button> button) {
    _button = std::move(button);
    _naturalWidth = _naturalHeight = 0;
    if (!_button) return;
    if (const FAtlasElement* e = _button->GetBackgroundSprite()->GetElement()) {
        _naturalWidth = e->sourceWidth;
        _naturalHeight = e->sourceHeight;
    }
}

void CheckboxPagelet::SetConfigParameter(const std::string& name, const std::string& value) {
    FContainerPagelet::SetConfigParameter(name, value);
    if (name == "label") {
        _labelText = value;
        std::replace(_labelText.begin(), _labelText.end(), '_', ' ');
    } else if (name == "ticked") {
        _isTicked = value == "true";
    }
}

void CheckboxPagelet::CreateAndAddChildren() {
    if (_tickSprite || !_button) return;  // started once; a second start keeps its children
    _button->SignalRelease.Connect([this](Button& b) { HandleButtonSignalRelease(b); });
    _button->SetPosition(0, 0);
    AddChild(_button);

    _tickSprite = std::make_shared<FSprite>(_style.tickElementName);
    // The tick is centred in a square at the left end, as wide as the face is high: a 200 by 40
    // face gives x = 20 - 100 = -80.
    _tickSprite->SetPosition(_naturalHeight / 2 - _naturalWidth / 2, 0);
    if (const FAtlasElement* e = _tickSprite->GetElement(); e && e->sourceHeight > 0) {
        _tickSprite->SetScale(_naturalHeight / e->sourceHeight);
    }
    _tickSprite->SetColor(_style.color);
    AddChild(_tickSprite);
    SetTicked(_isTicked);

    _label = std::make_shared<FLabel>(_style.fontNameBoldItalic, _labelText);
    _label->SetColor(_style.color);
    _label->SetAnchor(0, 0.5f);
    // The label starts where that square ends, at 40 - 100 = -60 for the same face.
    _label->SetPosition(_naturalHeight - _naturalWidth / 2, 0);
    _label->SetScale(_style.defaultLabelScale);
    AddChild(_label);
}

void CheckboxPagelet::SetTicked(bool isTicked) {
    _isTicked = isTicked;
    if (_tickSprite) {
        _tickSprite->SetElementByName(isTicked ? _style.tickElementName : _style.crossElementName);
    }
}

void CheckboxPagelet::HandleButtonSignalRelease(Button& button) {
    (void)button;
    SetTicked(!_isTicked);
}

// A checkbox has no maximized state, so the flag stays false whatever is asked.
void CheckboxPagelet::SetMaximized(bool maximized) {
    (void)maximized;
    _maximized = false;
}

}  // namespace tavix
