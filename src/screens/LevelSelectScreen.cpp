/*
 * Lets the player pick one of nine levels and keeps the choice in Preferences.
 * CreateAndAddChildren builds the buttons, the preview and all the level texts from the stored
 * name, and SelectLevel later changes only what differs between the old and the new choice. The
 * four static tables and the per-level member arrays share one index, so entry i of each belongs
 * to the same level. The level name is the key for Preferences and for the lookups in Levels.
 */
#include "screens/LevelSelectScreen.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "effects/ParticleUtils.h"
#include "effects/WispManager.h"
#include "levels/Levels.h"
#include "persistence/Preferences.h"
#include "platform/Platform.h"
#include "screens/RowedBar.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

namespace {
using UI = UIConstants;
}  // namespace

// These names are compared with the stored selection and passed to Levels, so the spelling counts,
// including the quotes around BLACK ICE and the exclamation mark of TRAPPED!.
const std::array<std::string, LevelSelectScreen::LEVEL_COUNT>&
LevelSelectScreen::buttonLevelNames() {
    static const std::array<std::string, LEVEL_COUNT> names{
        "EASY",        "NORMAL",        "HARD",      "TROJAN SWARM", "TRAPPED!",
        "FORKED PATH", "\"BLACK ICE\"", "DRIP FEED", "LAST STAND"};
    return names;
}

// The empty lines leave room for the icon between a first word above and a second below. One-word
// labels start with a blank line, which CreateAndAddChildren looks for when it places them.
const std::array<std::string, LevelSelectScreen::LEVEL_COUNT>&
LevelSelectScreen::buttonLabelStrings() {
    static const std::array<std::string, LEVEL_COUNT> labels{
        " \n\n\nEASY",       " \n\n\nNORMAL",  " \n\n\nHARD",
        "TROJAN\n\n\nSWARM", " \n\n\nTRAPPED", "FORKED\n\n\nPATH",
        "BLACK\n\n\nICE",    "DRIP\n\n\nFEED", "LAST\n\n\nSTAND"};
    return labels;
}

// Same order as buttonLevelNames. The element name need not follow the level name: TRAPPED! uses
// select_surrounded.
const std::array<std::string, LevelSelectScreen::LEVEL_COUNT>&
LevelSelectScreen::selectButtonAtlasElements() {
    static const std::array<std::string, LEVEL_COUNT> elements{
        "select_easy",         "select_normal",     "select_hard",
        "select_trojan_swarm", "select_surrounded", "select_forked_path",
        "select_black_ice",    "select_drip_feed",  "select_last_stand"};
    return elements;
}

// Derived from the plain names on the first call and then kept, so each plain element needs a
// partner in the atlas with the _highlighted ending.
const std::array<std::string, LevelSelectScreen::LEVEL_COUNT>&
LevelSelectScreen::selectButtonHighlightedAtlasElements() {
    static const std::array<std::string, LEVEL_COUNT> elements = [] {
        std::array<std::string, LEVEL_COUNT> result;
        for (size_t i = 0; i < LEVEL_COUNT; ++i) {
            result[i] = selectButtonAtlasElements()[i] + "_highlighted";
        }
        return result;
    }();
    return elements;
}

void LevelSelectScreen::Start() {
    BaseScreen::Start();
    CreateAndAddChildren();
}

void LevelSelectScreen::HandleUpdate(float seconds) {
    // An open dialog holds up both the base update and the wisps of this screen.
    if (TavixBehaviour::INSTANCE && TavixBehaviour::INSTANCE->IsDialogOpen()) return;
    BaseScreen::HandleUpdate(seconds);
    // Wisps run at twice their usual rate on this screen.
    WispManager::INSTANCE()->Update(seconds);
}

