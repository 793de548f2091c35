#pragma once
// Which class each screen and dialog id is built from: one table entry per id, filled in
// ScreenTable.cpp. An id without an entry builds nothing.
#include <functional>
#include <memory>

#include "app/ScreenId.h"
#include "widgets/SizedFContainer.h"

namespace tavix {

// A freshly built screen and how to start it once it is in the screen layer.
struct BuiltScreen {
    std::shared_ptr<SizedFContainer> screen;
    std::function<void()> start;
};

class ScreenTable {
  public:
    // None for an id without a class.
    static BuiltScreen CreateScreen(ScreenId id);
    // None for an id without a class. The dialog unfolds in Show(parent) and folds away in Hide().
    static std::shared_ptr<SizedFContainer> CreateDialog(DialogId id);

    using ScreenFactory = std::function<BuiltScreen()>;
    using DialogFactory = std::function<std::shared_ptr<SizedFContainer>()>;
    // Tests may put their own classes in for an id; an empty factory removes the entry.
    static void SetScreenFactory(ScreenId id, ScreenFactory factory);
    static void SetDialogFactory(DialogId id, DialogFactory factory);
    // Back to the game's own table.
    static void Reset();

    // The entry for a screen class T: default-constructed, started with T::Start().
    template <typename T>
    static BuiltScreen Make() {
        auto screen = std::make_shared<T>();
        std::weak_ptr<T> weak = screen;
        return {screen, [weak] {
                    if (auto s = weak.lock()) s->Start();
                }};
    }
};

}  // namespace tavix
