/*
 * Stacks buttons downwards, each with a radio sprite and a label, and tracks which one is
 * selected. The height is worked out from the "labels" parameter before Start, so a browser can
 * reserve room before any button exists; Start then creates the choices. Configured and later
 * choices both go through AddChoice, which fills three parallel lists, and every change ends in
 * UpdateSpritesAndPositions. A released button leads back to SetSelectedIndex.
 */
#include "browser/RadioButtonGroupPagelet.h"

#include <charconv>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"
#include "widgets/ChangeColorButton.h"

namespace tavix {

RadioButtonGroupPagelet::RadioButtonGroupPagelet(const Style& style)
    : FContainerPagelet(style), _buttonElementName(style.buttonBackgroundElementName) {
    // The atlas element gives the natural button size, on which all later measures rest. Without
    // the element the sizes stay 0.
    if (const FAtlasElement* e = FAtlasManager::Shared().GetElementWithName(_buttonElementName)) {
        _buttonNaturalWidth = e->sourceWidth;
        _buttonNaturalHeight = e->sourceHeight;
    }
    _buttonSpacing = _buttonNaturalHeight * 0.05f;
    _naturalWidth = _buttonNaturalWidth;
}

// Yields at least one piece: "a;b" gives two, "a;" gives a and an empty one, and an empty string
// gives one empty piece.
std::vector<std::string> RadioButtonGroupPagelet::SplitLabels(const std::string& labels) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = labels.find(LABEL_SEPARATORS, start);
        pieces.push_back(labels.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

void RadioButtonGroupPagelet::SetConfigParameter(const std::string& name,
                                                 const std::string& value) {
    FContainerPagelet::SetConfigParameter(name, value);
    if (name == "labels") {
        const float n = static_cast<float>(SplitLabels(value).size());
        // Assigned and not added, so setting "labels" again replaces the height. Three labels with
        // buttons 100 high and gaps of 5 give 5 * 2 + 100 * 3 = 310.
        if (n > 0) _naturalHeight = _buttonSpacing * (n - 1) + _buttonNaturalHeight * n;
    }
}

void RadioButtonGroupPagelet::Start() {
    // A second call must not add the configured choices again.
    if (_started) return;
    _started = true;
    if (const std::string* labels = GetConfigParameter("labels")) {
        for (const auto& piece : SplitLabels(*labels))
            AddRadioButtonFromConfig(piece);
    }
    if (const std::string* selected = GetConfigParameter("selected")) {
        int index = 0;
        auto [end, error] =
            std::from_chars(selected->data(), selected->data() + selected->size(), index);
        // The whole value has to be a number, so "1x" falls back to 0. "-1" or "99" is a number
        // and is passed on as it is.
        if (error != std::errc() || end != selected->data() + selected->size()) {
            Log::Write("radio group '" + _name + "': selected '" + *selected +
                       "' is not a number; choosing 0");
            index = 0;
        }
        SetSelectedIndex(index);
    }
}

void RadioButtonGroupPagelet::AddRadioButton(const std::string& labelText, bool fromConfig) {
    auto button = std::make_shared<ChangeColorButton>(_buttonElementName, _style.backgroundColor,
                                                      _style.backgroundPressedColor);
    auto sprite = std::make_shared<FSprite>(_style.radioElementName);
    sprite->SetColor(_style.color);
    if (const FAtlasElement* e = sprite->GetElement(); e && e->sourceHeight > 0) {
        // Makes the radio sprite as tall as the button: a 50 high element beside a 100 high button
        // is doubled.
        sprite->SetScale(_buttonNaturalHeight / e->sourceHeight);
    }
    auto label = std::make_shared<FLabel>(_style.fontNameNormal, labelText);
    label->SetColor(_style.color);
    label->SetScale(_style.defaultLabelScale);
    AddChoice(button, sprite, label, fromConfig);
}

void RadioButtonGroupPagelet::AddChoice(std::shared_ptr<Button> button,
                                        std::shared_ptr<FSprite> radioSprite,
                                        std::shared_ptr<FLabel> label, bool fromConfig) {
    // Configured choices were already counted in SetConfigParameter. A later one adds its own
    // height, plus a gap unless it is the first, which is why this runs before the count goes up.
    if (!fromConfig) {
        _naturalHeight += _buttonNaturalHeight + (_buttonCount > 0 ? _buttonSpacing : 0);
    }
    ++_buttonCount;
    // The handler holds a bare pointer to the group, so the group has to be alive whenever a
    // button signals.
    button->SignalRelease.Connect([this](Button& b) { HandleButtonSignalRelease(b); });
    AddChild(button);
    _buttons.push_back(std::move(button));

    // Positions are measured from the group's centre. The radio sprite sits in a square at the
    // left end and the label starts right after it: for a 400 by 100 button at x -150 and -100.
    radioSprite->SetX(_buttonNaturalHeight / 2 - _buttonNaturalWidth / 2);
    AddChild(radioSprite);
    _radioSprites.push_back(std::move(radioSprite));

    label->SetAnchor(0, 0.5f);
    label->SetX(_buttonNaturalHeight - _buttonNaturalWidth / 2);
    AddChild(label);
    _labels.push_back(std::move(label));

    UpdateSpritesAndPositions();
}

void RadioButtonGroupPagelet::UpdateSpritesAndPositions() {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        const float fi = static_cast<float>(i);
        // Counts down from the top edge. With height 310, buttons of 100 and gaps of 5, three rows
        // land at 105, 0 and -105. A choice added later changes the height, so the earlier rows
        // have to move too.
        const float y =
            _naturalHeight / 2 - (fi + 0.5f) * _buttonNaturalHeight - fi * _buttonSpacing;
        _buttons[i]->SetY(y);
        _radioSprites[i]->SetY(y);
        _labels[i]->SetY(y);
        _radioSprites[i]->SetElementByName(static_cast<int>(i) == _selectedIndex
                                               ? _style.radioSelectedElementName
                                               : _style.radioElementName);
    }
}

void RadioButtonGroupPagelet::SetSelectedIndex(int selectedIndex) {
    _selectedIndex = selectedIndex;
    UpdateSpritesAndPositions();
}

void RadioButtonGroupPagelet::HandleButtonSignalRelease(Button& button) {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // Found by address; a button that is not in the list changes nothing.
        if (_buttons[i].get() == &button) {
            SetSelectedIndex(static_cast<int>(i));
            return;
        }
    }
}

void RadioButtonGroupPagelet::SetMaximized(bool maximized) {
    (void)maximized;
    // The group has no maximized form, so the request is ignored and the flag stays false.
    _maximized = false;
}

}  // namespace tavix
