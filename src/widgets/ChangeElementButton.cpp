/*
 * Swaps the background sprite between two atlas elements as the button is pressed and let go. The
 * elements are looked up by name on construction or in SetElements, so a press costs no lookup.
 */
#include "widgets/ChangeElementButton.h"

namespace tavix {

ChangeElementButton::ChangeElementButton(const std::string& upElementName,
                                         const std::string& downElementName) {
    auto& atlases = FAtlasManager::Shared();
    _upElement = atlases.GetElementWithName(upElementName);
    // Equal names share one lookup, as with the constructor that takes a single name.
    _downElement =
        downElementName == upElementName ? _upElement : atlases.GetElementWithName(downElementName);
    InstallBackgroundSprite(std::make_shared<FSprite>(_upElement));
}

ChangeElementButton::ChangeElementButton(const std::string& elementName)
    : ChangeElementButton(elementName, elementName) {}

void ChangeElementButton::SetElements(const std::string& upElementName,
                                      const std::string& downElementName) {
    auto& atlases = FAtlasManager::Shared();
    _upElement = atlases.GetElementWithName(upElementName);
    _downElement =
        downElementName == upElementName ? _upElement : atlases.GetElementWithName(downElementName);
    // The up element appears even if the button is being held; the new down element waits for the
    // next press.
    UpdateDisplayNormal();
}

void ChangeElementButton::UpdateDisplayPressed() {
    GetBackgroundSprite()->SetElement(_downElement);
}

void ChangeElementButton::UpdateDisplayNormal() {
    GetBackgroundSprite()->SetElement(_upElement);
}

}  // namespace tavix
