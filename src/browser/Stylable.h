#pragma once
// Anything that takes its look from a Style.
#include "widgets/Style.h"

namespace tavix {

class Stylable {
  public:
    virtual ~Stylable() = default;
    virtual void SetStyle(const Style& style) = 0;
};

}  // namespace tavix
