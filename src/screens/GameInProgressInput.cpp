// The play screen's input: touches (and the mouse as a touch), a resting pointer, a right click
// and keys, each turned into the action of the button or the bar it stands for.
#include <algorithm>

#include "app/TavixBehaviour.h"
#include "board/Board.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/GameInProgressScreen.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {

namespace {

TavixBehaviour& Behaviour() {
    return *TavixBehaviour::INSTANCE;
}
PlayerGameData& Player() {
    return *TavixBehaviour::INSTANCE->playerGameData;
}

}  // namespace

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
    return chooseTowerControlBar->ButtonIndexAt(touch.position);
}

// --- Touches ---------------------------------------------------------------------------------

void GameInProgressScreen::HandleMultiTouch(const std::vector<FTouch>& touches) {
    if (touches.empty() || !layers[0] || Behaviour().IsDialogOpen()) return;
    if (Player().gameOver) return;
    // One finger at a time works the board and the tower bar, followed by its id from its press
    // to its lift; other fingers meanwhile go unseen. A held finger is reported every frame, so
    // one missing from the frame has gone (while a dialog was open, say).
    if (trackedFinger >= 0 && std::none_of(touches.begin(), touches.end(), [this](const FTouch& t) {
            return t.fingerId == trackedFinger;
        })) {
        trackedFinger = -1;
    }
    // Every touch of the frame in turn: a tap's end, reported a frame late, comes before the
    // next press.
    for (const FTouch& t : touches) {
        if (trackedFinger >= 0 && t.fingerId != trackedFinger) continue;
        if (t.phase == FTouchPhase::Began) trackedFinger = t.fingerId;
        HandleTouch(t);
        if (t.phase == FTouchPhase::Ended || t.phase == FTouchPhase::Canceled) trackedFinger = -1;
        if (!layers[0] || Behaviour().IsDialogOpen() || Player().gameOver) return;
    }
}

void GameInProgressScreen::HandleTouch(const FTouch& t) {
    // The paused banner's buttons take their own touches.
    if (pausedBanner && pausedBanner->Covers(t.position) && !placingTowerDragInProgress) return;
    const bool onBoard = IsOnBoard(t);
    switch (state) {
        case GameState::CHOOSING_TOWER:
            if (!onBoard) {
                const int i = GetChooseTowerButtonIndex(t);
                if (i < 0) return;
                if (t.phase == FTouchPhase::Ended) {
                    if (i == GetTowerButtonPressedIndex()) {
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
                if (!placingTowerDragInProgress && GetTowerButtonPressedIndex() >= 0 &&
                    placingTower) {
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
            // Only a touch that began on the board moves and drops the tower in hand: one from
            // the bar (CANCEL, say) crossing the board leaves it where it is.
            if (!placingTowerDragInProgress && t.phase != FTouchPhase::Began) return;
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
        case FKey::F:
            CycleGameSpeed();
            return true;
        default:
            return false;
    }
}

}  // namespace tavix
