/*
 * Gives each radio button the game's look: a wide button, a mark and a label, handed together to
 * the base group's AddChoice.
 */
#include "dialogs/TavixRadioButtonGroupPagelet.h"

#include "app/UIConstants.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

TavixRadioButtonGroupPagelet::TavixRadioButtonGroupPagelet()
    : TavixRadioButtonGroupPagelet(UIConstants::STYLE()) {}

TavixRadioButtonGroupPagelet::TavixRadioButtonGroupPagelet(const Style& style)
    : RadioButtonGroupPagelet(style) {}

void TavixRadioButtonGroupPagelet::AddRadioButton(const std::string& labelText, bool fromConfig) {
    auto button =
        std::make_shared<ChangeElementButton>("control_button_4", "control_button_4_active");
    auto sprite = std::make_shared<FSprite>(_style.radioElementName);
    sprite->SetColor(_style.color);
    // The mark is scaled to 60% of the button's height, 24 for a height of 40. A missing picture
    // or one without height keeps its scale, which avoids dividing by zero.
    if (const FAtlasElement* e = sprite->GetElement(); e && e->sourceHeight > 0) {
        sprite->SetScale(0.6f * _buttonNaturalHeight / e->sourceHeight);
    }
    auto label = std::make_shared<FLabel>(_style.fontNameNormal, labelText);
    label->SetColor(_style.color);
    // A fixed scale: unlike the checkbox label, it ignores TavixDialog::TextFactor.
    label->SetScale(_style.defaultLabelScale * 0.45f);
    AddChoice(button, sprite, label, fromConfig);
}

}  // namespace tavix
