#pragma once
// One tag of the markup: its name, its attributes in the order written and its text content.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavix {

struct ParsedXMLTag {
    std::string name;
    // None for an element closed with "/>".
    std::optional<std::string> content;
    // Attribute name → value, in the order written; a name occurs at most once.
    std::vector<std::pair<std::string, std::string>> attributesDictionary;

    // The value of an attribute, or null when the tag has none of that name.
    const std::string* FindAttribute(const std::string& attributeName) const {
        for (const auto& [key, value] : attributesDictionary) {
            if (key == attributeName) return &value;
        }
        return nullptr;
    }
    bool HasAttribute(const std::string& attributeName) const {
        return FindAttribute(attributeName) != nullptr;
    }
};

}  // namespace tavix
