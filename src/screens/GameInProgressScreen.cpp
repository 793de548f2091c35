/*
 * Builds the screen of a running game and carries it forward frame by frame. Input mostly leaves
 * the state it wants in pendingState; HandleUpdate has DoSetState apply it, then steps the level
 * and afterwards refreshes the wave strip, the clock, the marks and the bar on show. DoLevelUpdate
 * turns a step's kills, sales and arrivals into score, power and lives and decides whether the
 * game is over. Both ways of starting need a current level before CreateAndAddChildren; until that
 * has run layers[0] is empty, which other methods test before they touch the screen's parts.
 */
#include "screens/GameInProgressScreen.h"
#include "screens/GameInProgressAccess.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "creeps/Creep.h"
#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "levels/BaseLevel.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/RowedBar.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {

namespace {

using UI = UIConstants;

using play::Behaviour;
using play::CurrentLevel;
using play::Player;

// Lives 9 to 1 map to damage pictures 1 to 9, so 7 lives give cpu_damage_3; ten or more show no
// damage, and zero or less the last picture.
std::string CpuElementForLives(int lives) {
    if (lives >= 10) return "cpu";
    if (lives >= 1) return "cpu_damage_" + std::to_string(10 - lives);
    return "cpu_damage_10";
}

}  // namespace

GameInProgressScreen::GameInProgressScreen() = default;
GameInProgressScreen::~GameInProgressScreen() = default;

Board& GameInProgressScreen::GetBoard() const {
    // Neither pointer is tested, so this may be called only while a level with its board is
    // loaded.
    return *CurrentLevel().GetBoard();
}

// --- Starting a game ---------------------------------------------------------------------------

void GameInProgressScreen::Start() {
    BaseScreen::Start();
    Behaviour().CreateLevel();
    if (!Behaviour().currentLevel) return;  // logged by the catalogue
    // Reset is given the new level, so it follows CreateLevel, and it comes before
    // CreateAndAddChildren, whose counters and clock read the player's figures at once.
    Player().Reset(CurrentLevel());
    CurrentLevel().Start();
    CreateAndAddChildren();
    pendingState = GameState::CHOOSING_TOWER;
}

void GameInProgressScreen::Start(const SaveGame& saveGame) {
    (void)saveGame;  // already installed as the current game
    BaseScreen::Start();
    // No Reset and no level Start on this path: the loaded level and figures are taken as they
    // stand.
    if (!Behaviour().currentLevel) return;
    CreateAndAddChildren();
    pendingState = GameState::CHOOSING_TOWER;
}

