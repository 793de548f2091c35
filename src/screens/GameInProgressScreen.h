#pragma once
// The play screen: steps the current level once per frame, turns each step into score, power
// and lives, ends the game, keeps the score bar and wave strip current, and turns touches into
// tower choices, placements and selections.
//
// The game's flow is in GameInProgressScreen.cpp; the mapping of touches, the pointer and keys to
// actions in GameInProgressInput.cpp; choosing, placing and selecting towers in
// GameInProgressPlacement.cpp. The score bar with its wave strip (ScoreBar), the choose-tower bar
// (ChooseTowerControlBarContainer) and the marks over the board (PlacementMarks) are parts of
// their own.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Point.h"
#include "platform/input/FKey.h"
#include "platform/input/FPadButton.h"
#include "platform/input/FTouch.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "screens/BaseScreen.h"
#include "screens/ChooseTowerControlBarContainer.h"
#include "screens/GameState.h"
#include "screens/HoverTooltip.h"
#include "screens/PausedBanner.h"
#include "screens/PlacementMarks.h"
#include "screens/ScoreBar.h"
#include "screens/TowerPick.h"

namespace tavix {

class Board;
class Button;
class PlacingTowerControlBarContainer;
class RouteView;
class SaveGame;
class SelectedTowerControlBarContainer;
class Tower;

class GameInProgressScreen : public BaseScreen {
  public:
    static constexpr int LAYER_BOARD = 0;
    static constexpr int LAYER_PARTICLES = 1;
    static constexpr int LAYER_WAVE_INDICATOR = 2;
    static constexpr int LAYER_CONTROLS = 3;
    static constexpr int LAYER_CONTROL_HIGHLIGHTS = 4;
    static constexpr int BUYABLE_COUNT = ChooseTowerControlBarContainer::BUYABLE_COUNT;

    GameInProgressScreen();
    ~GameInProgressScreen() override;

    // --- The game's flow (GameInProgressScreen.cpp) ---

    // A new game on the selected level.
    void Start() override;
    // A restored game: the main behaviour has installed its level and player data.
    virtual void Start(const SaveGame& saveGame);
    void CreateAndAddChildren() override;
    void HandleUpdate(float seconds) override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleLayoutApplied() override;

    // Takes effect at the start of the next update; a later request replaces an earlier one.
    void SetState(GameState state) { pendingState = state; }
    GameState GetState() const { return state; }
    GameState GetPendingState() const { return pendingState; }

    void DoLevelUpdate(float seconds);
    void UpdateWaveIndicator();
    void DoSetState();

    void AddPlayerScore(int n);
    void AddPlayerPower(int n);
    void AddPlayerLives(int n);
    void UpdateAvailableTowerCount(const std::string& towerName);
    void ToggleMute();
    // The wave strip's action.
    void SendNextWaveEarly();

    // --- Time: the game's speed and the pause for planning (GameInProgressScreen.cpp) ---

    static constexpr int MAX_GAME_SPEED = 3;
    // x1, x2, x3, then x1 again (the score bar's speed button and F). At xk every frame steps
    // the level, the game time and the effects k times by the frame time, so the game runs
    // exactly as at x1, only sooner. Each game starts at x1.
    void CycleGameSpeed();
    int GetGameSpeed() const { return gameSpeed; }
    // Time stands still with the board in view and a PAUSED banner over it; towers can still
    // be placed, selected, upgraded, sold and detonated, and what takes time (an upgrade, a
    // sale) runs once time runs again. P, the pause menu's PLAN row and the banner's RESUME
    // reach it and leave it. Nothing once the game is over.
    void SetPlanning(bool planning);
    bool IsPlanning() const { return planning; }
    // The pause menu, as the pause button, Escape and Back open it; closed again (but by its
    // RESUME row), the game is as it was, planning or not.
    void OpenPauseMenu();

    // --- Touches, the pointer and keys (GameInProgressInput.cpp) ---

