// The play screen's input: touches (and the mouse as a touch), a resting pointer, a right click
// and keys, each turned into the action of the button or the bar it stands for.
#include <algorithm>
#include <cmath>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "creeps/Creep.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/GameInProgressAccess.h"
#include "screens/GameInProgressScreen.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/Button.h"

namespace tavix {

namespace {

using play::Behaviour;
using play::Player;
using UI = UIConstants;

}  // namespace

bool GameInProgressScreen::IsOnBoard(FVector2 position) const {
    const auto& background = GetBoard().GetBackgroundSprite();
    if (!background) return false;
    return background->GetTextureRect().Contains(background->GlobalToLocal(position));
}

std::shared_ptr<Tower> GameInProgressScreen::TowerAt(const FTouch& touch) const {
    const Board& board = GetBoard();
    for (const auto& tower : board.GetTowerList()) {
        if (tower->Contains(touch)) return tower;
    }
    // Where a tower is drawn smaller than a thumb (a phone), a touch just beside it finds it
    // too: the nearest tower within a square round its centre as wide as a button's least hit
    // area.
    const float pointsPerUnit =
        (board.LocalToGlobal({1, 0}) - board.LocalToGlobal({0, 0})).Length();
    if (pointsPerUnit <= 0) return nullptr;
    const float half = Button::MINIMUM_HIT_POINTS / 2 / pointsPerUnit;
    if (half <= UI::BOARD_TOWER_SIZE / 2) return nullptr;
    const FVector2 at = board.GlobalToLocal(touch.position);
    std::shared_ptr<Tower> nearest;
    float nearestDistance = half;
    for (const auto& tower : board.GetTowerList()) {
        const Point& square = *tower->GetPosition();
        const FVector2 d = at - (FootprintCentre(square.x, square.y) - UI::BOARD_POS);
        const float distance = std::max(std::abs(d.x), std::abs(d.y));
        if (distance <= nearestDistance) {
            nearest = tower;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int GameInProgressScreen::GetChooseTowerButtonIndex(const FTouch& touch) const {
    return chooseTowerControlBar->ButtonIndexAt(touch.position);
}

// --- Touches ---------------------------------------------------------------------------------

void GameInProgressScreen::HandleMultiTouch(const std::vector<FTouch>& touches) {
    if (touches.empty() || !layers[0] || Behaviour().IsDialogOpen()) return;
    tooltipPointer.reset();
    tooltip.Hide();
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
                        towerPick = TowerPick::Touch;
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
                    towerPick = TowerPick::Touch;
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
    tooltipPointer = position;
    UpdateTooltip();
    if (!layers[0] || Behaviour().IsDialogOpen() || Player().gameOver) return;
    if (state != GameState::PLACING_TOWER || !placingTower || placingTowerDragInProgress) return;
    // Put down by a click and waiting for PLACE TOWER: the pointer on its way there must not
    // take the tower along.
    if (!Preferences::IsDragNDrop() && placingTowerControlBar->IsTowerPositioned()) return;
    if (!IsOnBoard(position)) return;
    placingTowerDragLastTouch.position = position;
    placingTowerDragLastTouch.mouse = true;  // only a mouse rests without a press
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
        // The arrows and Enter work the board as a game controller's d-pad and A do.
        case FKey::Up:
            return HandlePadButton(FPadButton::Up);
        case FKey::Down:
            return HandlePadButton(FPadButton::Down);
        case FKey::Left:
            return HandlePadButton(FPadButton::Left);
        case FKey::Right:
            return HandlePadButton(FPadButton::Right);
        case FKey::Enter:
            return HandlePadButton(FPadButton::A);
        default:
            return false;
    }
}

void GameInProgressScreen::UpdateTooltip() {
    const bool pointing =
        tooltipPointer && layers[0] && !Behaviour().IsDialogOpen() && !Player().gameOver &&
        (state == GameState::CHOOSING_TOWER || state == GameState::SHOWING_SELECTED_TOWER);
    if (!pointing) {
        tooltip.Hide();
        return;
    }
    FContainer& layer = *tooltipLayer;
    const FContainer& boardLayer = *layers[LAYER_BOARD];
    const FVector2 global = *tooltipPointer;
    // Two tiles square round a point of the board's layer, in the tooltip's units.
    auto boardRect = [&](FVector2 centre) {
        const float tile = UIConstants::BOARD_TILE_SIZE;
        const FVector2 a =
            layer.GlobalToLocal(boardLayer.LocalToGlobal(centre - FVector2(tile, tile)));
        const FVector2 b =
            layer.GlobalToLocal(boardLayer.LocalToGlobal(centre + FVector2(tile, tile)));
        return FRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y));
    };
    // A sprite's face in the layer's units.
    auto rectOf = [&layer](const FSprite& sprite) {
        const FRect r = sprite.GetTextureRect();
        const FVector2 a = layer.GlobalToLocal(sprite.LocalToGlobal({r.Left(), r.Bottom()}));
        const FVector2 b = layer.GlobalToLocal(sprite.LocalToGlobal({r.Right(), r.Top()}));
        return FRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y));
    };
    if (state == GameState::CHOOSING_TOWER) {
        const int i = chooseTowerControlBar->ButtonIndexAt(global);
        if (i >= 0) {
            tooltip.Show(HoverTooltip::ForTowerButton(*Towers::TEMPLATES()[static_cast<size_t>(i)]),
                         rectOf(*chooseTowerControlBar->GetButtonSprite(i)));
            return;
        }
    }
    if (!IsOnBoard(global)) {
        tooltip.Hide();
        return;
    }
    const float tile = UIConstants::BOARD_TILE_SIZE;
    FTouch at;
    at.position = global;
    if (auto tower = TowerAt(at)) {
        const FVector2 c = FootprintCentre(tower->GetPosition()->x, tower->GetPosition()->y);
        tooltip.Show(HoverTooltip::ForPlacedTower(*tower), boardRect(c));
        return;
    }
    // The creep nearest the pointer within about half a tile of its centre.
    const FVector2 p = boardLayer.GlobalToLocal(global);
    std::shared_ptr<Creep> nearest;
    float best = 0.6f * tile;
    FVector2 nearestAt;
    for (const auto& creep : GetBoard().GetCreepList()) {
        const FVector2 tilePos = creep->GetPosition();
        const FVector2 c{
            UIConstants::BOARD_POS.x - UIConstants::BOARD_HALF_SIZE + (tilePos.x + 0.5f) * tile,
            UIConstants::BOARD_POS.y + UIConstants::BOARD_HALF_SIZE - (tilePos.y + 0.5f) * tile};
        const float d = (c - p).Length();
        if (d < best) {
            best = d;
            nearest = creep;
            nearestAt = c;
        }
    }
    if (nearest) {
        tooltip.Show(HoverTooltip::ForCreep(*nearest), boardRect(nearestAt));
        return;
    }
    tooltip.Hide();
}

