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
#include "screens/GameInProgressScreen.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {

namespace {

using UI = UIConstants;

TavixBehaviour& Behaviour() {
    return *TavixBehaviour::INSTANCE;
}
PlayerGameData& Player() {
    return *TavixBehaviour::INSTANCE->playerGameData;
}
Level& CurrentLevel() {
    return *TavixBehaviour::INSTANCE->currentLevel;
}

}  // namespace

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

bool GameInProgressScreen::PickTower(int index) {
    if (index < 0 || index >= BUYABLE_COUNT || !IsTowerAvailable(index)) return false;
    placingTower = Towers::TEMPLATES()[static_cast<size_t>(index)]->Duplicate();
    pendingState = GameState::PLACING_TOWER;
    // Another kind while one is on the board already: its picture and range take the place.
    if (placingTowerPositioningInProgress) EnablePlacingTowerSprites(true);
    return true;
}

bool GameInProgressScreen::CancelPlacing() {
    if (!layers[0] || Player().gameOver) return false;
    if (state != GameState::PLACING_TOWER && pendingState != GameState::PLACING_TOWER) return false;
    SetState(GameState::CHOOSING_TOWER);
    return true;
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

void GameInProgressScreen::EnablePlacingTowerSprites(bool enable) {
    marks.ShowHeldTower(enable, placingTower.get());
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
    std::optional<FVector2> follow;
    if (placingTowerDragInProgress || placingTowerHoverInProgress) {
        follow = FVector2{UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + gx * UI::BOARD_TILE_SIZE,
                          UI::BOARD_POS.y + UI::BOARD_HALF_SIZE - gy * UI::BOARD_TILE_SIZE};
    }
    marks.MoveHeldTower(board, cursorPosition, follow);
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
