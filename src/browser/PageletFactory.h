#pragma once
// Creates pagelets by the class name a document gives. The browser's own controls are in the
// table from the start; the game adds its pagelets in one place with one line each:
//     PageletFactory::Register<MyPagelet>("MyPagelet");
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace tavix {

class FContainerPagelet;

class PageletFactory {
  public:
    using Constructor = std::function<std::shared_ptr<FContainerPagelet>()>;

    // A new pagelet of that class, or null when the name is not in the table.
    static std::shared_ptr<FContainerPagelet> Create(const std::string& classname);
    static bool IsRegistered(const std::string& classname);
    static void Register(const std::string& classname, Constructor constructor);
    template <typename T>
    static void Register(const std::string& classname) {
        Register(classname, [] { return std::make_shared<T>(); });
    }

  private:
    static std::unordered_map<std::string, Constructor>& Table();
};

}  // namespace tavix
