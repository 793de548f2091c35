/*
 * Lets the player set three letters by arrow buttons or keys, then enters the finished game's
 * score in its level's table. The constructor takes the score, time, level and rank once and
 * builds all sprites; after that initialChars is the state both kinds of input change, and
 * ShowLetter copies a column of it to the screen. _column matters to the keys alone, as each arrow
 * button's column is its place in the arrays. Submitting reads initialChars, stores the result and
 * closes the dialog.
 */
#include "dialogs/NewHighscoreInitialsPagelet.h"

#include <algorithm>
#include <cctype>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "levels/Level.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "platform/util/DateTime.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {

float ScaleToWidth(const FSprite& sprite, float width) {
    const FAtlasElement* e = sprite.GetElement();
    // A sprite with no element or no width keeps scale 1, which avoids dividing by zero; an
    // element 50 wide scaled to 100 gives 2.
    return e && e->sourceWidth > 0 ? width / e->sourceWidth : 1;
}

float ScaleToHeight(const FSprite& sprite, float height) {
    const FAtlasElement* e = sprite.GetElement();
    return e && e->sourceHeight > 0 ? height / e->sourceHeight : 1;
}

std::string LetterElement(char c) {
    // The tiles are named by lower-case letters, so 'B' gives "b". The cast to unsigned char is
    // needed because tolower is undefined for most negative values.
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
}

}  // namespace

NewHighscoreInitialsPagelet::NewHighscoreInitialsPagelet()
    : FContainerPagelet(UIConstants::STYLE()) {
    initials = Preferences::GetPreviousInitials();
    // A stored value of another length is passed over, and initialChars keeps what it was
    // constructed with.
    if (initials.size() == 3) {
        initialChars = initials;
        // Only letters have tiles; anything else stored starts again at A.
        for (char& c : initialChars) {
            // Lower case counts as no letter here: "bX7" becomes "AXA".
            if (c < 'A' || c > 'Z') c = 'A';
        }
    }

    // The game just finished: its total with both bonuses goes into its own level's table.
    if (TavixBehaviour* behaviour = TavixBehaviour::INSTANCE) {
        if (const auto& data = behaviour->playerGameData) {
            _score = data->GetTotalScore();
            _gameTime = data->totalGameTime;
        }
        if (const auto& level = behaviour->currentLevel) _levelName = level->GetName();
    }
    if (_levelName.empty()) {
        Log::Write("new highscore without a level played; using the selected level's table");
        _levelName = Preferences::GetSelectedLevelName();
    }
    _rank = Preferences::GetHiscoreTable(_levelName).GetRank(_score);

    const Style& style = _style;
    auto trophy = std::make_shared<FSprite>("trophy");
    trophy->SetPosition(-175, 205);
    trophy->SetScale(ScaleToHeight(*trophy, 100));
    AddChild(trophy);

    const float textScale = style.defaultLabelScale * 0.35f;
    auto scoreLabel =
        std::make_shared<FLabel>(style.fontNameNormal, "YOUR SCORE: " + std::to_string(_score));
    scoreLabel->SetColor(style.color);
    scoreLabel->SetScale(textScale);
    scoreLabel->SetPosition(0, 180);
    AddChild(scoreLabel);
    auto rankLabel = std::make_shared<FLabel>(style.fontNameNormal,
                                              "HIGHSCORE TABLE RANK: " + std::to_string(_rank));
    rankLabel->SetColor(style.color);
    rankLabel->SetScale(textScale);
    rankLabel->SetPosition(0, 150);
    AddChild(rankLabel);

    for (int i = 0; i < 3; ++i) {
        // The columns lie at -120, 0 and 120, with arrows 80 above and below the letter at y 20.
        const float x = -120 + 120 * static_cast<float>(i);
        auto up = std::make_shared<ChangeColorButton>(style.arrowUpElementName, style.color,
                                                      style.pressedColor);
        auto down = std::make_shared<ChangeColorButton>(style.arrowDownElementName, style.color,
                                                        style.pressedColor);
        const float arrowScale = ScaleToWidth(*up->GetBackgroundSprite(), 100);
        up->SetScale(arrowScale);
        down->SetScale(arrowScale);
        up->SetPosition(x, 100);
        down->SetPosition(x, -60);
        up->SignalRelease.Connect([this](Button& b) { HandleArrowRelease(b); });
        down->SignalRelease.Connect([this](Button& b) { HandleArrowRelease(b); });
        AddChild(up);
        AddChild(down);
        upButtons[static_cast<size_t>(i)] = up;
        downButtons[static_cast<size_t>(i)] = down;

        auto letter =
            std::make_shared<FSprite>(LetterElement(initialChars[static_cast<size_t>(i)]));
        letter->SetPosition(x, 20);
        // Worked out once from the first letter; ShowLetter swaps the element without scaling
        // anew, so the tiles are taken to be equally wide.
        letter->SetScale(ScaleToWidth(*letter, 100));
        AddChild(letter);
        initialSprites[static_cast<size_t>(i)] = letter;
    }

    _columnMarker = std::make_shared<FSprite>("brackets");
    _columnMarker->SetScale(ScaleToWidth(*_columnMarker, 116));
    // Hidden until TakeKey uses a key, as the arrow buttons work without a current column.
    _columnMarker->SetVisible(false);
    AddChild(_columnMarker);
    // Needs the letter sprites and the marker in place, since it moves the marker onto a letter.
    SetColumn(0);

    _submitButton =
        std::make_shared<ChangeElementButton>("control_button_2", "control_button_2_active");
    _submitButton->SetPosition(0, -150);
    _submitButton->SignalRelease.Connect([this](Button&) { HandleSubmitRelease(); });
    AddChild(_submitButton);
    auto ok = std::make_shared<FSprite>("button_icon_ok");
    ok->SetColor(style.color);
    ok->SetPosition(-80, -150);
    ok->SetScale(ScaleToHeight(*ok, 40));
    AddChild(ok);
    auto submit = std::make_shared<FLabel>(style.fontNameBoldItalic, "SUBMIT");
    submit->SetColor(style.color);
    submit->SetAnchor(0, 0.5f);
    submit->SetPosition(-50, -150);
    submit->SetScale(style.defaultLabelScale * 0.45f);
    AddChild(submit);
}