// --- A game controller -------------------------------------------------------------------------

bool GameInProgressScreen::HandlePadButton(FPadButton button) {
    if (!layers[0] || Behaviour().IsDialogOpen() || Player().gameOver) return false;
    const bool placing = state == GameState::PLACING_TOWER;
    const bool selected = state == GameState::SHOWING_SELECTED_TOWER;
    if (!padCursor) {
        // The cursor starts where the player is looking: the tower in hand or the selected one,
        // else the middle of the board.
        if ((placing && placingTowerPositioningInProgress) || selected) {
            padCursor = cursorPosition;
        } else {
            padCursor = Point(9, 9);
        }
    }
    const int last = GetBoard().GetWidth() - 2;  // a footprint's top-left tile stays on the board
    switch (button) {
        case FPadButton::Up:
        case FPadButton::Down:
        case FPadButton::Left:
        case FPadButton::Right: {
            const int dx = button == FPadButton::Left ? -1 : button == FPadButton::Right ? 1 : 0;
            const int dy = button == FPadButton::Up ? -1 : button == FPadButton::Down ? 1 : 0;
            padCursor->set(std::clamp(padCursor->x + dx, 0, last),
                           std::clamp(padCursor->y + dy, 0, last));
            if (placing) {
                HoldTowerAtPadCursor();
            } else {
                cursorPosition = *padCursor;
                EnableCursor(true);
            }
            return true;
        }
        case FPadButton::A:
            if (placing) {
                if (!placingTowerPositioningInProgress) {
                    HoldTowerAtPadCursor();
                } else {
                    // Where the tower is now shown, which the next frame would also compute.
                    UpdatePlacingTowerSprites();
                    if (PlaceTower()) pendingState = GameState::CHOOSING_TOWER;
                }
            } else if (auto tower = TowerAtSquare(*padCursor)) {
                selectedTower = tower;
                cursorPosition = *tower->GetPosition();
                pendingState = GameState::SHOWING_SELECTED_TOWER;
            } else if (selected) {
                pendingState = GameState::CHOOSING_TOWER;
            }
            return true;
        case FPadButton::B:
            if (placing || selected) SetState(GameState::CHOOSING_TOWER);
            return true;
        case FPadButton::LeftShoulder:
        case FPadButton::RightShoulder: {
            // The next kind that can be had, in the bar's order, round and round.
            const int step = button == FPadButton::RightShoulder ? 1 : -1;
            int current = -1;
            if (placing && placingTower) {
                const auto& names = Towers::NAMES_BUYABLE();
                for (size_t i = 0; i < names.size(); ++i) {
                    if (names[i] == placingTower->GetName()) current = static_cast<int>(i);
                }
            }
            int index = current < 0 && step < 0 ? BUYABLE_COUNT : current;
            for (int tries = 0; tries < BUYABLE_COUNT; ++tries) {
                index = (index + step + BUYABLE_COUNT) % BUYABLE_COUNT;
                if (PickTower(index, TowerPick::Pad)) break;
            }
            // The kind picked shows at the cursor at once.
            if (pendingState == GameState::PLACING_TOWER) HoldTowerAtPadCursor();
            return true;
        }
        case FPadButton::X:
            if (selected) selectedTowerControlBar->UpgradeSelectedTower();
            return true;
        case FPadButton::Y:
            if (selected && selectedTower && !selectedTower->IsDetonatingType())
                selectedTowerControlBar->SellSelectedTower();
            return true;
        default:
            return false;
    }
}

}  // namespace tavix
