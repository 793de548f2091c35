#pragma once
// A toggle button with an up and a down element for each of its off and on states.
#include <string>

#include "widgets/ToggleButton.h"

namespace tavix {

class ChangeElementToggleButton : public ToggleButton {
  public:
    ChangeElementToggleButton(const std::string& upElementOffName,
                              const std::string& downElementOffName,
                              const std::string& upElementOnName,
                              const std::string& downElementOnName);
    // Each state uses its up element also while pressed.
    ChangeElementToggleButton(const std::string& upElementOnName,
                              const std::string& upElementOffName);

    // Replaces the four elements and shows the up element of the current state.
    void SetElements(const std::string& upElementOnName, const std::string& downElementOnName,
                     const std::string& upElementOffName, const std::string& downElementOffName);

    void UpdateDisplayPressed() override;
    void UpdateDisplayNormal() override;
    void UpdateAfterToggle() override;

  private:
    void LookUp(const std::string& upOn, const std::string& downOn, const std::string& upOff,
                const std::string& downOff);
    const FAtlasElement* UpElement() const { return IsOn() ? _upOn : _upOff; }
    const FAtlasElement* DownElement() const { return IsOn() ? _downOn : _downOff; }

    const FAtlasElement* _upOn = nullptr;
    const FAtlasElement* _downOn = nullptr;
    const FAtlasElement* _upOff = nullptr;
    const FAtlasElement* _downOff = nullptr;
};

}  // namespace tavix
