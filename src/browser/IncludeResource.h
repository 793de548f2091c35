#pragma once
// Includes the text of one of the game's text resources, named by its "path" parameter.
#include <string>

#include "browser/Include.h"

namespace tavix {

class IncludeResource : public Include {
  public:
    void SetConfigParameter(const std::string& name, const std::string& value) override;
    // The resource's text; empty without a path or when the resource cannot be read.
    std::string GetContent() override;

  private:
    std::string _path;
    bool _hasPath = false;
};

}  // namespace tavix
