#pragma once
// The screen shown when a game ends: works out the bonuses, decides on the new-highscore
// dialog, and shows the final board under a panel of score, time, bonuses and total.
#include <memory>
#include <string>

#include "screens/BaseScreen.h"

namespace tavix {

class GameOverControlBarContainer;

class GameOverScreen : public BaseScreen {
  public:
    // Fills in the bonuses of the current game.
    GameOverScreen();

    void Start() override;
    void HandleUpdate(float seconds) override;
    void CreateAndAddChildren() override;

    // One decimal, halves away from zero, no digit before the point when the whole part is 0.
    static std::string FormatPercent(float value);
    // " MM:SS" below 100 minutes, "MMM:SS" from then on.
    static std::string FormatTime(int minutes, int seconds);

    const std::shared_ptr<GameOverControlBarContainer>& GetControlBar() const { return controlBar; }

  private:
    void AddHeading(const std::string& heading, float y, float scale);
    std::shared_ptr<FLabel> AddNote(const std::string& text, float y);

    std::shared_ptr<GameOverControlBarContainer> controlBar;
    bool parBeaten = false;
};

}  // namespace tavix
