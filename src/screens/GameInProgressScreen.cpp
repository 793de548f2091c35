#include "screens/GameInProgressScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "board/RouteView.h"
#include "creeps/Creep.h"
#include "effects/FSpriteAnimation.h"
#include "effects/FSpriteAnimator.h"
#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "levels/BaseLevel.h"
#include "levels/CreepWave.h"
#include "levels/CreepWaveSequence.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

namespace {

using UI = UIConstants;

constexpr FColor RED{1, 0, 0, 1};
constexpr FColor WHITE{1, 1, 1, 1};
// The tower being placed, where it would close the creeps' last route.
constexpr FColor REFUSED_TINT{1, 0.45f, 0.45f, 1};

// The wave strip stacks each slot so that both read: the creep's picture in the bar's upper
// half, the count and the wave's name in the two lines under it.
constexpr float WAVE_PICTURE_RISE = 9.3f;
constexpr float WAVE_PICTURE_SCALE = 0.53f;
constexpr float WAVE_TEXT_DROP = 10.7f;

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

TavixBehaviour& Behaviour() {
    return *TavixBehaviour::INSTANCE;
}
PlayerGameData& Player() {
    return *TavixBehaviour::INSTANCE->playerGameData;
}
Level& CurrentLevel() {
    return *TavixBehaviour::INSTANCE->currentLevel;
}

std::string CpuElementForLives(int lives) {
    if (lives >= 10) return "cpu";
    if (lives >= 1) return "cpu_damage_" + std::to_string(10 - lives);
    return "cpu_damage_10";
}

}  // namespace

const std::array<FColor, 2>& GameInProgressScreen::ZERO_LIVES_FLASH() {
    static const std::array<FColor, 2> colors{FColor(1, 0, 0, 1), FColor(0.5f, 0, 0, 1)};
    return colors;
}

const std::shared_ptr<const FSpriteAnimation>& GameInProgressScreen::CURSOR_ANIMATION() {
    return Board::CURSOR_ANIMATION();  // the same four frames as the board's own cursor
}

GameInProgressScreen::GameInProgressScreen() = default;
GameInProgressScreen::~GameInProgressScreen() = default;

Board& GameInProgressScreen::GetBoard() const {
    return *CurrentLevel().GetBoard();
}

void GameInProgressScreen::Start() {
    BaseScreen::Start();
    Behaviour().CreateLevel();
    if (!Behaviour().currentLevel) return;  // logged by the catalogue
    Player().Reset(CurrentLevel());
    CurrentLevel().Start();
    CreateAndAddChildren();
    pendingState = GameState::CHOOSING_TOWER;
}

void GameInProgressScreen::Start(const SaveGame& saveGame) {
    (void)saveGame;  // already installed as the current game
    BaseScreen::Start();
    if (!Behaviour().currentLevel) return;
    CreateAndAddChildren();
    pendingState = GameState::CHOOSING_TOWER;
}

FVector2 GameInProgressScreen::FootprintCentre(int x, int y) {
    return {
        UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + UI::BOARD_TILE_SIZE * static_cast<float>(x + 1),
        UI::BOARD_POS.y + UI::BOARD_HALF_SIZE - UI::BOARD_TILE_SIZE * static_cast<float>(y + 1)};
}

