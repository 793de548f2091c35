#pragma once
// Entering three initials for a new highscore: the score and its rank, three letter columns
// with up and down arrows, and a submit button that records the entry in the table of the
// level just played. On a keyboard the letters are typed: a letter fills the current column and
// moves on, Backspace goes back a column, Up and Down step the column's letter as its arrows do,
// Left and Right choose the column, Enter submits.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "browser/FContainerPagelet.h"
#include "persistence/HiscoreTable.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "widgets/ChangeColorButton.h"
#include "widgets/ChangeElementButton.h"
#include "widgets/KeyTaker.h"

namespace tavix {

class NewHighscoreInitialsPagelet : public FContainerPagelet, public KeyTaker {
  public:
    static constexpr float NATURAL_WIDTH = 432;
    static constexpr float NATURAL_HEIGHT = 480;

    NewHighscoreInitialsPagelet();

    float GetWidth() override { return NATURAL_WIDTH; }
    float GetHeight() override { return NATURAL_HEIGHT; }

    // Letter steps with wrapping: up goes back towards A (A to Z), down forward (Z to A).
    static char StepUp(char c) { return c <= 'A' ? 'Z' : static_cast<char>(c - 1); }
    static char StepDown(char c) { return c >= 'Z' ? 'A' : static_cast<char>(c + 1); }

    const std::string& GetInitialChars() const { return initialChars; }
    const std::string& GetInitials() const { return initials; }
    int32_t GetScore() const { return _score; }
    int32_t GetRank() const { return _rank; }
    const std::string& GetLevelName() const { return _levelName; }
    const std::shared_ptr<FSprite>& GetInitialSprite(int i) const { return initialSprites[i]; }
    const std::shared_ptr<ChangeColorButton>& GetUpButton(int i) const { return upButtons[i]; }
    const std::shared_ptr<ChangeColorButton>& GetDownButton(int i) const { return downButtons[i]; }
    const std::shared_ptr<ChangeElementButton>& GetSubmitButton() const { return _submitButton; }
    bool TakeKey(FKey key) override;
    // The column the keyboard types into; its corners show once a key is used.
    int GetTypingColumn() const { return _column; }
    const std::shared_ptr<FSprite>& GetColumnMarker() const { return _columnMarker; }

  private:
    void HandleArrowRelease(Button& button);
    void HandleSubmitRelease();
    void ShowLetter(int column);
    void SetColumn(int column);

    std::string initials;
    std::string initialChars = "AAA";
    std::array<std::shared_ptr<FSprite>, 3> initialSprites;
    std::array<std::shared_ptr<ChangeColorButton>, 3> upButtons;
    std::array<std::shared_ptr<ChangeColorButton>, 3> downButtons;
    std::shared_ptr<ChangeElementButton> _submitButton;
    std::string _levelName;
    int32_t _score = 0;
    int32_t _rank = -1;
    float _gameTime = 0;
    bool _submitted = false;
    int _column = 0;
    std::shared_ptr<FSprite> _columnMarker;
};

}  // namespace tavix