    void HandleMultiTouch(const std::vector<FTouch>& touches) override;
    // While a tower is being placed and not yet put down, a pointer resting on the board moves
    // it there, brackets and all, as a finger dragging it would.
    void HandleHover(FVector2 position) override;
    // A right click: the cancel button of the bar shown (placing or selected tower).
    void HandleSecondaryClick(FVector2 position) override;
    // The keyboard's stand-ins for the buttons, through the buttons' own paths: 1-8 pick a
    // tower kind in the bar's order, U upgrades, S sells and D detonates the selected tower
    // (where its bar offers it), N and Space send the next wave, M toggles the sound, F cycles
    // the game speed, the arrows and Enter are a game controller's d-pad and A. False for a key
    // this screen has no use for. Escape and P belong to the main behaviour.
    bool HandleKey(FKey key);
    // A game controller on the board: the d-pad or the stick moves a square cursor (the tower
    // being placed with it), A puts the tower down or selects the tower under the cursor, B
    // cancels the placing or the selection, the shoulders pick the previous or next tower kind,
    // X upgrades and Y sells the selected tower. Start and Back belong to the main behaviour.
    bool HandlePadButton(FPadButton button);
    // The tooltip of what a resting mouse pointer is on, while nothing is being placed; a
    // touch or a press puts it away until the pointer moves again.
    void UpdateTooltip();
    const HoverTooltip& GetTooltip() const { return tooltip; }
    // The controller's square on the board (its top-left tile), once it has been used.
    const std::optional<Point>& GetPadCursor() const { return padCursor; }
    int GetChooseTowerButtonIndex(const FTouch& touch) const;

    // --- Choosing, placing and selecting towers (GameInProgressPlacement.cpp) ---

    // Kind `index` of the choose-tower bar becomes the tower to place, as a tap on its button
    // would; a kind at its limit does not react (false). How it was picked words the bar.
    bool PickTower(int index, TowerPick pick = TowerPick::Key);
    TowerPick GetTowerPick() const { return towerPick; }
    // Ends the placement as the placing bar's cancel does; false when none is in progress.
    bool CancelPlacing();
    bool PlaceTower();
    bool IsTowerAvailable(int index) const;
    void EnablePlacingTowerSprites(bool enable);
    void UpdatePlacingTowerSprites();
    // Shows the creeps' routes as they would be with the tower being placed at the square; the
    // routes are searched again only when the square or the board's routes changed. True when
    // the tower there would close the last route (the brackets then show it refused). Nothing
    // happens, and false comes back, while the routes are not shown.
    bool PreviewPlacementAt(const Point& square);
    void ClearPlacementPreview();
    void SetTowerButtonPressedIndex(int index);
    void EnableSelectedTowerSprites(bool enable);
    void UpdateSelectedTowerSprites();
    void EnableCursor(bool enable);

    // Screen point of the centre of a 2 × 2 footprint whose top-left tile is (x, y).
    static FVector2 FootprintCentre(int x, int y) { return PlacementMarks::FootprintCentre(x, y); }

