/*
 * Looks up include providers by class name in a single table shared by lookup and registration, so
 * a name registered at run time is found like a built-in one.
 */
#include "browser/IncludeFactory.h"

#include "browser/IncludeResource.h"

namespace tavix {

std::unordered_map<std::string, IncludeFactory::Constructor>& IncludeFactory::Table() {
    // Every include provider of the game is listed here.
    static std::unordered_map<std::string, Constructor> table = {
        {"IncludeResource", [] { return std::make_unique<IncludeResource>(); }},
    };
    return table;
}

std::unique_ptr<Include> IncludeFactory::Create(const std::string& classname) {
    auto& table = Table();
    auto it = table.find(classname);
    if (it == table.end()) return nullptr;
    return it->second();
}

void IncludeFactory::Register(const std::string& classname, Constructor constructor) {
    // Replaces the constructor if the name is already in the table, including a built-in one.
    Table()[classname] = std::move(constructor);
}

}  // namespace tavix
