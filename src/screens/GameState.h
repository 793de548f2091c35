#pragma once
// Which control bar the play screen shows: choosing a tower, a selected tower, or placing one.
namespace tavix {

enum class GameState : int {
    NONE = 0,
    CHOOSING_TOWER = 1,
    SHOWING_SELECTED_TOWER = 2,
    PLACING_TOWER = 3
};

}  // namespace tavix