void GameInProgressScreen::CreateAndAddChildren() {
    for (auto& layer : layers) {
        layer = std::make_shared<FContainer>();
        AddChild(layer);
    }
    auto boardNode = CurrentLevel().GetBoard();
    boardNode->SetPosition(UI::BOARD_POS);
    layers[LAYER_BOARD]->AddChild(boardNode);
    // Read once: the options cannot be opened during a game.
    if (Preferences::IsShowRoutes()) {
        routeView = std::make_shared<RouteView>();
        AttachRouteView();
        routeView->Update(0, *boardNode);
    }

    layers[LAYER_PARTICLES]->AddChild(PopManager::INSTANCE());
    layers[LAYER_PARTICLES]->AddChild(WispManager::INSTANCE());
    layers[LAYER_PARTICLES]->AddChild(TavixWordParticleManager::INSTANCE());

    for (size_t k = 0; k < 4; ++k) {
        waveIndicatorSprites[k] = std::make_shared<FSprite>("creep1_indicator");
        waveIndicatorSprites[k]->SetY(UI::SCORE_BAR_POS.y + WAVE_PICTURE_RISE);
        waveIndicatorSprites[k]->SetScale(WAVE_PICTURE_SCALE);
        layers[LAYER_WAVE_INDICATOR]->AddChild(waveIndicatorSprites[k]);
    }
    for (size_t k = 0; k < 4; ++k) {
        waveIndicatorLabels[k] =
            AddLabel("WAVE", 0, UI::SCORE_BAR_POS.y - WAVE_TEXT_DROP, UI::WAVE_INDICATOR_SCALE,
                     layers[LAYER_WAVE_INDICATOR].get());
    }

    waveIndicatorClickDetectionButton =
        std::make_shared<ChangeElementButton>("blank_120x42", "select_wave_indicator");
    waveIndicatorClickDetectionButton->SetPosition(UI::SCORE_BAR_POS);
    waveIndicatorClickDetectionButton->SignalRelease.Connect(
        [this](Button&) { SendNextWaveEarly(); });
    layers[LAYER_CONTROL_HIGHLIGHTS]->AddChild(waveIndicatorClickDetectionButton);

    FContainer& controls = *layers[LAYER_CONTROLS];
    auto scoreBar = std::make_shared<FSprite>("score_bar");
    scoreBar->SetPosition(UI::SCORE_BAR_POS);
    scoreBar->SetScale(UI::SCORE_BAR_HEIGHT / 48);
    controls.AddChild(scoreBar);
    const float titleY = UI::SCORE_BAR_POS.y + 9;
    const float counterY = UI::SCORE_BAR_POS.y - 9;
    const std::array<const char*, 3> titles{"SCORE", "LIVES", "POWER"};
    const std::array<float, 3> titleX{-186, 67.5f, 118.5f};
    const std::array<float, 3> counterX{-189, 66, 117};
    std::array<std::shared_ptr<FLabel>*, 3> counters{&scoreLabel, &livesLabel, &powerLabel};
    for (size_t i = 0; i < 3; ++i) {
        auto title = AddLabel(titles[i], titleX[i], titleY, UI::SCORE_BAR_TITLE_SCALE, &controls);
        title->SetAnchorX(0);
        title->SetColor(UI::HEADING_COLOR);
        auto counter = AddLabel("", counterX[i], counterY, UI::SCORE_BAR_LABEL_SCALE, &controls);
        counter->SetAnchorX(0);
        *counters[i] = counter;
    }
    RefreshCounters();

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
    UpdateMuteIcons();
    muteButton->SignalRelease.Connect([this](Button&) { ToggleMute(); });
    controls.AddChild(muteButton);

    pauseButton = std::make_shared<ChangeElementButton>("button_normal", "button_active");
    pauseButton->SetPosition(UI::SCORE_BAR_RIGHT_BUTTON_POS);
    pauseButton->SetScale(buttonScale);
    auto pauseIcon = std::make_shared<FSprite>("button_icon_pause");
    pauseIcon->SetScale(iconScale / buttonScale);
    pauseButton->AddChild(pauseIcon);
    pauseButton->SignalRelease.Connect(
        [](Button&) { Behaviour().ShowDialog(DialogId::PAUSE_MENU); });
    controls.AddChild(pauseButton);

    BuildChooseTowerControlBar();
    controls.AddChild(chooseTowerControlBar);
    selectedTowerControlBar = std::make_shared<SelectedTowerControlBarContainer>(*this);
    selectedTowerControlBar->SetPosition(UI::CONTROL_BAR_POS);
    selectedTowerControlBar->SetVisible(false);
    controls.AddChild(selectedTowerControlBar);
    placingTowerControlBar = std::make_shared<PlacingTowerControlBarContainer>(*this);
    placingTowerControlBar->SetPosition(UI::CONTROL_BAR_POS);
    placingTowerControlBar->SetVisible(false);
    controls.AddChild(placingTowerControlBar);

    // Placement and selection marks over the board.
    FContainer& boardLayer = *layers[LAYER_BOARD];
    for (size_t a = 0; a < 6; ++a) {
        for (size_t b = 0; b < 6; ++b) {
            auto sprite = std::make_shared<FSprite>("cursor_movement_feedback_unblocked");
            sprite->SetScale(UI::BOARD_TILE_SIZE / 32);
            sprite->SetVisible(false);
            const float da = static_cast<float>(a) - 2.5f;
            const float db = static_cast<float>(b) - 2.5f;
            sprite->SetAlpha(1 - std::sqrt(da * da + db * db) / 3.5f);
            towerPositioningFeedbackSprites[a][b] = sprite;
            boardLayer.AddChild(sprite);
        }
    }
    placingTowerSprite =
        std::make_shared<FSprite>(Towers::GetPlacingElementName(0).value_or("gun1_placing"));
    placingTowerSprite->SetScale(2 * UI::BOARD_TILE_SIZE / 100);
    placingTowerSprite->SetVisible(false);
    boardLayer.AddChild(placingTowerSprite);
    bracketsSprite = std::make_shared<FSprite>("brackets");
    bracketsSprite->SetScale(2 * UI::BOARD_TILE_SIZE / 64);
    bracketsSprite->SetVisible(false);
    bracketsElement = bracketsSprite->GetElement();
    bracketsRefusedElement = FAtlasManager::Shared().FindElement("brackets_refused");
    boardLayer.AddChild(bracketsSprite);
    rangeSprite = std::make_shared<FSprite>("range");
    rangeSprite->SetVisible(false);
    boardLayer.AddChild(rangeSprite);
    cursorSprite = std::make_shared<FSprite>("cursor1");
    cursorSprite->SetScale(2 * UI::BOARD_TILE_SIZE / 32);
    cursorSprite->SetVisible(false);
    boardLayer.AddChild(cursorSprite);
    cursorAnimator = std::make_unique<FSpriteAnimator>(CURSOR_ANIMATION());
    UpdateWaveIndicator();
}

