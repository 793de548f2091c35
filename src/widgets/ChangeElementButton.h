#pragma once
// A button that shows one atlas element normally and another while pressed.
#include <string>

#include "widgets/Button.h"

namespace tavix {

class ChangeElementButton : public Button {
  public:
    ChangeElementButton(const std::string& upElementName, const std::string& downElementName);
    // One element for both looks.
    explicit ChangeElementButton(const std::string& elementName);

    // Replaces both elements and shows the up one.
    void SetElements(const std::string& upElementName, const std::string& downElementName);

    void UpdateDisplayPressed() override;
    void UpdateDisplayNormal() override;

  private:
    // Elements are looked up once here, then swapped as objects.
    const FAtlasElement* _upElement = nullptr;
    const FAtlasElement* _downElement = nullptr;
};

}  // namespace tavix
