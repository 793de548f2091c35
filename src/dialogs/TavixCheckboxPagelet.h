#pragma once
// The checkbox in the game's look: a wide menu-row button with the tick or cross at its left
// end and the label beside it.
#include "browser/CheckboxPagelet.h"

namespace tavix {

class TavixCheckboxPagelet : public CheckboxPagelet {
  public:
    TavixCheckboxPagelet();
    explicit TavixCheckboxPagelet(const Style& style);

    void CreateAndAddChildren() override;
};

}  // namespace tavix