void GameInProgressScreen::BuildChooseTowerControlBar() {
    constexpr float COUNT_LABEL_Y = -13.5f;
    constexpr float COST_LABEL_Y = -26;
    chooseTowerControlBar = std::make_shared<FContainer>();
    chooseTowerControlBar->SetPosition(UI::CONTROL_BAR_POS);
    const float bookendX = UI::BOARD_HALF_SIZE - UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH / 2;
    for (float sign : {-1.0f, 1.0f}) {
        auto bookend = std::make_shared<FSprite>("control_tower_bookend");
        bookend->SetPosition(sign * bookendX, 0);
        bookend->SetScale(UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH / 9);
        chooseTowerControlBar->AddChild(bookend);
    }
    const auto& templates = Towers::TEMPLATES();
    const auto& names = Towers::NAMES_BUYABLE();
    for (size_t i = 0; i < BUYABLE_COUNT; ++i) {
        const float x = UI::CONTROL_BAR_TOWER_BOOKEND_WIDTH - UI::BOARD_HALF_SIZE +
                        UI::CONTROL_BAR_TOWER_BUTTON_WIDTH * (static_cast<float>(i) + 0.5f);
        auto button = std::make_shared<FSprite>("control_tower_button");
        button->SetPosition(x, 0);
        button->SetScale(UI::CONTROL_BAR_TOWER_BUTTON_WIDTH / 66);
        chooseTowerControlBar->AddChild(button);
        chooseTowerButtonSprites[i] = button;

        auto icon = std::make_shared<FSprite>(
            Towers::GetIconElementName(static_cast<int>(i)).value_or("blank_2x2"));
        icon->SetPosition(x, 12);
        icon->SetScale(0.4f);
        chooseTowerControlBar->AddChild(icon);
        chooseTowerIconSprites[i] = icon;

        // Under the icon, a limited kind's count and the price share the button's lower part,
        // with room between the icon, the count, the price and the button's edge.
        if (CurrentLevel().GetAvailableTowerCount(names[i]) != BaseLevel::INFINITE_AVAILABLE) {
            chooseTowerAvailabilityLabels[i] =
                AddLabel("", x, COUNT_LABEL_Y, 0.7f * UI::CONTROL_BUTTON_LABEL_SCALE,
                         chooseTowerControlBar.get());
            UpdateAvailableTowerCount(names[i]);
        }

        auto power = std::make_shared<FSprite>("power");
        power->SetAnchorX(0);
        power->SetPosition(x - 18, COST_LABEL_Y + 1.5f);
        power->SetScale(0.1f);
        chooseTowerControlBar->AddChild(power);
        chooseTowerCostIconSprites[i] = power;

        auto cost = AddLabel(std::to_string(templates[i]->GetPurchaseCost()), x + 18, COST_LABEL_Y,
                             UI::CONTROL_BUTTON_LABEL_SCALE, chooseTowerControlBar.get());
        cost->SetAnchorX(1);
        chooseTowerCostLabels[i] = cost;
    }
}

void GameInProgressScreen::RefreshCounters() {
    const PlayerGameData& player = Player();
    if (scoreLabel) scoreLabel->SetText(Padded(player.score, 7));
    if (powerLabel) powerLabel->SetText(Padded(player.power, 4));
    if (livesLabel) livesLabel->SetText(Padded(std::max(player.lives, 0), 2));
}

