#pragma once
// A parsed document: its page backgrounds and its elements in order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/BrowserElements.h"

namespace tavix {

class BrowserDocument {
  public:
    std::optional<std::string> leftBackground;
    std::optional<std::string> rightBackground;
    std::vector<std::shared_ptr<Element>> elementList;
};

}  // namespace tavix
