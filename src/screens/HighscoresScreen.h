#pragma once
// The selected level's highscore table over a preview of its board, with OPTIONS, LEVELS and a
// blinking PLAY.
#include <memory>
#include <string>

#include "screens/BaseScreen.h"

namespace tavix {

class HighscoresScreen : public BaseScreen {
  public:
    void Start() override;
    void CreateAndAddChildren() override;

    // Empty for -1; otherwise MM:SS, or MMM:SS from 100 minutes on.
    static std::string FormatTime(float time);

    const std::shared_ptr<FSprite>& GetBoardBackgroundSprite() const {
        return boardBackgroundSprite;
    }
    const std::shared_ptr<FSprite>& GetCpuSprite() const { return cpuSprite; }
    const std::shared_ptr<Button>& GetPlayButton() const { return playButton; }
    const std::shared_ptr<Button>& GetLevelsButton() const { return levelsButton; }

  private:
    std::shared_ptr<FSprite> boardBackgroundSprite;
    std::shared_ptr<FSprite> cpuSprite;
    std::shared_ptr<Button> playButton;
    std::shared_ptr<Button> levelsButton;
};

}  // namespace tavix
