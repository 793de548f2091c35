/*
 * Declares the level choice screen with its fixed tables and the widgets made for each level. The
 * arrays are all indexed by level number from 0 to 8, and CreateAndAddChildren fills the widget
 * arrays. SelectLevel then uses them to move the highlight, so it must not run before they are
 * filled.
 */
#pragma once
// The first screen and the hub between games: nine level buttons over a preview of the selected
// level's board, the title bar, and OPTIONS, HIGHSCORES and a blinking PLAY.
#include <array>
#include <memory>
#include <string>

#include "platform/util/FMath.h"
#include "screens/BaseScreen.h"

namespace tavix {

class LevelSelectScreen : public BaseScreen {
  public:
    static constexpr float SELECTED_BUTTON_SCALE = 1.1f;
    // Sizes all the tables and widget arrays. The screen lays the buttons out three to a row, so 9
    // fills a square of three rows.
    static constexpr int LEVEL_COUNT = 9;

    // The table that gives each index its level; the other three follow its order.
    static const std::array<std::string, LEVEL_COUNT>& buttonLevelNames();
    static const std::array<std::string, LEVEL_COUNT>& buttonLabelStrings();
    static const std::array<std::string, LEVEL_COUNT>& selectButtonAtlasElements();
    static const std::array<std::string, LEVEL_COUNT>& selectButtonHighlightedAtlasElements();

    void Start() override;
    void HandleUpdate(float seconds) override;
    void CreateAndAddChildren() override;
    // Stores level i as the selected one and shows it.
    void SelectLevel(int index);

    // This and the other getters that take an index do no range check, so i must be from 0 to 8.
    // The pointers are null until the children are created.
    const std::shared_ptr<Button>& GetSelectButton(int i) const {
        return selectButtons[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FContainer>& GetSelectButtonContainer(int i) const {
        return _selectButtonContainers[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FSprite>& GetSelectSprite(int i) const {
        return selectSprites[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FLabel>& GetLevelTitleLabel(int i) const {
        return levelTitleLabels[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FSprite>& GetBoardBackgroundSprite() const {
        return boardBackgroundSprite;
    }
    const std::shared_ptr<FSprite>& GetCpuSprite() const { return cpuSprite; }
    const std::shared_ptr<Button>& GetPlayButton() const { return playButton; }
    const std::shared_ptr<Button>& GetHighscoresButton() const { return highscoresButton; }
    const std::shared_ptr<Button>& GetOptionsButton() const { return optionsButton; }

  private:
    // Each container holds a level's sprite, label and button, and it is the node that is scaled
    // for the selection.
    std::array<std::shared_ptr<FContainer>, LEVEL_COUNT> _selectButtonContainers;
    std::array<std::shared_ptr<FSprite>, LEVEL_COUNT> selectSprites;
    std::array<std::shared_ptr<Button>, LEVEL_COUNT> selectButtons;
    // In the same coordinates as the containers' positions.
    std::array<FRect, LEVEL_COUNT> selectButtonRects;
    std::array<std::shared_ptr<FLabel>, LEVEL_COUNT> levelTitleLabels;
    std::array<std::shared_ptr<FLabel>, LEVEL_COUNT> levelDescriptionLabels;
    std::shared_ptr<FSprite> boardBackgroundSprite;
    std::shared_ptr<FSprite> cpuSprite;
    std::shared_ptr<Button> playButton;
    std::shared_ptr<Button> highscoresButton;
    std::shared_ptr<Button> optionsButton;
};

}  // namespace tavix
