/*
 * Builds the whole screen once from the stored level choice: surround, board preview, a box of up
 * to ten score rows, then the title bar and bottom controls. Start runs the base class's start and
 * then CreateAndAddChildren, which reads the level name and its table from Preferences. Board and
 * bottom children are first added to the screen itself and then gathered into a band from the
 * child count noted before them, so the order of the additions matters.
 */
#include "screens/HighscoresScreen.h"

#include <array>
#include <cstdio>
#include <utility>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "levels/Levels.h"
#include "persistence/HiscoreTable.h"
#include "persistence/Preferences.h"
#include "screens/RowedBar.h"
#include "widgets/Button.h"

namespace tavix {

namespace {
using UI = UIConstants;
constexpr float S = UI::BOARD_SIZE;
}  // namespace

std::string HighscoresScreen::FormatTime(float time) {
    if (time == -1) return "";
    // Both casts cut off fractions: 125.7 gives 2 minutes and 5 seconds, shown as 02:05, and 6000
    // gives 100 minutes, shown as 100:00.
    const int minutes = static_cast<int>(time / 60);
    const int seconds = static_cast<int>(time - static_cast<float>(minutes) * 60);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, minutes > 99 ? "%03d:%02d" : "%02d:%02d", minutes,
                  seconds);
    return buffer;
}

void HighscoresScreen::Start() {
    BaseScreen::Start();
    CreateAndAddChildren();
}

void HighscoresScreen::CreateAndAddChildren() {
    const std::string selected = Preferences::GetSelectedLevelName();
    const FVector2 b = UI::BOARD_POS;
    AddSurround(selected);
    // Children from this index on go into the board band below; the surround was added before it
    // and stays outside.
    const int boardFirst = GetChildCount();
    AddLevelPreview(selected, boardBackgroundSprite, cpuSprite);

    auto box = std::make_shared<FSprite>("box");
    box->SetPosition(b);
    // Brings the box to 416 units wide whatever its image size. A missing element or a zero width
    // leaves it unscaled, which avoids a division by zero.
    if (box->GetElement() && box->GetElement()->sourceWidth > 0) {
        box->SetScale(416 / box->GetElement()->sourceWidth);
    }
    AddChild(box);
    auto heading = std::make_shared<FSprite>("highscores");
    heading->SetPosition(b.x, b.y + 0.325f * S);
    AddChild(heading);
    auto title = AddLabel(Levels::GetLevelTitleByName(selected), b.x, b.y + 0.2f * S,
                          UI::GAME_OVER_TITLE_SCALE);
    title->SetColor(UI::HEADING_COLOR);

    const HiscoreTable table = Preferences::GetHiscoreTable(selected);
    const auto& scores = table.GetScoreList();
    // A table with fewer than ten scores just leaves the lower rows out. Rows step down by 0.05 S
    // from 0.125 S, so the tenth stands at -0.325 S.
    for (size_t k = 0; k < scores.size() && k < 10; ++k) {
        const float y = 0.125f * S - static_cast<float>(k) * 0.05f * S;
        auto rank =
            AddLabel(std::to_string(k + 1) + ".", b.x - 0.4f * S, y, UI::GAME_OVER_LABEL_SCALE);
        rank->SetAnchorX(0);
        rank->SetColor(UI::HEADING_COLOR);
        const float delay = 0.06f * static_cast<float>(k);
        const std::array<std::pair<std::string, float>, 3> cells{
            std::pair{scores[k].GetName(), b.x - 0.15f * S},
            std::pair{FormatTime(scores[k].GetTime()), b.x + 0.1f * S},
            std::pair{std::to_string(scores[k].GetScore()), b.x + 0.4f * S}};
        for (size_t c = 0; c < cells.size(); ++c) {
            // Cells start at scale 0 and grow in turn, left to right and down the rows: the last
            // cell of the tenth row waits 0.54 + 0.04 = 0.58 seconds.
            auto label = AddLabel(cells[c].first, cells[c].second, y, 0);
            label->SetAnchorX(1);
            AddTween(label, 0.2f,
                     FTweenConfig()
                         .Scale(UI::GAME_OVER_LABEL_SCALE)
                         .Ease(FEase::Linear)
                         .Delay(delay + 0.02f * static_cast<float>(c)));
        }
    }

    // Has to come before the title bar is added, or the bar would be gathered into the board band
    // too.
    GatherIntoBand(Band::BOARD, boardFirst);
    AddTitleBar("title", AddBand(Band::TOP).get());
    const int bottomFirst = GetChildCount();
    const float y = UI::CONTROL_BAR_POS.y;
    const float bw = UI::CONTROL_BAR_BUTTON_WIDTH;
    auto options = AddControlButton(*this, -1.5f * bw, y, "control_button", "control_button_active",
                                    "settings_icon", "OPTIONS");
    options->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowDialog(DialogId::OPTIONS); });
    levelsButton = AddControlButton(*this, -0.5f * bw, y, "control_button", "control_button_active",
                                    "levels_icon", "LEVELS");
    levelsButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowScreen(ScreenId::LEVEL_SELECT); });
    std::shared_ptr<FSprite> playIcon;
    playButton = AddControlButton(*this, bw, y, "control_button_2", "control_button_2_active",
                                  "play_icon", "", &playIcon);
    playIcon->SetAnchorX(1);
    playIcon->SetX(2 * bw - 5);
    AddTween(playIcon, 0.5f, FTweenConfig().Alpha(0).PingPong(-1));
    playButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowScreen(ScreenId::GAME_IN_PROGRESS); });

    auto name =
        AddLabel(selected, UI::CONTROL_BAR_POS.x + 5, y + 29, UI::CONTROL_BUTTON_TITLE_SCALE);
    name->SetAnchor(0, 1);
    auto description = AddLabel(Levels::GetLevelDescriptionByName(selected),
                                UI::CONTROL_BAR_POS.x + 5, y, UI::CONTROL_BUTTON_LABEL_SCALE);
    description->SetAnchor(0, 1);
    // The cast is unchecked, so it relies on the bottom band being a RowedBar.
    std::static_pointer_cast<RowedBar>(GatherIntoBand(Band::BOTTOM, bottomFirst))
        ->SetRows(RowedBar::Halves());
    ApplyLayout();
}

}  // namespace tavix
