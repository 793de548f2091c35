#pragma once
// The play screen: steps the current level once per frame, turns each step into score, power
// and lives, ends the game, keeps the score bar and wave strip current, and turns touches into
// tower choices, placements and selections.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Point.h"
#include "platform/input/FKey.h"
#include "platform/input/FTouch.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "screens/BaseScreen.h"
#include "screens/GameState.h"

namespace tavix {

class Board;
class Button;
class FSpriteAnimator;
class FSpriteAnimation;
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
    static constexpr int BUYABLE_COUNT = 7;

    static const std::array<FColor, 2>& ZERO_LIVES_FLASH();
    static const std::shared_ptr<const FSpriteAnimation>& CURSOR_ANIMATION();

    GameInProgressScreen();
    ~GameInProgressScreen() override;

    // A new game on the selected level.
    void Start() override;
    // A restored game: the main behaviour has installed its level and player data.
    virtual void Start(const SaveGame& saveGame);

    void HandleUpdate(float seconds) override;
    void HandleMultiTouch(const std::vector<FTouch>& touches) override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    // While a tower is being placed and not yet put down, a pointer resting on the board moves
    // it there, brackets and all, as a finger dragging it would.
    void HandleHover(FVector2 position) override;
    // A right click: the cancel button of the bar shown (placing or selected tower).
    void HandleSecondaryClick(FVector2 position) override;
    void CreateAndAddChildren() override;

    // The keyboard's stand-ins for the buttons, through the buttons' own paths: 1-8 pick a
    // tower kind in the bar's order, U upgrades, S sells and D detonates the selected tower
    // (where its bar offers it), N and Space send the next wave, M toggles the sound. False
    // for a key this screen has no use for. Escape and P belong to the main behaviour.
    bool HandleKey(FKey key);
    // Kind `index` of the choose-tower bar becomes the tower to place, as a tap on its button
    // would; a kind at its limit does not react (false).
    bool PickTower(int index);
    // Ends the placement as the placing bar's cancel does; false when none is in progress.
    bool CancelPlacing();
    // The wave strip's action.
    void SendNextWaveEarly();

    // Takes effect at the start of the next update; a later request replaces an earlier one.
    void SetState(GameState state) { pendingState = state; }
    GameState GetState() const { return state; }
    GameState GetPendingState() const { return pendingState; }

    void DoLevelUpdate(float seconds);
    void UpdateWaveIndicator();
    void DoSetState();

    bool PlaceTower();
    bool IsTowerAvailable(int index) const;
    void EnablePlacingTowerSprites(bool enable);
    void UpdatePlacingTowerSprites();
    int GetChooseTowerButtonIndex(const FTouch& touch) const;
    // Shows the creeps' routes as they would be with the tower being placed at the square; the
    // routes are searched again only when the square or the board's routes changed. True when
    // the tower there would close the last route (the brackets then show it refused). Nothing
    // happens, and false comes back, while the routes are not shown.
    bool PreviewPlacementAt(const Point& square);
    void ClearPlacementPreview();
    void SetTowerButtonPressedIndex(int index);

    void AddPlayerScore(int n);
    void AddPlayerPower(int n);
    void AddPlayerLives(int n);
    void UpdateAvailableTowerCount(const std::string& towerName);

    void EnableSelectedTowerSprites(bool enable);
    void UpdateSelectedTowerSprites();
    void EnableCursor(bool enable);
    void ToggleMute();

    // Screen point of the centre of a 2 × 2 footprint whose top-left tile is (x, y).
    static FVector2 FootprintCentre(int x, int y);

