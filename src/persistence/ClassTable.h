#pragma once
// The table of saveable classes: creates an empty object by class name and names an object's
// class. Filled by explicit registration, one function per subsystem.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "persistence/Serializable.h"

namespace tavix {

class ClassTable {
  public:
    using Constructor = std::function<std::shared_ptr<Serializable>()>;

    // Registers T under its stored class name; T must be creatable with no arguments.
    template <class T>
    void Register(const std::string& className) {
        static_assert(std::is_base_of_v<Serializable, T>, "only saveable classes belong here");
        Add(className, typeid(T), [] { return std::make_shared<T>(); });
    }

    // A new empty object of that class, or null when the name is not in the table.
    std::shared_ptr<Serializable> Create(const std::string& className) const;
    // The stored name of the object's most derived class, or null when it is not registered.
    const std::string* NameOf(const Serializable& item) const;
    bool Contains(const std::string& className) const;
    size_t Size() const { return _constructors.size(); }

  private:
    void Add(const std::string& className, std::type_index type, Constructor constructor);

    std::unordered_map<std::string, Constructor> _constructors;
    std::unordered_map<std::type_index, std::string> _names;
};

// The game's table, built on first use from every subsystem's registration function.
const ClassTable& GameClassTable();

}  // namespace tavix
