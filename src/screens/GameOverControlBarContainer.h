/*
 * Declares a bar whose constructor creates and wires its buttons, while the getters expose them to
 * other code.
 */
#pragma once
// The game over screen's control bar: HIGHSCORES, LEVELS, REPLAY and OPTIONS.
#include <memory>

#include "screens/RowedBar.h"

namespace tavix {

class Button;

class GameOverControlBarContainer : public RowedBar {
  public:
    GameOverControlBarContainer();

    const std::shared_ptr<Button>& GetHighscoresButton() const { return highscoresButton; }
    const std::shared_ptr<Button>& GetLevelsButton() const { return levelsButton; }
    const std::shared_ptr<Button>& GetReplayButton() const { return replayButton; }
    const std::shared_ptr<Button>& GetOptionsButton() const { return optionsButton; }

  private:
    // Filled in by the constructor; the getters return references to these members, so such a
    // reference must not outlive the bar.
    std::shared_ptr<Button> highscoresButton;
    std::shared_ptr<Button> levelsButton;
    std::shared_ptr<Button> replayButton;
    std::shared_ptr<Button> optionsButton;
};

}  // namespace tavix