void GameInProgressScreen::CreateAndAddChildren() {
    AddSurround(CurrentLevel().GetName());
    for (size_t i = 0; i < layers.size(); ++i) {
        // The score bar's layers break into rows with the bar.
        if (i == LAYER_WAVE_INDICATOR || i == LAYER_CONTROL_HIGHLIGHTS) {
            auto bar = std::make_shared<RowedBar>();
            bar->SetRows(i == LAYER_WAVE_INDICATOR ? ScoreBar::WaveStripRows() : ScoreBar::Rows());
            layers[i] = bar;
        } else {
            layers[i] = std::make_shared<FContainer>();
        }
        AddChild(layers[i]);
    }
    // The controls' layer holds both bars; each of the others belongs to one band.
    FollowBand(Band::BOARD, layers[LAYER_BOARD]);
    FollowBand(Band::BOARD, layers[LAYER_PARTICLES]);
    FollowBand(Band::TOP, layers[LAYER_WAVE_INDICATOR]);
    FollowBand(Band::TOP, layers[LAYER_CONTROL_HIGHLIGHTS]);
    auto scoreBarControls = AddBand(Band::TOP, layers[LAYER_CONTROLS].get());
    // The cast is unchecked: it relies on AddBand making a RowedBar for the top band.
    std::static_pointer_cast<RowedBar>(scoreBarControls)->SetRows(ScoreBar::Rows());
    auto controlBarControls = AddBand(Band::BOTTOM, layers[LAYER_CONTROLS].get());
    auto boardNode = CurrentLevel().GetBoard();
    boardNode->SetPosition(UI::BOARD_POS);
    layers[LAYER_BOARD]->AddChild(boardNode);
    // Read once: the options cannot be opened during a game.
    if (Preferences::IsShowRoutes()) marks.ShowRoutes(*boardNode);

    layers[LAYER_PARTICLES]->AddChild(PopManager::INSTANCE());
    layers[LAYER_PARTICLES]->AddChild(WispManager::INSTANCE());
    layers[LAYER_PARTICLES]->AddChild(TavixWordParticleManager::INSTANCE());

    scoreBar.Build(
        {*layers[LAYER_WAVE_INDICATOR], *scoreBarControls, *layers[LAYER_CONTROL_HIGHLIGHTS]},
        {[this] { SendNextWaveEarly(); }, [this] { ToggleMute(); }, [this] { OpenPauseMenu(); },
         [this] { CycleGameSpeed(); }});
    RefreshCounters();
    UpdateMuteIcons();
    ShowClock();

    BuildControlBars(*controlBarControls);
    // Over the board's top rows, above everything on the board.
    pausedBanner =
        std::make_shared<PausedBanner>([this] { SetPlanning(false); }, [this] { OpenPauseMenu(); });
    pausedBanner->SetVisible(false);
    AddBand(Band::BOARD, layers[LAYER_CONTROLS].get())->AddChild(pausedBanner);
    marks.Build(*layers[LAYER_BOARD]);
    tooltipLayer = std::make_shared<FContainer>();
    AddChild(tooltipLayer);
    tooltip.Build(*tooltipLayer);
    UpdateWaveIndicator();
}

void GameInProgressScreen::BuildControlBars(FContainer& controls) {
    chooseTowerControlBar = std::make_shared<ChooseTowerControlBarContainer>(CurrentLevel());
    chooseTowerControlBar->SetPosition(UI::CONTROL_BAR_POS);
    // The bar must be set before this loop, since UpdateAvailableTowerCount returns early without
    // it. Towers already standing in a resumed game are taken off: a limit of 5 with 2 on the
    // board shows 3.
    for (const auto& name : Towers::NAMES_BUYABLE())
        UpdateAvailableTowerCount(name);
    controls.AddChild(chooseTowerControlBar);
    selectedTowerControlBar = std::make_shared<SelectedTowerControlBarContainer>(*this);
    selectedTowerControlBar->SetPosition(UI::CONTROL_BAR_POS);
    // Only the choosing bar starts visible, matching the CHOOSING_TOWER that both Start methods
    // ask for.
    selectedTowerControlBar->SetVisible(false);
    controls.AddChild(selectedTowerControlBar);
    placingTowerControlBar = std::make_shared<PlacingTowerControlBarContainer>(*this);
    placingTowerControlBar->SetPosition(UI::CONTROL_BAR_POS);
    placingTowerControlBar->SetVisible(false);
    controls.AddChild(placingTowerControlBar);
    for (const std::shared_ptr<RowedBar>& bar :
         {std::static_pointer_cast<RowedBar>(chooseTowerControlBar),
          std::static_pointer_cast<RowedBar>(selectedTowerControlBar),
          std::static_pointer_cast<RowedBar>(placingTowerControlBar)})
        FollowBarRows(Band::BOTTOM, bar);
}

void GameInProgressScreen::HandleLayoutApplied() {
    scoreBar.ShowInRows(UIConstants::layout.rows.on);
}

void GameInProgressScreen::HandleAddedToStage() {
    BaseScreen::HandleAddedToStage();
    if (Behaviour().currentLevel) marks.AttachRoutes(GetBoard());
}

void GameInProgressScreen::HandleRemovedFromStage() {
    // The board may be shown on after the game (the game-over screen); its routes stay here.
    marks.DetachRoutes();
    BaseScreen::HandleRemovedFromStage();
}

// --- A frame of the game -----------------------------------------------------------------------

