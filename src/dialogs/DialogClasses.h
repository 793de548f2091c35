#pragma once
// The game's dialogs by id and the game's pagelets by class name, each table filled here once.
#include <functional>
#include <map>
#include <memory>

#include "app/ScreenId.h"
#include "widgets/SizedFContainer.h"

namespace tavix {

class DialogClasses {
  public:
    using DialogFactory = std::function<std::shared_ptr<SizedFContainer>()>;

    // One entry per dialog id.
    static std::map<DialogId, DialogFactory> Dialogs();
    // Puts the game's pagelets into the browser's factory; later calls do nothing.
    static void RegisterPagelets();
};

}  // namespace tavix