void LevelSelectScreen::CreateAndAddChildren() {
    const std::string selected = Preferences::GetSelectedLevelName();
    AddSurround(selected);
    auto board = AddBand(Band::BOARD);
    AddLevelPreview(selected, boardBackgroundSprite, cpuSprite, board.get());

    // The board is split into 15 units across: a margin of 2, three buttons of 3 with gaps of 1
    // between them, and a margin of 2. Centres therefore lie 3.5, 7.5 and 11.5 units from the left
    // and top edges. Button 5 is in column 2, row 1: 11.5 units across and 7.5 down.
    const float u = UI::BOARD_SIZE / 15;
    for (size_t i = 0; i < LEVEL_COUNT; ++i) {
        const bool isSelected = buttonLevelNames()[i] == selected;
        const float x = 1.5f * u + 2 * u + (UI::BOARD_POS.x - UI::BOARD_HALF_SIZE) +
                        4 * u * static_cast<float>(i % 3);
        const float y = UI::BOARD_HALF_SIZE + UI::BOARD_POS.y - 2 * u -
                        4 * u * static_cast<float>(i / 3) - 1.5f * u;
        auto container = std::make_shared<FContainer>();
        container->SetPosition(x, y);
        // The container is scaled rather than the sprite, so icon, label and touch button grow
        // together.
        if (isSelected) container->SetScale(SELECTED_BUTTON_SCALE);
        auto sprite =
            std::make_shared<FSprite>(isSelected ? selectButtonHighlightedAtlasElements()[i]
                                                 : selectButtonAtlasElements()[i]);
        sprite->SetScale(3 * u / 200);
        container->AddChild(sprite);
        auto label = AddLabel(buttonLabelStrings()[i], 0, 0, UI::LEVEL_SELECT_BUTTON_LABEL_SCALE,
                              container.get());
        if (buttonLabelStrings()[i].rfind(" \n", 0) == 0) {
            // Labels are anchored on their glyphs, so a blank first line would pull a single
            // word up onto the icon; put it on the bottom line, where a second word goes.
            const std::string& font = UI::STYLE().fontNameNormal;
            // Two throwaway labels measure a four-line and a one-line text. Half the difference,
            // at the label's scale, is how far a single centred line must move down to reach the
            // fourth line: heights of 100 and 25 give 37.5 before scaling.
            const float twoLines = FLabel(font, "X\n\n\nX").GetTextRect().height;
            const float oneLine = FLabel(font, "X").GetTextRect().height;
            label->SetY(-(twoLines - oneLine) / 2 * UI::LEVEL_SELECT_BUTTON_LABEL_SCALE);
        }
        auto button = std::make_shared<ChangeElementButton>("blank_200x200", "select_level_active");
        button->SetScale(0.48f);
        // Captured by value, as i has moved on by the time the button is released.
        const int index = static_cast<int>(i);
        button->SignalRelease.Connect([this, index](Button&) { SelectLevel(index); });
        container->AddChild(button);
        board->AddChild(container);
        _selectButtonContainers[i] = container;
        selectSprites[i] = sprite;
        selectButtons[i] = button;
        // The unscaled outline of the button, kept for the wisps that SelectLevel sends along its
        // edges.
        selectButtonRects[i] = FRect(x - 1.5f * u, y - 1.5f * u, 3 * u, 3 * u);
    }

    // Added after the buttons, so the wisps are drawn over them.
    board->AddChild(WispManager::INSTANCE());
    AddTitleBar("title", AddBand(Band::TOP).get());

    auto bottom = AddBand(Band::BOTTOM);
    std::static_pointer_cast<RowedBar>(bottom)->SetRows(RowedBar::Halves());
    ApplyLayout();
    const float y = UI::CONTROL_BAR_POS.y;
    const float bw = UI::CONTROL_BAR_BUTTON_WIDTH;
    optionsButton =
        AddControlButton(*bottom, UI::CONTROL_BAR_POS.x - 1.5f * bw, y, "control_button",
                         "control_button_active", "settings_icon", "OPTIONS");
    optionsButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowDialog(DialogId::OPTIONS); });
    highscoresButton = AddControlButton(*bottom, -0.5f * bw, y, "control_button",
                                        "control_button_active", "highscores_icon", "HIGHSCORES");
    highscoresButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowScreen(ScreenId::HIGHSCORES); });
    std::shared_ptr<FSprite> playIcon;
    playButton = AddControlButton(*bottom, bw, y, "control_button_2", "control_button_2_active",
                                  "play_icon", "", &playIcon);
    playIcon->SetAnchorX(1);
    playIcon->SetX(2 * bw - 5);
    AddTween(playIcon, 0.5f, FTweenConfig().Alpha(0).PingPong(-1));
    playButton->SignalRelease.Connect(
        [](Button&) { TavixBehaviour::INSTANCE->ShowScreen(ScreenId::GAME_IN_PROGRESS); });

    // All nine titles and descriptions are made in the same spot with only the selected pair
    // visible, so a new choice needs just a change of visibility.
    for (size_t i = 0; i < LEVEL_COUNT; ++i) {
        const std::string& name = buttonLevelNames()[i];
        auto title = AddLabel(name, UI::CONTROL_BAR_POS.x + 5, y + 29,
                              UI::CONTROL_BUTTON_TITLE_SCALE, bottom.get());
        title->SetAnchor(0, 1);
        auto description =
            AddLabel(Levels::GetLevelDescriptionByName(name), UI::CONTROL_BAR_POS.x + 5, y,
                     UI::CONTROL_BUTTON_LABEL_SCALE, bottom.get());
        description->SetAnchor(0, 1);
        const bool isSelected = name == selected;
        title->SetVisible(isSelected);
        description->SetVisible(isSelected);
        levelTitleLabels[i] = title;
        levelDescriptionLabels[i] = description;
    }
}

// An index out of range or the level already selected changes nothing, so a second tap starts no
// new wisps or tween.
void LevelSelectScreen::SelectLevel(int index) {
    if (index < 0 || index >= LEVEL_COUNT) return;
    const size_t i = static_cast<size_t>(index);
    // Read before the new name is stored, since the loop below needs the old one to find the
    // button to reset.
    const std::string current = Preferences::GetSelectedLevelName();
    if (buttonLevelNames()[i] == current) return;
    Preferences::SetSelectedLevelName(buttonLevelNames()[i]);
    for (size_t j = 0; j < LEVEL_COUNT; ++j) {
        // If the stored name matches none of the nine, no button is reset and the new one is
        // simply highlighted.
        if (buttonLevelNames()[j] != current) continue;
        selectSprites[j]->SetElementByName(selectButtonAtlasElements()[j]);
        // A level picked moments ago may still be growing; its tween would go on changing the
        // scale after it is set back to 1.
        Platform::Current().Tweens().RemoveTweensOf(_selectButtonContainers[j].get());
        _selectButtonContainers[j]->SetScale(1);
        levelTitleLabels[j]->SetVisible(false);
        levelDescriptionLabels[j]->SetVisible(false);
    }
    selectSprites[i]->SetElementByName(selectButtonHighlightedAtlasElements()[i]);
    ParticleUtils::AddWispsAlongEdges(selectButtonRects[i], 1);
    AddTween(_selectButtonContainers[i], 0.5f,
             FTweenConfig().Scale(SELECTED_BUTTON_SCALE).Ease(FEase::BounceOut));
    levelTitleLabels[i]->SetVisible(true);
    levelDescriptionLabels[i]->SetVisible(true);
    // The existing preview sprites are reused for the new level instead of being made again.
    PlaceLevelPreview(buttonLevelNames()[i], *boardBackgroundSprite, *cpuSprite);
    SetSurroundLevel(buttonLevelNames()[i]);
}

}  // namespace tavix
