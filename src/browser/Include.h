#pragma once
// A provider of markup text that replaces an include tag.
#include <string>

namespace tavix {

class Include {
  public:
    virtual ~Include() = default;
    virtual void SetConfigParameter(const std::string& name, const std::string& value) = 0;
    virtual std::string GetContent() = 0;
};

}  // namespace tavix
