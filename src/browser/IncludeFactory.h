#pragma once
// Creates include providers by class name from one explicit table.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "browser/Include.h"

namespace tavix {

class IncludeFactory {
  public:
    using Constructor = std::function<std::unique_ptr<Include>()>;

    // The provider of that class, or null when the name is not in the table.
    static std::unique_ptr<Include> Create(const std::string& classname);
    static void Register(const std::string& classname, Constructor constructor);

  private:
    static std::unordered_map<std::string, Constructor>& Table();
};

}  // namespace tavix