    // For the bars and for tests.
    Board& GetBoard() const;
    const std::shared_ptr<Tower>& GetPlacingTower() const { return placingTower; }
    const std::shared_ptr<Tower>& GetSelectedTower() const { return selectedTower; }
    const Point& GetCursorPosition() const { return cursorPosition; }
    bool IsPlacingTowerDragInProgress() const { return placingTowerDragInProgress; }
    bool IsPlacingTowerPositioningInProgress() const { return placingTowerPositioningInProgress; }
    bool IsPlacingTowerHoverInProgress() const { return placingTowerHoverInProgress; }
    int GetTowerButtonPressedIndex() const {
        return chooseTowerControlBar ? chooseTowerControlBar->GetPressedIndex() : -1;
    }
    const std::shared_ptr<FContainer>& GetLayer(int index) const {
        return layers[static_cast<size_t>(index)];
    }
    const ScoreBar& GetScoreBar() const { return scoreBar; }
    const std::shared_ptr<PausedBanner>& GetPausedBanner() const { return pausedBanner; }
    const std::shared_ptr<FLabel>& GetScoreLabel() const { return scoreBar.GetScoreLabel(); }
    const std::shared_ptr<FLabel>& GetLivesLabel() const { return scoreBar.GetLivesLabel(); }
    const std::shared_ptr<FLabel>& GetPowerLabel() const { return scoreBar.GetPowerLabel(); }
    const std::shared_ptr<ChooseTowerControlBarContainer>& GetChooseTowerControlBar() const {
        return chooseTowerControlBar;
    }
    const std::shared_ptr<SelectedTowerControlBarContainer>& GetSelectedTowerControlBar() const {
        return selectedTowerControlBar;
    }
    const std::shared_ptr<PlacingTowerControlBarContainer>& GetPlacingTowerControlBar() const {
        return placingTowerControlBar;
    }
    const std::shared_ptr<FSprite>& GetChooseTowerButtonSprite(int i) const {
        return chooseTowerControlBar->GetButtonSprite(i);
    }
    const std::shared_ptr<FLabel>& GetChooseTowerCostLabel(int i) const {
        return chooseTowerControlBar->GetCostLabel(i);
    }
    const std::shared_ptr<FLabel>& GetChooseTowerAvailabilityLabel(int i) const {
        return chooseTowerControlBar->GetAvailabilityLabel(i);
    }
    const std::shared_ptr<Button>& GetWaveIndicatorButton() const {
        return scoreBar.GetWaveStripButton();
    }
    const std::shared_ptr<Button>& GetMuteButton() const { return scoreBar.GetMuteButton(); }
    const std::shared_ptr<Button>& GetPauseButton() const { return scoreBar.GetPauseButton(); }
    const std::shared_ptr<FSprite>& GetMuteIcon() const { return scoreBar.GetMuteIcon(); }
    const std::shared_ptr<FSprite>& GetUnmuteIcon() const { return scoreBar.GetUnmuteIcon(); }
    const std::shared_ptr<FSprite>& GetRangeSprite() const { return marks.GetRangeSprite(); }
    const std::shared_ptr<FSprite>& GetCursorSprite() const { return marks.GetCursorSprite(); }
    const std::shared_ptr<FSprite>& GetPlacingTowerSprite() const {
        return marks.GetPlacingTowerSprite();
    }
    const std::shared_ptr<FSprite>& GetBracketsSprite() const { return marks.GetBracketsSprite(); }
    // None while the routes option is off.
    const std::shared_ptr<RouteView>& GetRouteView() const { return marks.GetRouteView(); }
    const std::shared_ptr<FSprite>& GetFeedbackSprite(int a, int b) const {
        return marks.GetFeedbackSprite(a, b);
    }
    const std::shared_ptr<FSprite>& GetWaveIndicatorSprite(int k) const {
        return scoreBar.GetWaveSprite(k);
    }
    const std::shared_ptr<FLabel>& GetWaveIndicatorLabel(int k) const {
        return scoreBar.GetWaveLabel(k);
    }

  private:
    // One touch of the followed finger.
    void HandleTouch(const FTouch& touch);
    bool IsOnBoard(const FTouch& touch) const { return IsOnBoard(touch.position); }
    // The stage point a mouse would rest on to hold a tower's top-left tile at the square.
    FVector2 PointerAtSquare(const Point& square) const;
    // Holds the tower being placed at the controller's square, as a resting mouse would.
    void HoldTowerAtPadCursor();
    std::shared_ptr<Tower> TowerAtSquare(const Point& square) const;
    bool IsOnBoard(FVector2 position) const;
    std::shared_ptr<Tower> TowerAt(const FTouch& touch) const;
    void BuildControlBars(FContainer& controls);
    void RefreshCounters();
    void UpdateMuteIcons();
    void ShowClock();

    GameState state = GameState::NONE;
    GameState pendingState = GameState::NONE;
    std::array<std::shared_ptr<FContainer>, 5> layers;
    ScoreBar scoreBar;
    PlacementMarks marks;
    std::shared_ptr<Tower> placingTower;
    TowerPick towerPick = TowerPick::Touch;
    std::shared_ptr<Tower> selectedTower;
    Point cursorPosition;
    bool placingTowerDragInProgress = false;
    // The finger whose touches the screen follows, or -1 between touches.
    int trackedFinger = -1;
    bool placingTowerPositioningInProgress = false;
    FTouch placingTowerDragLastTouch;
    // A desktop pointer moves the tower being placed without a press (placingTowerDragLastTouch
    // then holds where it rests); lastHover is where it rested last, on the board or not.
    bool placingTowerHoverInProgress = false;
    std::optional<FVector2> lastHover;
    std::optional<Point> padCursor;
    HoverTooltip tooltip;
    // Over everything, in no band: a tooltip stands by what it tells of, wherever that is.
    std::shared_ptr<FContainer> tooltipLayer;
    std::optional<FVector2> tooltipPointer;  // where the pointer rests, until a touch
    std::shared_ptr<ChooseTowerControlBarContainer> chooseTowerControlBar;
    std::shared_ptr<SelectedTowerControlBarContainer> selectedTowerControlBar;
    std::shared_ptr<PlacingTowerControlBarContainer> placingTowerControlBar;
    std::shared_ptr<PausedBanner> pausedBanner;
    int gameSpeed = 1;
    bool planning = false;
};

}  // namespace tavix