void GameInProgressScreen::UpdateMuteIcons() {
    const bool muted = Preferences::IsMuteSound();
    if (muteIcon) muteIcon->SetVisible(!muted);
    if (unmuteIcon) unmuteIcon->SetVisible(muted);
}

void GameInProgressScreen::ToggleMute() {
    Preferences::SetMuteSound(!Preferences::IsMuteSound());
    UpdateMuteIcons();
}

void GameInProgressScreen::HandleUpdate(float seconds) {
    if (Behaviour().IsDialogOpen()) return;
    BaseScreen::HandleUpdate(seconds);
    if (!Behaviour().currentLevel || layers[0] == nullptr) return;
    if (pendingState != GameState::NONE) {
        DoSetState();
        // A tower picked while the pointer rests on the board goes there at once.
        if (state == GameState::PLACING_TOWER && lastHover && !placingTowerPositioningInProgress)
            HandleHover(*lastHover);
    }
    PlayerGameData& player = Player();
    if (player.gameOver) return;
    player.totalGameTime += seconds;
    DoLevelUpdate(seconds);
    if (player.gameOver) return;  // this screen is being replaced
    UpdateWaveIndicator();
    if (cursorSprite->IsVisible()) {
        cursorAnimator->Update(seconds);
        cursorSprite->SetElementByName(cursorAnimator->GetCurrentFrame());
    }
    if (placingTowerPositioningInProgress) UpdatePlacingTowerSprites();
    // After the step and the placement, so a re-route shows in the frame it happens.
    if (routeView) routeView->Update(seconds, GetBoard());
    if (player.lives <= 0) {
        const int k = (static_cast<int>(player.totalGameTime * 1000) / 500) % 2;
        livesLabel->SetColor(ZERO_LIVES_FLASH()[static_cast<size_t>(k)]);
    }
    switch (state) {
        case GameState::PLACING_TOWER:
            placingTowerControlBar->HandleUpdate();
            break;
        case GameState::SHOWING_SELECTED_TOWER:
            selectedTowerControlBar->HandleUpdate();
            break;
        case GameState::CHOOSING_TOWER: {
            const auto& templates = Towers::TEMPLATES();
            for (size_t i = 0; i < BUYABLE_COUNT; ++i) {
                chooseTowerCostLabels[i]->SetColor(
                    player.power < templates[i]->GetPurchaseCost() ? RED : WHITE);
            }
            break;
        }
        case GameState::NONE:
            break;
    }
}

void GameInProgressScreen::DoLevelUpdate(float seconds) {
    Level& level = CurrentLevel();
    BoardStepResult& result = level.Update(seconds);
    int scoreSum = 0;
    int powerSum = 0;
    for (const auto& creep : result.creepsKilledList) {
        scoreSum += creep->GetScoreBounty();
        powerSum += creep->GetPowerBounty();
    }
    for (const auto& tower : result.towersSoldList) {
        powerSum += tower->GetSellValue();
        UpdateAvailableTowerCount(tower->GetName());
    }
    const int arrived = static_cast<int>(result.creepsReachedDestinationList.size());
    PlayerGameData& player = Player();
    GetBoard().SetCpuSpriteElement(CpuElementForLives(player.lives));
    AddPlayerScore(result.playerScoreBonus + scoreSum);
    AddPlayerPower(powerSum + result.playerPowerBonus);
    AddPlayerLives(-arrived);
    if (player.lives < 0) {
        player.gameOver = true;
        player.won = false;
    } else if (level.IsFinished()) {
        player.gameOver = true;
        player.won = true;
    }
    if (player.gameOver) Behaviour().ShowScreen(ScreenId::GAME_OVER);
}

void GameInProgressScreen::UpdateWaveIndicator() {
    Level& level = CurrentLevel();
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
        FSprite& sprite = *waveIndicatorSprites[k];
        FLabel& label = *waveIndicatorLabels[k];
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
        label.SetX(x);
        label.SetVisible(true);
    }
}

