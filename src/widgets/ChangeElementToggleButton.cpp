/*
 * Picks the face from four atlas elements, by on or off state and by pressed or not. LookUp fills
 * the four pointers, and the display methods then choose among them through IsOn, so a change of
 * state needs UpdateAfterToggle to reach the sprite.
 */
#include "widgets/ChangeElementToggleButton.h"

#include <map>

namespace tavix {

ChangeElementToggleButton::ChangeElementToggleButton(const std::string& upElementOffName,
                                                     const std::string& downElementOffName,
                                                     const std::string& upElementOnName,
                                                     const std::string& downElementOnName) {
    // LookUp takes the on names first, while this constructor takes the off names first; as all
    // four are strings, the compiler would not notice a mix-up.
    LookUp(upElementOnName, downElementOnName, upElementOffName, downElementOffName);
    InstallBackgroundSprite(std::make_shared<FSprite>(_upOff));
}

// Here the on name comes first, the reverse of the four-name constructor it delegates to, hence
// the swapped arguments.
ChangeElementToggleButton::ChangeElementToggleButton(const std::string& upElementOnName,
                                                     const std::string& upElementOffName)
    : ChangeElementToggleButton(upElementOffName, upElementOffName, upElementOnName,
                                upElementOnName) {}

void ChangeElementToggleButton::LookUp(const std::string& upOn, const std::string& downOn,
                                       const std::string& upOff, const std::string& downOff) {
    // Each distinct name is looked up (and reported missing) once.
    std::map<std::string, const FAtlasElement*> found;
    auto get = [&found](const std::string& name) {
        auto it = found.find(name);
        if (it != found.end()) return it->second;
        const FAtlasElement* e = FAtlasManager::Shared().GetElementWithName(name);
        // A null result is stored too, so a missing name shared by several looks is not searched
        // for again. The map lasts for one LookUp call.
        found[name] = e;
        return e;
    };
    _upOn = get(upOn);
    _downOn = get(downOn);
    _upOff = get(upOff);
    _downOff = get(downOff);
}

void ChangeElementToggleButton::SetElements(const std::string& upElementOnName,
                                            const std::string& downElementOnName,
                                            const std::string& upElementOffName,
                                            const std::string& downElementOffName) {
    LookUp(upElementOnName, downElementOnName, upElementOffName, downElementOffName);
    UpdateDisplayNormal();
}

void ChangeElementToggleButton::UpdateDisplayPressed() {
    GetBackgroundSprite()->SetElement(DownElement());
}

void ChangeElementToggleButton::UpdateDisplayNormal() {
    GetBackgroundSprite()->SetElement(UpElement());
}

// Shows the up element of the new state, since UpElement asks IsOn at this moment.
void ChangeElementToggleButton::UpdateAfterToggle() {
    GetBackgroundSprite()->SetElement(UpElement());
}

}  // namespace tavix
