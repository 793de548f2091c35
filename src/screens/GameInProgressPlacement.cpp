// Choosing, placing and selecting towers on the play screen: the tower in hand, where it goes on
// the board, the marks that show it, and the selected tower's cursor and range.
#include <algorithm>
#include <cmath>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "levels/BaseLevel.h"
#include "levels/Level.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/GameInProgressAccess.h"
#include "screens/GameInProgressScreen.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {

namespace {

using UI = UIConstants;

using play::Behaviour;
using play::CurrentLevel;
using play::Player;

}  // namespace

// A limited kind can be had while fewer of it stand on the board than the level allows: with a
// limit of 3, two on the board leave one to pick and three leave none. The price plays no part
// here; PlaceTower checks it.
bool GameInProgressScreen::IsTowerAvailable(int index) const {
    const auto& names = Towers::NAMES_BUYABLE();
    if (index < 0 || index >= static_cast<int>(names.size())) return false;
    const std::string& name = names[static_cast<size_t>(index)];
    const int limit = CurrentLevel().GetAvailableTowerCount(name);
    if (limit == BaseLevel::INFINITE_AVAILABLE) return true;
    return GetBoard().GetTowerCount(name) < limit;
}

void GameInProgressScreen::SetTowerButtonPressedIndex(int index) {
    chooseTowerControlBar->SetPressedIndex(index);
}

bool GameInProgressScreen::PickTower(int index, TowerPick pick) {
    if (index < 0 || index >= BUYABLE_COUNT || !IsTowerAvailable(index)) return false;
    // A copy, because PlaceTower gives this very object its square and hands it to the board; the
    // template must stay unplaced.
    placingTower = Towers::TEMPLATES()[static_cast<size_t>(index)]->Duplicate();
    towerPick = pick;
    pendingState = GameState::PLACING_TOWER;
    // Another kind while one is on the board already: its picture and range take the place.
    if (placingTowerPositioningInProgress) EnablePlacingTowerSprites(true);
    return true;
}

bool GameInProgressScreen::CancelPlacing() {
    if (!layers[0] || Player().gameOver) return false;
    // A pick still waiting in pendingState counts as placing too, so a cancel that comes before
    // the next frame is not lost.
    if (state != GameState::PLACING_TOWER && pendingState != GameState::PLACING_TOWER) return false;
    SetState(GameState::CHOOSING_TOWER);
    return true;
}

// Tests the price, then the square, then whether the board takes the tower, and charges only after
// all three. A refusal leaves the tower in hand for another try. After a success the caller must
// ask for CHOOSING_TOWER, or the tower now on the board would still be in hand.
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

void GameInProgressScreen::EnablePlacingTowerSprites(bool enable) {
    // The pointer may be null: DoSetState clears placingTower before it hides the marks.
    marks.ShowHeldTower(enable, placingTower.get());
}

void GameInProgressScreen::UpdatePlacingTowerSprites() {
    Board& board = GetBoard();
    const auto& background = board.GetBackgroundSprite();
    if (!background) return;
    // Measured in tiles from the background's left and top edges: w is half of a board 20 tiles
    // wide, so c is one tile. gx and gy give the tile line under the footprint's middle, and its
    // top-left tile is one less. With w = 160 and c = 16, local.x = 40 gives gx = 12.5, rounded to
    // 12, and so column 11.
    const FVector2 local = background->GlobalToLocal(placingTowerDragLastTouch.position);
    const float w = background->GetTextureRect().width / 2;
    const float c = w / 10;
    float gx = (w + local.x) / c;
    // The finger's offset keeps a finger from hiding the tower; a mouse pointer hides nothing,
    // so there the tower sits right under it, on every row.
    const bool offset = Preferences::IsCursorOffset() && !placingTowerDragLastTouch.mouse;
    float gy = offset ? (w - local.y - 2 * c) / c : (w - local.y) / c;
    gx = std::clamp(gx, 1.0f, 19.0f);
    gy = std::clamp(gy, 1.0f, 19.0f);
    // Halves go to the even neighbour.
    cursorPosition.set(static_cast<int32_t>(std::nearbyint(gx)) - 1,
                       static_cast<int32_t>(std::nearbyint(gy)) - 1);
    // Stays empty once the tower is put down; while it is held, this is the unrounded point beside
    // the rounded square in cursorPosition.
    std::optional<FVector2> follow;
    if (placingTowerDragInProgress || placingTowerHoverInProgress) {
        follow = FVector2{UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + gx * UI::BOARD_TILE_SIZE,
                          UI::BOARD_POS.y + UI::BOARD_HALF_SIZE - gy * UI::BOARD_TILE_SIZE};
    }
    marks.MoveHeldTower(board, cursorPosition, follow);
}

FVector2 GameInProgressScreen::PointerAtSquare(const Point& square) const {
    const auto& background = GetBoard().GetBackgroundSprite();
    if (!background) return {};
    // The inverse of the rounding above, without the finger's offset.
    const float w = background->GetTextureRect().width / 2;
    const float c = w / 10;
    return background->LocalToGlobal(
        {static_cast<float>(square.x + 1) * c - w, w - static_cast<float>(square.y + 1) * c});
}

void GameInProgressScreen::HoldTowerAtPadCursor() {
    if (!placingTower || !padCursor) return;
    placingTowerDragLastTouch.position = PointerAtSquare(*padCursor);
    // Poses as a mouse so that no finger offset applies, which could put the tower two rows above
    // the pad's square.
    placingTowerDragLastTouch.mouse = true;
    if (!placingTowerPositioningInProgress) {
        placingTowerPositioningInProgress = true;
        EnablePlacingTowerSprites(true);
    }
    placingTowerHoverInProgress = true;
}

std::shared_ptr<Tower> GameInProgressScreen::TowerAtSquare(const Point& square) const {
    // The tower on the cursor's top-left tile first, then any under the rest of its footprint.
    std::shared_ptr<Tower> overlapping;
    for (const auto& tower : GetBoard().GetTowerList()) {
        const auto& at = tower->GetPosition();
        if (!at) continue;
        const int dx = square.x - at->x;
        const int dy = square.y - at->y;
        // One of the tower's own four tiles: a tower at (5, 5) is hit from (5, 5) to (6, 6).
        if (dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) return tower;
        // Here only the footprints overlap: a cursor at (4, 5) also covers column 5 and so touches
        // a tower at (5, 5). The first such tower is kept in case no direct hit follows.
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && !overlapping) overlapping = tower;
    }
    return overlapping;
}

bool GameInProgressScreen::PreviewPlacementAt(const Point& square) {
    return marks.PreviewAt(GetBoard(), square);
}

void GameInProgressScreen::ClearPlacementPreview() {
    marks.ClearPreview();
}

void GameInProgressScreen::EnableSelectedTowerSprites(bool enable) {
    marks.ShowSelectedRange(enable, selectedTower.get());
}

void GameInProgressScreen::UpdateSelectedTowerSprites() {
    if (selectedTower) marks.UpdateSelectedRange(*selectedTower);
}

void GameInProgressScreen::EnableCursor(bool enable) {
    marks.ShowCursor(enable, cursorPosition);
}

}  // namespace tavix
