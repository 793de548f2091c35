/*
 * Turns class names from a document into new pagelets through one table of constructors, which
 * starts with the built-in controls and grows through Register.
 */
#include "browser/PageletFactory.h"

#include "browser/CheckboxPagelet.h"
#include "browser/RadioButtonGroupPagelet.h"
#include "browser/SliderPagelet.h"

namespace tavix {

std::unordered_map<std::string, PageletFactory::Constructor>& PageletFactory::Table() {
    // Built on the first call, so Register may be used even during static initialisation
    // elsewhere.
    static std::unordered_map<std::string, Constructor> table = {
        {"CheckboxPagelet", [] { return std::make_shared<CheckboxPagelet>(); }},
        {"RadioButtonGroupPagelet", [] { return std::make_shared<RadioButtonGroupPagelet>(); }},
        {"SliderPagelet", [] { return std::make_shared<SliderPagelet>(); }},
    };
    return table;
}

std::shared_ptr<FContainerPagelet> PageletFactory::Create(const std::string& classname) {
    auto& table = Table();
    auto it = table.find(classname);
    if (it == table.end()) return nullptr;
    // Runs the constructor on each call, so two tags of the same class get separate pagelets.
    return it->second();
}

bool PageletFactory::IsRegistered(const std::string& classname) {
    return Table().count(classname) != 0;
}

void PageletFactory::Register(const std::string& classname, Constructor constructor) {
    // Overwrites an existing entry of that name without notice.
    Table()[classname] = std::move(constructor);
}

}  // namespace tavix