    // For the bars and for tests.
    Board& GetBoard() const;
    const std::shared_ptr<Tower>& GetPlacingTower() const { return placingTower; }
    const std::shared_ptr<Tower>& GetSelectedTower() const { return selectedTower; }
    const Point& GetCursorPosition() const { return cursorPosition; }
    bool IsPlacingTowerDragInProgress() const { return placingTowerDragInProgress; }
    bool IsPlacingTowerPositioningInProgress() const { return placingTowerPositioningInProgress; }
    bool IsPlacingTowerHoverInProgress() const { return placingTowerHoverInProgress; }
    int GetTowerButtonPressedIndex() const { return towerButtonPressedIndex; }
    const std::shared_ptr<FContainer>& GetLayer(int index) const {
        return layers[static_cast<size_t>(index)];
    }
    const std::shared_ptr<FLabel>& GetScoreLabel() const { return scoreLabel; }
    const std::shared_ptr<FLabel>& GetLivesLabel() const { return livesLabel; }
    const std::shared_ptr<FLabel>& GetPowerLabel() const { return powerLabel; }
    const std::shared_ptr<FContainer>& GetChooseTowerControlBar() const {
        return chooseTowerControlBar;
    }
    const std::shared_ptr<SelectedTowerControlBarContainer>& GetSelectedTowerControlBar() const {
        return selectedTowerControlBar;
    }
    const std::shared_ptr<PlacingTowerControlBarContainer>& GetPlacingTowerControlBar() const {
        return placingTowerControlBar;
    }
    const std::shared_ptr<FSprite>& GetChooseTowerButtonSprite(int i) const {
        return chooseTowerButtonSprites[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FLabel>& GetChooseTowerCostLabel(int i) const {
        return chooseTowerCostLabels[static_cast<size_t>(i)];
    }
    const std::shared_ptr<FLabel>& GetChooseTowerAvailabilityLabel(int i) const {
        return chooseTowerAvailabilityLabels[static_cast<size_t>(i)];
    }
    const std::shared_ptr<Button>& GetWaveIndicatorButton() const {
        return waveIndicatorClickDetectionButton;
    }
    const std::shared_ptr<Button>& GetMuteButton() const { return muteButton; }
    const std::shared_ptr<Button>& GetPauseButton() const { return pauseButton; }
    const std::shared_ptr<FSprite>& GetMuteIcon() const { return muteIcon; }
    const std::shared_ptr<FSprite>& GetUnmuteIcon() const { return unmuteIcon; }
    const std::shared_ptr<FSprite>& GetRangeSprite() const { return rangeSprite; }
    const std::shared_ptr<FSprite>& GetCursorSprite() const { return cursorSprite; }
    const std::shared_ptr<FSprite>& GetPlacingTowerSprite() const { return placingTowerSprite; }
    const std::shared_ptr<FSprite>& GetBracketsSprite() const { return bracketsSprite; }
    // None while the routes option is off.
    const std::shared_ptr<RouteView>& GetRouteView() const { return routeView; }
    const std::shared_ptr<FSprite>& GetFeedbackSprite(int a, int b) const {
        return towerPositioningFeedbackSprites[static_cast<size_t>(a)][static_cast<size_t>(b)];
    }
    const std::shared_ptr<FSprite>& GetWaveIndicatorSprite(int k) const {
        return waveIndicatorSprites[static_cast<size_t>(k)];
    }
    const std::shared_ptr<FLabel>& GetWaveIndicatorLabel(int k) const {
        return waveIndicatorLabels[static_cast<size_t>(k)];
    }

  private:
    friend class PlacingTowerControlBarContainer;
    friend class SelectedTowerControlBarContainer;

    bool IsOnBoard(const FTouch& touch) const { return IsOnBoard(touch.position); }
    bool IsOnBoard(FVector2 position) const;
    std::shared_ptr<Tower> TowerAt(const FTouch& touch) const;
    void BuildChooseTowerControlBar();
    void RefreshCounters();
    void UpdateMuteIcons();
    // Puts the route view into the board, just over its background picture.
    void AttachRouteView();
    void ShowPlacementRefused(bool refused);

    GameState state = GameState::NONE;
    GameState pendingState = GameState::NONE;
    std::array<std::shared_ptr<FContainer>, 5> layers;
    std::shared_ptr<FSprite> muteIcon;
    std::shared_ptr<FSprite> unmuteIcon;
    std::shared_ptr<Button> muteButton;
    std::shared_ptr<Button> pauseButton;
    std::array<std::shared_ptr<FSprite>, 4> waveIndicatorSprites;
    std::array<std::shared_ptr<FLabel>, 4> waveIndicatorLabels;
    std::shared_ptr<Button> waveIndicatorClickDetectionButton;
    std::shared_ptr<FLabel> scoreLabel;
    std::shared_ptr<FLabel> livesLabel;
    std::shared_ptr<FLabel> powerLabel;
    std::shared_ptr<Tower> placingTower;
    std::shared_ptr<Tower> selectedTower;
    std::shared_ptr<FSprite> rangeSprite;
    Point cursorPosition;
    bool placingTowerDragInProgress = false;
    bool placingTowerPositioningInProgress = false;
    FTouch placingTowerDragLastTouch;
    // A desktop pointer moves the tower being placed without a press (placingTowerDragLastTouch
    // then holds where it rests); lastHover is where it rested last, on the board or not.
    bool placingTowerHoverInProgress = false;
    std::optional<FVector2> lastHover;
    std::shared_ptr<FSprite> cursorSprite;
    std::unique_ptr<FSpriteAnimator> cursorAnimator;
    std::array<std::array<std::shared_ptr<FSprite>, 6>, 6> towerPositioningFeedbackSprites;
    std::shared_ptr<FSprite> placingTowerSprite;
    std::shared_ptr<FSprite> bracketsSprite;
    const FAtlasElement* bracketsElement = nullptr;
    const FAtlasElement* bracketsRefusedElement = nullptr;
    bool placementRefusedShown = false;
    std::shared_ptr<RouteView> routeView;
    int towerButtonPressedIndex = -1;
    std::shared_ptr<FContainer> chooseTowerControlBar;
    std::array<std::shared_ptr<FSprite>, BUYABLE_COUNT> chooseTowerButtonSprites;
    std::array<std::shared_ptr<FSprite>, BUYABLE_COUNT> chooseTowerIconSprites;
    std::array<std::shared_ptr<FSprite>, BUYABLE_COUNT> chooseTowerCostIconSprites;
    std::array<std::shared_ptr<FLabel>, BUYABLE_COUNT> chooseTowerAvailabilityLabels;
    std::array<std::shared_ptr<FLabel>, BUYABLE_COUNT> chooseTowerCostLabels;
    std::shared_ptr<SelectedTowerControlBarContainer> selectedTowerControlBar;
    std::shared_ptr<PlacingTowerControlBarContainer> placingTowerControlBar;
};

}  // namespace tavix
