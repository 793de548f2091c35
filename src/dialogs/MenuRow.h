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
    // Five rows fit inside a dialog's panel only at this pitch, their buttons a little smaller.
    static constexpr float COMPACT_ROW_HEIGHT = 80;

    std::shared_ptr<ChangeElementButton> button;
    std::shared_ptr<FSprite> icon;
    std::shared_ptr<FLabel> label;

    // Builds row k in the container; the button's release runs the action.
    static MenuRow Add(FContainer& container, int k, const std::string& iconElementName,
                       const std::string& text, std::function<void()> action,
                       float rowHeight = ROW_HEIGHT);
    // A second, smaller line under the row's label (a saved game's level and wave), the label
    // moved up to make room for it.
    static std::shared_ptr<FLabel> AddDetail(FContainer& container, MenuRow& row, int k,
                                             const std::string& text, float rowHeight = ROW_HEIGHT);
    // Where row k's middle lies for the pitch.
    static float RowY(int k, float rowHeight = ROW_HEIGHT);
};

}  // namespace tavix
