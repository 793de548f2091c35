#pragma once
// The screens and dialogs the main behaviour switches between.
namespace tavix {

enum class ScreenId : int {
    NONE = 0,
    LEVEL_SELECT = 1,
    GAME_IN_PROGRESS = 2,
    GAME_OVER = 3,
    HIGHSCORES = 4
};

enum class DialogId : int {
    NONE = 0,
    MAIN_MENU = 1,
    INSTRUCTIONS = 2,
    CREDITS = 3,
    OPTIONS = 4,
    PAUSE_MENU = 5,
    NEW_HIGHSCORE = 6,
    // Offered at start when the program was last closed on a game in progress.
    CONTINUE_GAME = 7
};

}  // namespace tavix