void NewHighscoreInitialsPagelet::ShowLetter(int column) {
    const size_t i = static_cast<size_t>(column);
    initialSprites[i]->SetElementByName(LetterElement(initialChars[i]));
}

void NewHighscoreInitialsPagelet::SetColumn(int column) {
    // Clamping means that a letter typed in the last column stays there: typing A, B, C, D from
    // the start leaves A, B, D.
    _column = std::clamp(column, 0, 2);
    _columnMarker->SetPosition(initialSprites[static_cast<size_t>(_column)]->GetX(),
                               initialSprites[static_cast<size_t>(_column)]->GetY());
}

bool NewHighscoreInitialsPagelet::TakeKey(FKey key) {
    const size_t i = static_cast<size_t>(_column);
    if (auto letter = LetterOf(key)) {
        initialChars[i] = *letter;
        ShowLetter(_column);
        SetColumn(_column + 1);
    } else if (key == FKey::Backspace) {
        // Moves back without clearing, since every column has to hold a letter.
        SetColumn(_column - 1);
    } else if (key == FKey::Up || key == FKey::Down) {
        initialChars[i] = key == FKey::Up ? StepUp(initialChars[i]) : StepDown(initialChars[i]);
        ShowLetter(_column);
    } else if (key == FKey::Left || key == FKey::Right) {
        SetColumn(_column + (key == FKey::Right ? 1 : -1));
    } else if (key == FKey::Enter) {
        // Returns early: submitting may close the dialog, so the marker is left alone.
        HandleSubmitRelease();
        return true;
    } else {
        return false;
    }
    _columnMarker->SetVisible(true);
    return true;
}

// One handler serves all six buttons and finds the column by comparing addresses. The current
// column for the keys does not move.
void NewHighscoreInitialsPagelet::HandleArrowRelease(Button& button) {
    for (size_t i = 0; i < 3; ++i) {
        if (upButtons[i].get() == &button) {
            initialChars[i] = StepUp(initialChars[i]);
        } else if (downButtons[i].get() == &button) {
            initialChars[i] = StepDown(initialChars[i]);
        } else {
            continue;
        }
        ShowLetter(static_cast<int>(i));
        return;
    }
}

void NewHighscoreInitialsPagelet::HandleSubmitRelease() {
    // One game, one entry, however often SUBMIT is pressed.
    if (_submitted) return;
    // Set before anything is stored, so a second release or Enter, even one arriving during the
    // save, ends at the check above.
    _submitted = true;
    initials = initialChars;
    // Read anew, changed as a local copy and written back; without SetHiscoreTable the entry would
    // be lost.
    HiscoreTable table = Preferences::GetHiscoreTable(_levelName);
    table.AddScore(_score, initials, _gameTime, DateTime::NowTicks());
    Preferences::SetHiscoreTable(_levelName, table);
    Preferences::SetPreviousInitials(initials);
    if (TavixBehaviour* behaviour = TavixBehaviour::INSTANCE) {
        behaviour->ShowDialog(DialogId::NONE);
        behaviour->ShowToast("HIGHSCORE SAVED!");
    }
}

}  // namespace tavix
