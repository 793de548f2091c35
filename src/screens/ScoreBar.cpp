#include "screens/ScoreBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "app/UIConstants.h"
#include "levels/CreepWave.h"
#include "levels/CreepWaveSequence.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "screens/BarLabel.h"
#include "widgets/ChangeElementButton.h"
#include "widgets/KeyCap.h"

namespace tavix {

namespace {

using UI = UIConstants;

// Each slot of the wave strip stacks so that both read: the creep's picture in the bar's upper
// half, the count and the wave's name in the two lines under it.
constexpr float WAVE_PICTURE_RISE = 9.3f;
constexpr float WAVE_PICTURE_SCALE = 0.53f;
constexpr float WAVE_TEXT_DROP = 10.7f;
// The play mark at the strip's left end, over the bar's chevron.
constexpr float WAVE_STRIP_MARK_X = -51;
constexpr float WAVE_STRIP_MARK_SCALE = 0.3f;
// The wave strip's window, either side of the bar's centre.
constexpr float WAVE_STRIP_HALF_WIDTH = 60;
// The countdown stands just before the next wave's picture, so it is whole in the window from
// the first frame (the picture then enters at the window's right edge).
constexpr float COUNTDOWN_OFFSET = 25;
// The clock ends just before the wave strip, in the titles' row; the speed button is under it,
// after the score's digits.
constexpr float CLOCK_RIGHT_X = -65;
constexpr FVector2 SPEED_BUTTON_POS{-75.5f, -11.5f};
constexpr FVector2 SPEED_BUTTON_SIZE{24, 22};
// The speed button answers a touch anywhere between the score's digits and the wave strip, the
// clock included, for a finger's sake; it lights up there as the wave strip does when pressed.
constexpr FVector2 SPEED_TOUCH_POS{-80, 0};
constexpr FVector2 SPEED_TOUCH_SIZE{36, 44};

// In rows, the first row ends just after the wave strip's window, the second begins before the
// LIVES title.
constexpr float FIRST_ROW_RIGHT = UI::SCORE_BAR_FIRST_ROW_WIDTH - UI::GAME_WIDTH / 2;
constexpr float SECOND_ROW_LEFT = 62;

constexpr FColor RED{1, 0.3f, 0.3f, 1};
constexpr FColor BLACK{0, 0, 0, 1};

const std::array<FColor, 2>& ZeroLivesFlash() {
    static const std::array<FColor, 2> colors{FColor(1, 0, 0, 1), FColor(0.5f, 0, 0, 1)};
    return colors;
}

// At least `digits` digits, zero-padded.
std::string Padded(int value, int digits) {
    char buffer[32];
    if (value < 0) {
        std::snprintf(buffer, sizeof buffer, "-%0*d", digits, -value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    }
    return buffer;
}

}  // namespace

void ScoreBar::Build(const Layers& layers, Actions actions) {
    BuildWaveStrip(layers, std::move(actions.sendNextWave));
    BuildCounters(layers.controls);
    BuildButtons(layers.controls, actions);
}

RowedBar::Rows ScoreBar::Rows() {
    using Align = ScreenLayout::BarRow::Align;
    return {SECOND_ROW_LEFT,
            {-UI::GAME_WIDTH / 2, FIRST_ROW_RIGHT, Align::LEFT},
            {SECOND_ROW_LEFT, UI::GAME_WIDTH / 2, Align::RIGHT}};
}

RowedBar::Rows ScoreBar::WaveStripRows() {
    RowedBar::Rows rows = Rows();
    rows.onlyRow = 0;
    return rows;
}

void ScoreBar::ShowInRows(bool rows) {
    if (barPicture) barPicture->SetVisible(!rows);
    for (const auto& piece : rowPictures) {
        if (piece) piece->SetVisible(rows);
    }
}

void ScoreBar::BuildWaveStrip(const Layers& layers, std::function<void()> sendNextWave) {
    for (size_t k = 0; k < 4; ++k) {
        waveSprites[k] = std::make_shared<FSprite>("creep1_indicator");
        waveSprites[k]->SetY(UI::SCORE_BAR_POS.y + WAVE_PICTURE_RISE);
        waveSprites[k]->SetScale(WAVE_PICTURE_SCALE);
        layers.waveStrip.AddChild(waveSprites[k]);
    }
    for (size_t k = 0; k < 4; ++k) {
        waveLabels[k] = AddLabel(layers.waveStrip, "WAVE", 0, UI::SCORE_BAR_POS.y - WAVE_TEXT_DROP,
                                 UI::WAVE_INDICATOR_SCALE);
    }
    const float countdownY = UI::SCORE_BAR_POS.y + WAVE_PICTURE_RISE - 2;
    const float countdownScale = 1.6f * UI::SCORE_BAR_TITLE_SCALE;
    countdownShadow = AddLabel(layers.waveStrip, "", 1, countdownY - 1, countdownScale);
    countdownShadow->SetColor(BLACK);
    countdownLabel = AddLabel(layers.waveStrip, "", 0, countdownY, countdownScale);
    waveStripButton =
        std::make_shared<ChangeElementButton>("blank_120x42", "select_wave_indicator");
    waveStripButton->SetPosition(UI::SCORE_BAR_POS);
    waveStripButton->SignalRelease.Connect([send = std::move(sendNextWave)](Button&) { send(); });
    layers.highlights.AddChild(waveStripButton);
    // A play mark at the strip's end says that a tap brings the next wave on now.
    auto mark = std::make_shared<FSprite>("button_icon_play");
    mark->SetPosition(UI::SCORE_BAR_POS.x + WAVE_STRIP_MARK_X, UI::SCORE_BAR_POS.y);
    mark->SetScale(WAVE_STRIP_MARK_SCALE);
    mark->SetColor(UI::HEADING_COLOR);
    mark->SetAlpha(0.85f);
    layers.highlights.AddChild(mark);
    KeyCap::Add(layers.highlights, "N", {UI::SCORE_BAR_POS.x - 51, UI::SCORE_BAR_POS.y + 12});
}

void ScoreBar::BuildCounters(FContainer& controls) {
    barPicture = std::make_shared<FSprite>("score_bar");
    barPicture->SetPosition(UI::SCORE_BAR_POS);
    barPicture->SetScale(UI::SCORE_BAR_HEIGHT / 48);
    controls.AddChild(barPicture);
    // Each row's piece, centred on the part of the bar it stands for.
    const std::array<std::pair<const char*, float>, 2> pieces{
        {{"score_bar_first_row", (FIRST_ROW_RIGHT - UI::GAME_WIDTH / 2) / 2},
         {"score_bar_second_row", (SECOND_ROW_LEFT + UI::GAME_WIDTH / 2) / 2}}};
    for (size_t r = 0; r < 2; ++r) {
        rowPictures[r] = std::make_shared<FSprite>(pieces[r].first);
        rowPictures[r]->SetPosition(pieces[r].second, UI::SCORE_BAR_POS.y);
        rowPictures[r]->SetScale(UI::SCORE_BAR_HEIGHT / 48);
        rowPictures[r]->SetVisible(false);
        controls.AddChild(rowPictures[r]);
    }
    const float titleY = UI::SCORE_BAR_POS.y + 9;
    const float counterY = UI::SCORE_BAR_POS.y - 9;
    const std::array<const char*, 3> titles{"SCORE", "LIVES", "POWER"};
    const std::array<float, 3> titleX{-186, 67.5f, 118.5f};
    const std::array<float, 3> counterX{-189, 66, 117};
    std::array<std::shared_ptr<FLabel>*, 3> counters{&scoreLabel, &livesLabel, &powerLabel};
    for (size_t i = 0; i < 3; ++i) {
        auto title = AddLabel(controls, titles[i], titleX[i], titleY, UI::SCORE_BAR_TITLE_SCALE);
        title->SetAnchorX(0);
        title->SetColor(UI::HEADING_COLOR);
        auto counter = AddLabel(controls, "", counterX[i], counterY, UI::SCORE_BAR_LABEL_SCALE);
        counter->SetAnchorX(0);
        *counters[i] = counter;
    }
    clockLabel = AddLabel(controls, "", CLOCK_RIGHT_X, titleY, UI::SCORE_BAR_TITLE_SCALE);
    clockLabel->SetAnchorX(1);
}

void ScoreBar::BuildButtons(FContainer& controls, Actions& actions) {
    const float buttonScale = UI::SCORE_BAR_HEIGHT / 48;
    const float iconScale = UI::SCORE_BAR_HEIGHT / 64;
    muteButton = std::make_shared<ChangeElementButton>("button_normal", "button_active");
    muteButton->SetPosition(UI::SCORE_BAR_LEFT_BUTTON_POS);
    muteButton->SetScale(buttonScale);
    muteIcon = std::make_shared<FSprite>("button_icon_sound");
    unmuteIcon = std::make_shared<FSprite>("button_icon_mute");
    for (auto* icon : {&muteIcon, &unmuteIcon}) {
        (*icon)->SetScale(iconScale / buttonScale);
        muteButton->AddChild(*icon);
    }
    muteButton->SignalRelease.Connect(
        [toggle = std::move(actions.toggleMute)](Button&) { toggle(); });
    controls.AddChild(muteButton);

    pauseButton = std::make_shared<ChangeElementButton>("button_normal", "button_active");
    pauseButton->SetPosition(UI::SCORE_BAR_RIGHT_BUTTON_POS);
    pauseButton->SetScale(buttonScale);
    auto pauseIcon = std::make_shared<FSprite>("button_icon_pause");
    pauseIcon->SetScale(iconScale / buttonScale);
    pauseButton->AddChild(pauseIcon);
    pauseButton->SignalRelease.Connect([pause = std::move(actions.pause)](Button&) { pause(); });
    controls.AddChild(pauseButton);
    KeyCap::Add(controls, "M",
                {UI::SCORE_BAR_LEFT_BUTTON_POS.x + 16, UI::SCORE_BAR_LEFT_BUTTON_POS.y - 16});
    KeyCap::Add(controls, "ESC",
                {UI::SCORE_BAR_RIGHT_BUTTON_POS.x - 16, UI::SCORE_BAR_RIGHT_BUTTON_POS.y - 16});

    auto speedFrame = std::make_shared<FSprite>("button_normal");
    speedFrame->SetPosition(UI::SCORE_BAR_POS.x + SPEED_BUTTON_POS.x,
                            UI::SCORE_BAR_POS.y + SPEED_BUTTON_POS.y);
    speedFrame->SetScaleX(SPEED_BUTTON_SIZE.x / 48);
    speedFrame->SetScaleY(SPEED_BUTTON_SIZE.y / 48);
    controls.AddChild(speedFrame);
    speedButton = std::make_shared<ChangeElementButton>("blank_120x42", "select_wave_indicator");
    speedButton->SetPosition(UI::SCORE_BAR_POS.x + SPEED_TOUCH_POS.x,
                             UI::SCORE_BAR_POS.y + SPEED_TOUCH_POS.y);
    speedButton->SetScaleX(SPEED_TOUCH_SIZE.x / 120);
    speedButton->SetScaleY(SPEED_TOUCH_SIZE.y / 42);
    speedButton->SignalRelease.Connect(
        [cycle = std::move(actions.cycleSpeed)](Button&) { cycle(); });
    controls.AddChild(speedButton);
    // The label is the bar's, so that it keeps its proportions.
    speedLabel = AddLabel(controls, "", speedFrame->GetX(), speedFrame->GetY() - 0.5f,
                          UI::SCORE_BAR_TITLE_SCALE);
    KeyCap::Add(controls, "F",
                {speedFrame->GetX() + SPEED_BUTTON_SIZE.x / 2,
                 speedFrame->GetY() - SPEED_BUTTON_SIZE.y / 2});
    ShowSpeed(1);
}

void ScoreBar::ShowSpeed(int speed) {
    if (speedLabel) speedLabel->SetText("x" + std::to_string(speed));
}

std::string ScoreBar::ClockText(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
    return buffer;
}

void ScoreBar::ShowClock(float totalGameTime, float parTime) {
    if (!clockLabel) return;
    const int shown = totalGameTime > 0 ? static_cast<int>(totalGameTime) : 0;
    if (shown == clockShownSeconds) return;
    clockShownSeconds = shown;
    if (parTime < 0) {
        clockLabel->SetText(ClockText(totalGameTime));
        return;
    }
    clockLabel->SetText(ClockText(totalGameTime) + "/" + ClockText(parTime));
    clockLabel->SetColor(totalGameTime > parTime ? RED : UI::TEXT_COLOR);
}

void ScoreBar::RefreshCounters(const PlayerGameData& player) {
    if (scoreLabel) scoreLabel->SetText(Padded(player.score, 7));
    if (powerLabel) powerLabel->SetText(Padded(player.power, 4));
    if (livesLabel) livesLabel->SetText(Padded(std::max(player.lives, 0), 2));
}

void ScoreBar::UpdateMuteIcons(bool muted) {
    if (muteIcon) muteIcon->SetVisible(!muted);
    if (unmuteIcon) unmuteIcon->SetVisible(muted);
}

void ScoreBar::FlashLives(float totalGameTime) {
    const int k = (static_cast<int>(totalGameTime * 1000) / 500) % 2;
    livesLabel->SetColor(ZeroLivesFlash()[static_cast<size_t>(k)]);
}

void ScoreBar::UpdateWaveStrip(Level& level) {
    auto tracker = level.GetLevelProgressTracker();
    auto sequence = level.GetCreepWaveSequence();
    const float p = tracker->GetProportionElapsedUntilNextWave();
    const int next = tracker->GetNextCreepWaveIndex();
    const std::string count = sequence->GetCreepWaveCountString();
    const float x0 = -60 * p - 60;
    const std::array<std::shared_ptr<CreepWave>, 4> waves{
        tracker->GetPastCreepWave(), tracker->GetPreviousCreepWave(), tracker->GetNextCreepWave(),
        tracker->GetFutureCreepWave()};
    for (size_t k = 0; k < 4; ++k) {
        const auto& wave = waves[k];
        FSprite& sprite = *waveSprites[k];
        FLabel& label = *waveLabels[k];
        if (!wave) {
            sprite.SetVisible(false);
            label.SetVisible(false);
            continue;
        }
        const float x = x0 + 60 * static_cast<float>(k);
        sprite.SetElementByName(wave->GetIndicatorElementName());
        sprite.SetX(x);
        sprite.SetVisible(true);
        label.SetText(std::to_string(next - 1 + static_cast<int>(k)) + "/" + count + "\n" +
                      wave->GetName());
        // A wave's text reads whole or not at all: kept inside the window while its slot is
        // in it, hidden once the slot has left.
        const float halfWidth = label.GetTextRect().width * label.GetScaleX() / 2;
        const float inside = std::max(0.0f, WAVE_STRIP_HALF_WIDTH - halfWidth);
        label.SetX(std::clamp(x, -inside, inside));
        label.SetVisible(std::abs(x) <= WAVE_STRIP_HALF_WIDTH);
    }

    // The seconds left until the next wave, on its picture (rounded up: "1" in the last one).
    const auto& nextWave = waves[2];
    countdownLabel->SetVisible(nextWave != nullptr);
    countdownShadow->SetVisible(nextWave != nullptr);
    if (!nextWave) return;
    const float interval = sequence->GetInterval(next);
    const float left = std::max(0.0f, interval - tracker->GetIntervalProgress());
    const std::string text = std::to_string(static_cast<int>(std::ceil(left))) + "s";
    const float x = x0 + 120 - COUNTDOWN_OFFSET;
    countdownLabel->SetText(text);
    countdownLabel->SetX(x);
    countdownShadow->SetText(text);
    countdownShadow->SetX(x + 1);
}

}  // namespace tavix