void GameInProgressScreen::HandleUpdate(float seconds) {
    // An open dialog stops the whole frame, so a pending state waits until it closes.
    if (Behaviour().IsDialogOpen()) return;
    // While planning, time stands still: no step, no game time, no effects; the player's hand
    // and the bars go on.
    const int steps = planning ? 0 : gameSpeed;
    if (steps > 0) BaseScreen::HandleUpdate(seconds);
    if (!Behaviour().currentLevel || layers[0] == nullptr) return;
    if (pendingState != GameState::NONE) {
        // Applied before the marks are updated below, so that the flags and cursorPosition already
        // belong to the new state.
        DoSetState();
        // A tower picked while the pointer rests on the board goes there at once.
        if (state == GameState::PLACING_TOWER && lastHover && !placingTowerPositioningInProgress)
            HandleHover(*lastHover);
    }
    PlayerGameData& player = Player();
    if (player.gameOver) return;
    for (int step = 0; step < steps; ++step) {
        // Each further step is a whole frame of the game's time, effects included.
        if (step > 0) BaseScreen::HandleUpdate(seconds);
        // Each step gets the same seconds instead of one longer step: at speed 2 a frame of 0.02 s
        // adds 0.04 s of game time in two steps of 0.02 s.
        player.totalGameTime += seconds;
        DoLevelUpdate(seconds);
        if (player.gameOver) return;  // this screen is being replaced
    }
    UpdateWaveIndicator();
    ShowClock();
    marks.AnimateCursor(seconds);
    // Input only records where the pointer is; here that becomes cursorPosition, frame after
    // frame, and PlaceTower reads the square from there.
    if (placingTowerPositioningInProgress) UpdatePlacingTowerSprites();
    // After the step and the placement, so a re-route shows in the frame it happens.
    marks.UpdateRoutes(steps > 0 ? seconds : 0, GetBoard());
    // Zero lives is still in play, as only a value below zero loses. The flash is given game time,
    // which stands still while planning.
    if (player.lives <= 0) scoreBar.FlashLives(player.totalGameTime);
    UpdateTooltip();  // the creep under a resting pointer walks on and loses health
    switch (state) {
        case GameState::PLACING_TOWER:
            placingTowerControlBar->HandleUpdate();
            break;
        case GameState::SHOWING_SELECTED_TOWER:
            selectedTowerControlBar->HandleUpdate();
            break;
        case GameState::CHOOSING_TOWER:
            chooseTowerControlBar->ShowAffordable(player.power);
            break;
        case GameState::NONE:
            break;
    }
}

void GameInProgressScreen::DoLevelUpdate(float seconds) {
    Level& level = CurrentLevel();
    BoardStepResult& result = level.Update(seconds);
    // Summed wide and saturated: a step that kills a crowd of rich creeps never wraps round.
    int64_t scoreSum = 0;
    int64_t powerSum = 0;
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
    // The sums are 64-bit and the bonus joins them before Saturated, so the addition is not done
    // at the width of an int.
    AddPlayerScore(PlayerGameData::Saturated(result.playerScoreBonus + scoreSum));
    AddPlayerPower(PlayerGameData::Saturated(powerSum + result.playerPowerBonus));
    AddPlayerLives(-arrived);
    // Each arrival costs one life: with 2 lives, two arrivals leave 0 and play goes on, while a
    // third loses. The loss is tested first, so a step that both finishes the level and takes the
    // lives below zero counts as lost.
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
    scoreBar.UpdateWaveStrip(CurrentLevel());
}

void GameInProgressScreen::SendNextWaveEarly() {
    if (Behaviour().currentLevel) CurrentLevel().GetLevelProgressTracker()->SendNextWaveEarly();
}

// --- Time -------------------------------------------------------------------------------------

void GameInProgressScreen::CycleGameSpeed() {
    if (!layers[0] || Player().gameOver) return;
    // At the maximum the remainder is 0, so the speed wraps to 1 and never becomes 0: a maximum of
    // 3 would give 1, 2, 3, 1.
    gameSpeed = gameSpeed % MAX_GAME_SPEED + 1;
    scoreBar.ShowSpeed(gameSpeed);
}