void GameInProgressScreen::DoSetState() {
    state = pendingState;
    pendingState = GameState::NONE;
    switch (state) {
        case GameState::PLACING_TOWER:
            selectedTower = nullptr;
            selectedTowerControlBar->SetVisible(false);
            chooseTowerControlBar->SetVisible(false);
            placingTowerControlBar->SetPlacingTower(placingTower);
            placingTowerControlBar->SetVisible(true);
            EnableSelectedTowerSprites(false);
            EnableCursor(false);
            break;
        case GameState::SHOWING_SELECTED_TOWER:
            placingTower = nullptr;
            placingTowerControlBar->SetVisible(false);
            placingTowerDragInProgress = false;
            placingTowerPositioningInProgress = false;
            placingTowerHoverInProgress = false;
            chooseTowerControlBar->SetVisible(false);
            selectedTowerControlBar->SetSelectedTower(selectedTower);
            selectedTowerControlBar->SetVisible(true);
            EnablePlacingTowerSprites(false);
            EnableCursor(true);
            EnableSelectedTowerSprites(true);
            break;
        case GameState::CHOOSING_TOWER:
            placingTower = nullptr;
            placingTowerControlBar->SetVisible(false);
            selectedTower = nullptr;
            placingTowerDragInProgress = false;
            placingTowerPositioningInProgress = false;
            placingTowerHoverInProgress = false;
            selectedTowerControlBar->SetVisible(false);
            chooseTowerControlBar->SetVisible(true);
            SetTowerButtonPressedIndex(-1);
            EnableSelectedTowerSprites(false);
            EnablePlacingTowerSprites(false);
            EnableCursor(false);
            break;
        case GameState::NONE:
            break;
    }
    if (CurrentLevel().IsInfinite() && Behaviour().IsTimeForInterstitial()) {
        Behaviour().ShowInterstitial();
    }
}

void GameInProgressScreen::AddPlayerScore(int n) {
    if (n == 0) return;
    Player().score += n;
    RefreshCounters();
}

void GameInProgressScreen::AddPlayerPower(int n) {
    if (n == 0) return;
    Player().power += n;
    RefreshCounters();
}

void GameInProgressScreen::AddPlayerLives(int n) {
    if (n == 0) return;
    Player().lives += n;
    RefreshCounters();
}

void GameInProgressScreen::UpdateAvailableTowerCount(const std::string& towerName) {
    const int limit = CurrentLevel().GetAvailableTowerCount(towerName);
    if (limit == BaseLevel::INFINITE_AVAILABLE) return;
    const int index = Towers::IndexOf(towerName);
    if (index < 0 || index >= BUYABLE_COUNT) return;
    const auto& label = chooseTowerAvailabilityLabels[static_cast<size_t>(index)];
    if (!label) return;
    const int left = limit - GetBoard().GetTowerCount(towerName);
    label->SetText("COUNT: " + std::to_string(left));
    label->SetColor(left <= 0 ? RED : WHITE);
}

void GameInProgressScreen::EnableSelectedTowerSprites(bool enable) {
    if (!rangeSprite) return;
    rangeSprite->SetVisible(enable);
    if (enable) UpdateSelectedTowerSprites();
}

void GameInProgressScreen::UpdateSelectedTowerSprites() {
    if (!selectedTower || !rangeSprite) return;
    rangeSprite->SetScale(UI::BOARD_TILE_SIZE * selectedTower->GetRange() * 2 / 256);
    const auto& position = selectedTower->GetPosition();
    rangeSprite->SetPosition(FootprintCentre(position->x, position->y));
}

void GameInProgressScreen::EnableCursor(bool enable) {
    if (!cursorSprite) return;
    cursorSprite->SetVisible(enable);
    if (enable) cursorSprite->SetPosition(FootprintCentre(cursorPosition.x, cursorPosition.y));
}

// --- Touches and tower placement -------------------------------------------------------------

bool GameInProgressScreen::IsOnBoard(FVector2 position) const {
    const auto& background = GetBoard().GetBackgroundSprite();
    if (!background) return false;
    return background->GetTextureRect().Contains(background->GlobalToLocal(position));
}

std::shared_ptr<Tower> GameInProgressScreen::TowerAt(const FTouch& touch) const {
    for (const auto& tower : GetBoard().GetTowerList()) {
        if (tower->Contains(touch)) return tower;
    }
    return nullptr;
}

