#pragma once
// One row of a menu pagelet: a wide button, an icon at its left end and a label beside it.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

struct MenuRow {
    // Rows are a fifth of the menu's 460 high, the first at the top.
    static constexpr float MENU_WIDTH = 400;
    static constexpr float MENU_HEIGHT = 460;
    static constexpr float ROW_HEIGHT = MENU_HEIGHT / 5;

    std::shared_ptr<ChangeElementButton> button;
    std::shared_ptr<FSprite> icon;
    std::shared_ptr<FLabel> label;

    // Builds row k in the container; the button's release runs the action.
    static MenuRow Add(FContainer& container, int k, const std::string& iconElementName,
                       const std::string& text, std::function<void()> action);
};

}  // namespace tavix