void GameInProgressScreen::SetPlanning(bool enable) {
    if (!layers[0] || Player().gameOver) return;
    // HandleUpdate runs no steps while this is set, but states, marks and bars still follow the
    // player, so towers can be picked and placed.
    planning = enable;
    pausedBanner->SetVisible(enable);
}

void GameInProgressScreen::OpenPauseMenu() {
    Behaviour().ShowDialog(DialogId::PAUSE_MENU);
}

void GameInProgressScreen::ShowClock() {
    scoreBar.ShowClock(Player().totalGameTime, CurrentLevel().GetParTime());
}

// --- Which bar is shown ------------------------------------------------------------------------

void GameInProgressScreen::DoSetState() {
    // pendingState is cleared before the switch, so a request made while the state is being
    // applied survives to the next frame. Of several requests within one frame only the last takes
    // effect.
    state = pendingState;
    pendingState = GameState::NONE;
    switch (state) {
        case GameState::PLACING_TOWER:
            selectedTower = nullptr;
            selectedTowerControlBar->SetVisible(false);
            chooseTowerControlBar->SetVisible(false);
            // The drag, positioning and hover flags are left alone here: HandleTouch or
            // HoldTowerAtPadCursor may have set them before this state took effect, and clearing
            // them would break off a drag already begun on the bar.
            placingTowerControlBar->SetPlacingTower(placingTower, towerPick);
            placingTowerControlBar->SetVisible(true);
            EnableSelectedTowerSprites(false);
            EnableCursor(false);
            break;
        case GameState::SHOWING_SELECTED_TOWER:
            placingTower = nullptr;
            placingTowerControlBar->SetVisible(false);
            // With these flags cleared HandleUpdate stops calling UpdatePlacingTowerSprites, which
            // would overwrite cursorPosition; that now holds the selected tower's square for the
            // cursor shown below.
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
            // Releases a button still shown pressed, as after a drag from the bar that ended over
            // the board.
            SetTowerButtonPressedIndex(-1);
            EnableSelectedTowerSprites(false);
            EnablePlacingTowerSprites(false);
            EnableCursor(false);
            break;
        case GameState::NONE:
            break;
    }
    // Asked once for each state applied, after the bars have changed.
    if (CurrentLevel().IsInfinite() && Behaviour().IsTimeForInterstitial()) {
        Behaviour().ShowInterstitial();
    }
}

// --- Score, power, lives and counts --------------------------------------------------------------

void GameInProgressScreen::AddPlayerScore(int n) {
    // DoLevelUpdate calls the three Add methods in every step, so a zero leaves before the
    // counters are refreshed for nothing.
    if (n == 0) return;
    Player().AddScore(n);
    RefreshCounters();
}

void GameInProgressScreen::AddPlayerPower(int n) {
    if (n == 0) return;
    // A purchase comes in as a negative n: PlaceTower passes -cost once it knows that the power
    // covers it.
    Player().AddPower(n);
    RefreshCounters();
}

void GameInProgressScreen::AddPlayerLives(int n) {
    if (n == 0) return;
    Player().AddLives(n);
    RefreshCounters();
}

void GameInProgressScreen::RefreshCounters() {
    scoreBar.RefreshCounters(Player());
}

void GameInProgressScreen::UpdateAvailableTowerCount(const std::string& towerName) {
    const int limit = CurrentLevel().GetAvailableTowerCount(towerName);
    if (limit == BaseLevel::INFINITE_AVAILABLE || !chooseTowerControlBar) return;
    // Counts what stands on the board, so the board must change before this is called: with a
    // limit of 4 and 3 standing, 1 is shown.
    chooseTowerControlBar->ShowCountLeft(Towers::IndexOf(towerName),
                                         limit - GetBoard().GetTowerCount(towerName));
}

void GameInProgressScreen::UpdateMuteIcons() {
    scoreBar.UpdateMuteIcons(Preferences::IsMuteSound());
}

void GameInProgressScreen::ToggleMute() {
    // Set before the icons are updated, because UpdateMuteIcons reads the preference back.
    Preferences::SetMuteSound(!Preferences::IsMuteSound());
    UpdateMuteIcons();
}

}  // namespace tavix
