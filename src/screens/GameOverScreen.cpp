/*
 * Settles the result of a finished game and shows it over the final board. The constructor works
 * out time, bonuses and the need for a highscore dialog and stores them in the shared player data;
 * Start then builds the children from those values and plays the matching sound. HandleUpdate
 * opens the highscore dialog once if it was asked for. Without a level or player data the score
 * panel is left out, but the title and control bar are still built.
 */
#include "screens/GameOverScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameSounds.h"
#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "levels/BaseLevel.h"
#include "levels/Level.h"
#include "persistence/HiscoreTable.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/GameOverControlBarContainer.h"

namespace tavix {

namespace {

using UI = UIConstants;
// The board's side is the unit for the panel's offsets, so the rows keep their proportions if the
// board size changes.
constexpr float S = UI::BOARD_SIZE;

// Pads with zeros to at least seven characters, so 1234 gives "0001234"; a longer number is
// printed whole, not cut.
std::string SevenDigits(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%07d", value);
    return buffer;
}

bool HasParTime(const Level& level) {
    return level.GetParTime() != BaseLevel::NO_PAR_TIME;
}

}  // namespace

// Rounds to one decimal and drops a lone zero before the point: 12.34 gives "12.3", 0.5 gives ".5"
// and -0.5 gives "-.5".
std::string GameOverScreen::FormatPercent(float value) {
    const double rounded = std::round(static_cast<double>(value) * 10) / 10;
    // Large enough for any finite float: up to 39 digits, a sign, the point, one decimal and the
    // terminator.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

// Keeps the text six characters wide up to 999 minutes: 5 and 7 give " 05:07", 125 and 3 give
// "125:03".
std::string GameOverScreen::FormatTime(int minutes, int seconds) {
    char buffer[32];
    if (minutes < 100) {
        std::snprintf(buffer, sizeof buffer, " %02d:%02d", minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%03d:%02d", minutes, seconds);
    }
    return buffer;
}

GameOverScreen::GameOverScreen() {
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    if (!behaviour || !behaviour->currentLevel || !behaviour->playerGameData) return;
    const Level& level = *behaviour->currentLevel;
    PlayerGameData& player = *behaviour->playerGameData;
    const float t = player.totalGameTime;
    const float par = level.GetParTime();
    // The comparison is strict and uses the unrounded time, so finishing exactly on par earns no
    // bonus.
    parBeaten = player.won && HasParTime(level) && t < par;
    // The fraction is dropped: 125.9 seconds becomes 125, shown as 2 minutes and 5 seconds.
    const int whole = static_cast<int>(t);
    player.timeMinutes = whole / 60;
    player.timeSeconds = whole % 60;
    // Near the top of int32 the float product may round up past it; the bonus stops below.
    const float timeBonus = (1 - t / par) * static_cast<float>(player.score);
    // With a time of 90, a par of 120 and a score of 1000 the bonus is 0.25 * 1000 = 250. The cap
    // is the largest float below 2^31; converting a larger one to int would be undefined. Without
    // a beaten par the product is ignored, whatever the level's par value made of it.
    player.timeBonus = parBeaten ? static_cast<int>(std::min(timeBonus, 2147483520.0f)) : 0;
    player.powerBonus = parBeaten ? player.power : 0;
    // One result for the test, the dialog and the record: the total, in this level's table.
    const int total = player.GetTotalScore();
    const HiscoreTable table = Preferences::GetHiscoreTable(level.GetName());
    // A total that only equals the lowest score in the table does not ask for the dialog.
    player.needHiscoreDialog = total > table.GetLowestScore();
}

// Missing player data counts as a defeat here.
void GameOverScreen::Start() {
    BaseScreen::Start();
    CreateAndAddChildren();
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    if (behaviour && behaviour->playerGameData && behaviour->playerGameData->won) {
        GameSounds::PlayVictory();
    } else {
        GameSounds::PlayDefeat();
    }
}

void GameOverScreen::HandleUpdate(float seconds) {
    (void)seconds;  // the final board and its particles stay as they were
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    if (!behaviour || !behaviour->playerGameData) return;
    if (behaviour->playerGameData->needHiscoreDialog) {
        // Cleared before the dialog is shown, so later updates do not open it again.
        behaviour->playerGameData->needHiscoreDialog = false;
        behaviour->ShowDialog(DialogId::NEW_HIGHSCORE);
    }
}

// Anchored at its left edge, 0.4 of the board's side left of centre; the values end at the same
// distance on the right.
void GameOverScreen::AddHeading(const std::string& heading, float y, float scale) {
    const FVector2 b = UI::BOARD_POS;
    auto title = AddLabel(heading, b.x - 0.4f * S, y, scale);
    title->SetAnchorX(0);
    title->SetColor(UI::HEADING_COLOR);
}

std::shared_ptr<FLabel> GameOverScreen::AddNote(const std::string& text, float y) {
    auto note = AddLabel(text, UI::BOARD_POS.x - 0.4f * S, y, UI::GAME_OVER_LABEL_TINY_SCALE);
    note->SetAnchorX(0);
    note->SetColor(UI::HEADING_COLOR);
    return note;
}

void GameOverScreen::CreateAndAddChildren() {
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    const FVector2 b = UI::BOARD_POS;
    // Offsets for a row with two lines on its left: the heading moves up by g and the note down by
    // h, around the height of the row's value.
    const float g = 0.02f * S;
    const float h = -0.01f * S;
    if (behaviour && behaviour->currentLevel) AddSurround(behaviour->currentLevel->GetName());
    // Taken after the surround is added, so that GatherIntoBand below starts at the first child of
    // the board's part.
    const int boardFirst = GetChildCount();
    if (behaviour && behaviour->currentLevel && behaviour->playerGameData) {
        Level& level = *behaviour->currentLevel;
        const PlayerGameData& player = *behaviour->playerGameData;
        auto board = level.GetBoard();
        board->SetPosition(b);
        AddChild(board);
        AddChild(PopManager::INSTANCE());
        AddChild(WispManager::INSTANCE());
        AddChild(TavixWordParticleManager::INSTANCE());

        auto box = std::make_shared<FSprite>("box");
        box->SetPosition(b);
        // Guards against a missing element and a division by zero; otherwise the box is scaled to
        // a width of 416, so a source 208 wide gets a scale of 2.
        if (box->GetElement() && box->GetElement()->sourceWidth > 0) {
            box->SetScale(416 / box->GetElement()->sourceWidth);
        }
        AddChild(box);
        auto result = std::make_shared<FSprite>(player.won ? "victory" : "defeat");
        result->SetPosition(b.x, b.y + 0.325f * S);
        AddChild(result);

        auto title = AddLabel(level.GetName() + " (PAR TIME " + level.GetParTimeString() + ")", b.x,
                              b.y + 0.2f * S, UI::GAME_OVER_TITLE_SCALE);
        title->SetColor(UI::HEADING_COLOR);

        const float t = player.totalGameTime;
        const float par = level.GetParTime();
        const bool hasPar = HasParTime(level);
        // Each value starts at scale 0 and bounces up to full size. The delays passed below rise
        // from 0 to 2 in steps of 0.5, so the rows appear from top to bottom, each starting before
        // the one above has finished.
        auto value = [this, b](const std::string& text, float y, float delay) {
            auto label = AddLabel(text, b.x + 0.4f * S, y, 0);
            label->SetAnchorX(1);
            AddTween(label, 1,
                     FTweenConfig()
                         .Scale(UI::GAME_OVER_LABEL_SCALE)
                         .Ease(FEase::BounceOut)
                         .Delay(delay));
        };

        AddHeading("SCORE:", b.y + 0.1f * S, UI::GAME_OVER_LABEL_SCALE);
        value(SevenDigits(player.score), b.y + 0.1f * S, 0);

        if (parBeaten) {
            AddHeading("TIME:", b.y + g, UI::GAME_OVER_LABEL_SMALL_SCALE);
            // For a time of 90 against a par of 120 this reads "75.0% OF PAR TIME", and the time
            // bonus note below "SCORE X 25.0%".
            AddNote(FormatPercent(t * 100 / par) + "% OF PAR TIME", b.y + h);
        } else {
            AddHeading("TIME:", b.y, UI::GAME_OVER_LABEL_SCALE);
        }
        value(FormatTime(player.timeMinutes, player.timeSeconds), b.y, 0.5f);

        const float bonusY = b.y - 0.1f * S;
        AddHeading("TIME BONUS:", bonusY + g, UI::GAME_OVER_LABEL_SMALL_SCALE);
        std::string timeNote;
        // The order of the tests matters: once a missing par and a beaten par are ruled out, a win
        // can only mean a time at or over par, and what remains is a game not won. The power note
        // follows the same order.
        if (!hasPar) {
            timeNote = "(LEVELS WITH PAR TIME ONLY)";
        } else if (parBeaten) {
            timeNote = "SCORE X " + FormatPercent(100 - t * 100 / par) + "%";
        } else if (player.won) {
            timeNote = "BEAT PAR TIME FOR BONUS!";
        } else {
            timeNote = "BEAT LEVEL FOR TIME BONUS!";
        }
        AddNote(timeNote, bonusY + h);
        value(SevenDigits(player.timeBonus), bonusY, 1);

        const float powerY = b.y - 0.2f * S;
        AddHeading("POWER BONUS:", powerY + g, UI::GAME_OVER_LABEL_SMALL_SCALE);
        std::string powerNote;
        if (!hasPar) {
            powerNote = "(LEVELS WITH PAR TIME ONLY)";
        } else if (parBeaten) {
            powerNote = std::to_string(player.power) + " POWER REMAINING";
        } else if (player.won) {
            powerNote = "BEAT PAR TIME FOR BONUS!";
        } else {
            powerNote = "BEAT LEVEL FOR POWER BONUS!";
        }
        AddNote(powerNote, powerY + h);
        value(SevenDigits(player.powerBonus), powerY, 1.5f);

        AddHeading("TOTAL:", b.y - 0.3f * S, UI::GAME_OVER_LABEL_SCALE);
        value(SevenDigits(player.GetTotalScore()), b.y - 0.3f * S, 2);

        // Shown only where a win could have earned bonuses, so not on a level without a par time.
        if (!player.won && hasPar) {
            auto complete = AddLabel("(COMPLETE LEVEL FOR BONUSES!)", b.x, b.y - 0.4f * S,
                                     UI::GAME_OVER_TITLE_SCALE);
            complete->SetColor(UI::HEADING_COLOR);
        }
    }
    GatherIntoBand(Band::BOARD, boardFirst);
    // A win is headed as one; GAME OVER is for a lost or abandoned game.
    const bool won = behaviour && behaviour->playerGameData && behaviour->playerGameData->won;
    AddTitleBar(won ? "level_won" : "game_over", AddBand(Band::TOP).get());
    controlBar = std::make_shared<GameOverControlBarContainer>();
    controlBar->SetPosition(UI::CONTROL_BAR_POS);
    AddBand(Band::BOTTOM)->AddChild(controlBar);
    FollowBarRows(Band::BOTTOM, controlBar);
}

}  // namespace tavix