int GameInProgressScreen::GetChooseTowerButtonIndex(const FTouch& touch) const {
    for (size_t i = 0; i < BUYABLE_COUNT; ++i) {
        const FSprite& sprite = *chooseTowerButtonSprites[i];
        if (sprite.GetTextureRect().Contains(sprite.GlobalToLocal(touch.position))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameInProgressScreen::SetTowerButtonPressedIndex(int index) {
    if (index == towerButtonPressedIndex) return;
    if (towerButtonPressedIndex >= 0) {
        chooseTowerButtonSprites[static_cast<size_t>(towerButtonPressedIndex)]->SetElementByName(
            "control_tower_button");
    }
    if (index >= 0) {
        chooseTowerButtonSprites[static_cast<size_t>(index)]->SetElementByName(
            "control_tower_button_active");
    }
    towerButtonPressedIndex = index;
}

bool GameInProgressScreen::IsTowerAvailable(int index) const {
    const auto& names = Towers::NAMES_BUYABLE();
    if (index < 0 || index >= static_cast<int>(names.size())) return false;
    const std::string& name = names[static_cast<size_t>(index)];
    const int limit = CurrentLevel().GetAvailableTowerCount(name);
    if (limit == BaseLevel::INFINITE_AVAILABLE) return true;
    return GetBoard().GetTowerCount(name) < limit;
}

void GameInProgressScreen::HandleMultiTouch(const std::vector<FTouch>& touches) {
    if (touches.empty() || !layers[0] || Behaviour().IsDialogOpen()) return;
    if (Player().gameOver) return;
    const FTouch& t = touches.front();
    const bool onBoard = IsOnBoard(t);
    switch (state) {
        case GameState::CHOOSING_TOWER:
            if (!onBoard) {
                const int i = GetChooseTowerButtonIndex(t);
                if (i < 0) return;
                if (t.phase == FTouchPhase::Ended) {
                    if (i == towerButtonPressedIndex) {
                        placingTower = Towers::TEMPLATES()[static_cast<size_t>(i)]->Duplicate();
                        pendingState = GameState::PLACING_TOWER;
                    }
                    SetTowerButtonPressedIndex(-1);
                } else if (t.phase == FTouchPhase::Began) {
                    if (IsTowerAvailable(i)) {
                        SetTowerButtonPressedIndex(i);
                        placingTower = Towers::TEMPLATES()[static_cast<size_t>(i)]->Duplicate();
                    }
                }
                return;
            }
            if (t.phase == FTouchPhase::Moved) {
                if (!placingTowerDragInProgress && towerButtonPressedIndex >= 0 && placingTower) {
                    placingTowerDragInProgress = true;
                    placingTowerPositioningInProgress = true;
                    EnablePlacingTowerSprites(true);
                    placingTowerDragLastTouch = t;
                    placingTowerDragLastTouch.phase = FTouchPhase::Moved;
                    pendingState = GameState::PLACING_TOWER;
                }
            } else if (t.phase == FTouchPhase::Began) {
                selectedTower = nullptr;
                if (auto tower = TowerAt(t)) {
                    selectedTower = tower;
                    cursorPosition = *tower->GetPosition();
                    pendingState = GameState::SHOWING_SELECTED_TOWER;
                }
            }
            return;
        case GameState::SHOWING_SELECTED_TOWER: {
            if (!onBoard || t.phase != FTouchPhase::Began) return;
            auto tower = TowerAt(t);
            if (!tower) {
                pendingState = GameState::CHOOSING_TOWER;
            } else if (tower != selectedTower) {
                selectedTower = tower;
                cursorPosition = *tower->GetPosition();
                pendingState = GameState::SHOWING_SELECTED_TOWER;
            }
            return;
        }
        case GameState::PLACING_TOWER:
            if (!onBoard && !placingTowerDragInProgress) return;
            placingTowerDragLastTouch = t;
            if (t.phase == FTouchPhase::Ended || t.phase == FTouchPhase::Canceled) {
                if (placingTowerDragInProgress) {
                    // A cancelled touch (the window lost focus) only fixes the position.
                    if (t.phase == FTouchPhase::Ended && Preferences::IsDragNDrop() &&
                        PlaceTower()) {
                        pendingState = GameState::CHOOSING_TOWER;
                    }
                    placingTowerControlBar->TowerIsPositioned();
                }
                placingTowerDragInProgress = false;
            } else if (t.phase == FTouchPhase::Began) {
                if (!placingTowerPositioningInProgress) {
                    placingTowerPositioningInProgress = true;
                    EnablePlacingTowerSprites(true);
                }
                placingTowerDragInProgress = true;
                placingTowerHoverInProgress = false;
            }
            return;
        case GameState::NONE:
            return;
    }
}

void GameInProgressScreen::EnablePlacingTowerSprites(bool enable) {
    if (!placingTowerSprite) return;
    placingTowerSprite->SetVisible(enable);
    bracketsSprite->SetVisible(enable);
    rangeSprite->SetVisible(enable);
    if (enable && placingTower) {
        if (auto element =
                Towers::GetPlacingElementName(Towers::IndexOf(placingTower->GetName()))) {
            placingTowerSprite->SetElementByName(*element);
        }
        rangeSprite->SetScale(UI::BOARD_TILE_SIZE * placingTower->GetRange() * 2 / 256);
    }
    if (!enable) {
        for (auto& column : towerPositioningFeedbackSprites) {
            for (auto& sprite : column)
                sprite->SetVisible(false);
        }
        ClearPlacementPreview();
    }
}

void GameInProgressScreen::HandleAddedToStage() {
    BaseScreen::HandleAddedToStage();
    if (routeView && !routeView->GetContainer() && Behaviour().currentLevel) AttachRouteView();
}

void GameInProgressScreen::HandleRemovedFromStage() {
    // The board may be shown on after the game (the game-over screen); its routes stay here.
    if (routeView) routeView->RemoveFromContainer();
    BaseScreen::HandleRemovedFromStage();
}

void GameInProgressScreen::AttachRouteView() {
    Board& board = GetBoard();
    FContainer& layer = *board.GetBackgroundLayer();
    const int background = layer.GetChildIndex(board.GetBackgroundSprite().get());
    layer.AddChildAtIndex(routeView, background + 1);
}

bool GameInProgressScreen::PreviewPlacementAt(const Point& square) {
    if (!routeView) return false;
    const bool refused =
        routeView->PreviewTowerAt(GetBoard(), square) == Board::PlacementRoutes::CLOSED;
    ShowPlacementRefused(refused);
    return refused;
}

void GameInProgressScreen::ClearPlacementPreview() {
    if (!routeView) return;
    routeView->ClearPreview();
    ShowPlacementRefused(false);
}

void GameInProgressScreen::ShowPlacementRefused(bool refused) {
    if (refused == placementRefusedShown || !bracketsSprite) return;
    placementRefusedShown = refused;
    if (bracketsRefusedElement)
        bracketsSprite->SetElement(refused ? bracketsRefusedElement : bracketsElement);
    placingTowerSprite->SetColor(refused ? REFUSED_TINT : WHITE);
}

void GameInProgressScreen::UpdatePlacingTowerSprites() {
    Board& board = GetBoard();
    const auto& background = board.GetBackgroundSprite();
    if (!background) return;
    const FVector2 local = background->GlobalToLocal(placingTowerDragLastTouch.position);
    const float w = background->GetTextureRect().width / 2;
    const float c = w / 10;
    float gx = (w + local.x) / c;
    float gy = Preferences::IsCursorOffset() ? (w - local.y - 2 * c) / c : (w - local.y) / c;
    gx = std::clamp(gx, 1.0f, 19.0f);
    gy = std::clamp(gy, 1.0f, 19.0f);
    // Halves go to the even neighbour.
    cursorPosition.set(static_cast<int32_t>(std::nearbyint(gx)) - 1,
                       static_cast<int32_t>(std::nearbyint(gy)) - 1);
    const bool closesRoute = PreviewPlacementAt(cursorPosition);
    const FVector2 snapped = FootprintCentre(cursorPosition.x, cursorPosition.y);
    if (placingTowerDragInProgress || placingTowerHoverInProgress) {
        bracketsSprite->SetVisible(true);
        bracketsSprite->SetPosition(snapped);
        const FVector2 follow{UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + gx * UI::BOARD_TILE_SIZE,
                              UI::BOARD_POS.y + UI::BOARD_HALF_SIZE - gy * UI::BOARD_TILE_SIZE};
        placingTowerSprite->SetPosition(follow);
        rangeSprite->SetPosition(follow);
    } else {
        bracketsSprite->SetVisible(false);
        placingTowerSprite->SetPosition(snapped);
        rangeSprite->SetPosition(snapped);
    }
    if (!Preferences::IsCursorMovementFeedbackEnabled()) return;
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            FSprite& sprite =
                *towerPositioningFeedbackSprites[static_cast<size_t>(a)][static_cast<size_t>(b)];
            const int column = cursorPosition.x + a - 2;
            const int row = cursorPosition.y + b - 2;
            if (column < 0 || row < 0 || column > board.GetWidth() - 1 ||
                row > board.GetHeight() - 1) {
                sprite.SetVisible(false);
                continue;
            }
            sprite.SetVisible(true);
            sprite.SetPosition(UI::BOARD_POS.x - UI::BOARD_HALF_SIZE +
                                   (static_cast<float>(column) + 0.5f) * UI::BOARD_TILE_SIZE,
                               UI::BOARD_POS.y + UI::BOARD_HALF_SIZE -
                                   (static_cast<float>(row) + 0.5f) * UI::BOARD_TILE_SIZE);
            // The footprint itself shows red where the tower would close the last route.
            const bool inFootprint = (a == 2 || a == 3) && (b == 2 || b == 3);
            sprite.SetElementByName(!(closesRoute && inFootprint) &&
                                            board.IsTileBuildable(column, row)
                                        ? "cursor_movement_feedback_unblocked"
                                        : "cursor_movement_feedback_blocked");
        }
    }
}

// --- Desktop pointer and keys ----------------------------------------------------------------

void GameInProgressScreen::HandleHover(FVector2 position) {
    lastHover = position;
    if (!layers[0] || Behaviour().IsDialogOpen() || Player().gameOver) return;
    if (state != GameState::PLACING_TOWER || !placingTower || placingTowerDragInProgress) return;
    // Put down by a click and waiting for PLACE TOWER: the pointer on its way there must not
    // take the tower along.
    if (!Preferences::IsDragNDrop() && placingTowerControlBar->IsTowerPositioned()) return;
    if (!IsOnBoard(position)) return;
    placingTowerDragLastTouch.position = position;
    if (!placingTowerPositioningInProgress) {
        placingTowerPositioningInProgress = true;
        EnablePlacingTowerSprites(true);
    }
    placingTowerHoverInProgress = true;
}

void GameInProgressScreen::HandleSecondaryClick(FVector2 position) {
    (void)position;
    if (!layers[0] || Behaviour().IsDialogOpen() || Player().gameOver) return;
    if (state == GameState::PLACING_TOWER || state == GameState::SHOWING_SELECTED_TOWER)
        SetState(GameState::CHOOSING_TOWER);
}

bool GameInProgressScreen::CancelPlacing() {
    if (!layers[0] || Player().gameOver) return false;
    if (state != GameState::PLACING_TOWER && pendingState != GameState::PLACING_TOWER) return false;
    SetState(GameState::CHOOSING_TOWER);
    return true;
}

bool GameInProgressScreen::PickTower(int index) {
    if (index < 0 || index >= BUYABLE_COUNT || !IsTowerAvailable(index)) return false;
    placingTower = Towers::TEMPLATES()[static_cast<size_t>(index)]->Duplicate();
    pendingState = GameState::PLACING_TOWER;
    // Another kind while one is on the board already: its picture and range take the place.
    if (placingTowerPositioningInProgress) EnablePlacingTowerSprites(true);
    return true;
}

void GameInProgressScreen::SendNextWaveEarly() {
    if (Behaviour().currentLevel) CurrentLevel().GetLevelProgressTracker()->SendNextWaveEarly();
}

bool GameInProgressScreen::HandleKey(FKey key) {
    if (!layers[0] || Behaviour().IsDialogOpen() || Player().gameOver) return false;
    const bool selected = state == GameState::SHOWING_SELECTED_TOWER;
    switch (key) {
        case FKey::Digit1:
        case FKey::Digit2:
        case FKey::Digit3:
        case FKey::Digit4:
        case FKey::Digit5:
        case FKey::Digit6:
        case FKey::Digit7:
        case FKey::Digit8:
            PickTower(static_cast<int>(key) - static_cast<int>(FKey::Digit1));
            return true;
        case FKey::U:
            if (selected) selectedTowerControlBar->UpgradeSelectedTower();
            return true;
        case FKey::S:
            // A detonating kind's middle button detonates; S never does.
            if (selected && selectedTower && !selectedTower->IsDetonatingType())
                selectedTowerControlBar->SellSelectedTower();
            return true;
        case FKey::D:
            if (selected) selectedTowerControlBar->DetonateSelectedTower();
            return true;
        case FKey::N:
        case FKey::Space:
            SendNextWaveEarly();
            return true;
        case FKey::M:
            ToggleMute();
            return true;
        default:
            return false;
    }
}

bool GameInProgressScreen::PlaceTower() {
    if (!placingTower) return false;
    const int cost = placingTower->GetPurchaseCost();
    if (Player().power < cost) {
        Behaviour().ShowToast("REQUIRES " + std::to_string(cost) + " POWER!");
        return false;
    }
    Board& board = GetBoard();
    if (!board.IsTowerBuildableAt(cursorPosition)) {
        Behaviour().ShowToast("POSITION BLOCKED!");
        return false;
    }
    placingTower->SetPosition(cursorPosition.x, cursorPosition.y);
    if (!board.AddTower(placingTower)) {
        Behaviour().ShowToast("BLOCKING PATHS!");
        return false;
    }
    const std::string name = placingTower->GetName();
    AddPlayerPower(-cost);
    UpdateAvailableTowerCount(name);
    return true;
}

}  // namespace tavix
