/*
 * Draws the marks that help in placing and selecting towers: the held tower with its brackets and
 * range, the squares around it, the creeps' routes and the cursor. Build makes the sprites,
 * hidden, and must come before MoveHeldTower and AnimateCursor. ShowRoutes makes the route view,
 * and without it no square is reported as refused. While a tower is held, ShowHeldTower switches
 * the marks on and off, and MoveHeldTower places them and asks the route view about the square.
 * The held and the selected tower share one range sprite.
 */
#include "screens/PlacementMarks.h"

#include <cmath>

#include "app/UIConstants.h"
#include "board/Board.h"
#include "board/RouteView.h"
#include "effects/FSpriteAnimation.h"
#include "effects/FSpriteAnimator.h"
#include "persistence/Preferences.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {

namespace {

using UI = UIConstants;

// As a tint this leaves the image's own colours, so it undoes the refused one.
constexpr FColor WHITE{1, 1, 1, 1};
// The tower being placed, where it would close the creeps' last route.
constexpr FColor REFUSED_TINT{1, 0.45f, 0.45f, 1};

}  // namespace

PlacementMarks::PlacementMarks() = default;
PlacementMarks::~PlacementMarks() = default;

// A tower covers two by two squares with (x, y) as the upper left one, so its centre is the corner
// where the four meet. For (0, 0) that is one tile in from the left edge and one down from the
// top; rows count downwards while y grows upwards.
FVector2 PlacementMarks::FootprintCentre(int x, int y) {
    return {
        UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + UI::BOARD_TILE_SIZE * static_cast<float>(x + 1),
        UI::BOARD_POS.y + UI::BOARD_HALF_SIZE - UI::BOARD_TILE_SIZE * static_cast<float>(y + 1)};
}

void PlacementMarks::ShowRoutes(Board& board) {
    routeView = std::make_shared<RouteView>();
    AttachRoutes(board);
    // An update of zero seconds brings the routes up to date at once without moving time on.
    routeView->Update(0, board);
}

void PlacementMarks::Build(FContainer& boardLayer) {
    for (size_t a = 0; a < 6; ++a) {
        for (size_t b = 0; b < 6; ++b) {
            auto sprite = std::make_shared<FSprite>("cursor_movement_feedback_unblocked");
            sprite->SetScale(UI::BOARD_TILE_SIZE / 32);
            sprite->SetVisible(false);
            const float da = static_cast<float>(a) - 2.5f;
            const float db = static_cast<float>(b) - 2.5f;
            // The squares fade with their distance from the middle of the 6 by 6 patch: the inner
            // four lie 0.71 away and get an alpha of about 0.8, while the corners, 3.54 away, come
            // out at about 0.
            sprite->SetAlpha(1 - std::sqrt(da * da + db * db) / 3.5f);
            feedbackSprites[a][b] = sprite;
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
    // Both pictures are kept so that ShowRefused can swap them without a lookup by name.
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
    cursorAnimator = std::make_unique<FSpriteAnimator>(Board::CURSOR_ANIMATION());
}

void PlacementMarks::AttachRoutes(Board& board) {
    // Does nothing without a route view or when it is already in a container, so repeated calls
    // are harmless.
    if (!routeView || routeView->GetContainer()) return;
    FContainer& layer = *board.GetBackgroundLayer();
    const int background = layer.GetChildIndex(board.GetBackgroundSprite().get());
    // Right after the background sprite, so the routes are drawn over the background but under the
    // layer's later children.
    layer.AddChildAtIndex(routeView, background + 1);
}

void PlacementMarks::DetachRoutes() {
    // The view itself is kept, so AttachRoutes can put it back.
    if (routeView) routeView->RemoveFromContainer();
}

void PlacementMarks::UpdateRoutes(float seconds, const Board& board) {
    if (routeView) routeView->Update(seconds, board);
}

bool PlacementMarks::PreviewAt(const Board& board, const Point& square) {
    if (!routeView) return false;
    // Only a tower that would close the route counts as refused here; squares that cannot be built
    // on are marked separately in MoveHeldTower.
    const bool refused = routeView->PreviewTowerAt(board, square) == Board::PlacementRoutes::CLOSED;
    ShowRefused(refused);
    return refused;
}

void PlacementMarks::ClearPreview() {
    if (!routeView) return;
    routeView->ClearPreview();
    ShowRefused(false);
}

void PlacementMarks::ShowRefused(bool refused) {
    // Cheap to call on each move, as an unchanged state ends here. Before Build it returns without
    // storing the flag, so the flag stays in step with the sprites.
    if (refused == refusedShown || !bracketsSprite) return;
    refusedShown = refused;
    // Without a refused picture in the atlas the brackets stay as they are and the tint alone
    // tells.
    if (bracketsRefusedElement)
        bracketsSprite->SetElement(refused ? bracketsRefusedElement : bracketsElement);
    placingTowerSprite->SetColor(refused ? REFUSED_TINT : WHITE);
}

// Sets visibility, picture and range only; the positions come from MoveHeldTower.
void PlacementMarks::ShowHeldTower(bool enable, const Tower* tower) {
    if (!placingTowerSprite) return;
    placingTowerSprite->SetVisible(enable);
    bracketsSprite->SetVisible(enable);
    rangeSprite->SetVisible(enable);
    if (enable && tower) {
        // A tower with no placing picture keeps the one shown before.
        if (auto element = Towers::GetPlacingElementName(Towers::IndexOf(tower->GetName()))) {
            placingTowerSprite->SetElementByName(*element);
        }
        // The range is a radius in tiles and the image counts as 256 units wide, so a range of 4
        // makes it 8 tiles across.
        rangeSprite->SetScale(UI::BOARD_TILE_SIZE * tower->GetRange() * 2 / 256);
    }
    // MoveHeldTower turns the feedback squares on, so they have to be hidden here, and the refused
    // look must not carry over to the next tower.
    if (!enable) {
        for (auto& column : feedbackSprites) {
            for (auto& sprite : column)
                sprite->SetVisible(false);
        }
        ClearPreview();
    }
}

void PlacementMarks::MoveHeldTower(const Board& board, const Point& square,
                                   std::optional<FVector2> follow) {
    const bool closesRoute = PreviewAt(board, square);
    const FVector2 snapped = FootprintCentre(square.x, square.y);
    // With a follow position the tower and its range move freely and the brackets show the square
    // it would snap to. Without one the tower itself stands on the square, and the brackets are
    // hidden.
    if (follow) {
        bracketsSprite->SetVisible(true);
        bracketsSprite->SetPosition(snapped);
        placingTowerSprite->SetPosition(*follow);
        rangeSprite->SetPosition(*follow);
    } else {
        bracketsSprite->SetVisible(false);
        placingTowerSprite->SetPosition(snapped);
        rangeSprite->SetPosition(snapped);
    }
    if (!Preferences::IsCursorMovementFeedbackEnabled()) return;
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            FSprite& sprite = *feedbackSprites[static_cast<size_t>(a)][static_cast<size_t>(b)];
            // The offset of 2 puts the footprint at a and b of 2 and 3, with two squares around it
            // on each side. For square.x = 0, the first two columns are -2 and -1, off the board,
            // and are hidden.
            const int column = square.x + a - 2;
            const int row = square.y + b - 2;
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

void PlacementMarks::ShowSelectedRange(bool enable, const Tower* selected) {
    if (!rangeSprite) return;
    rangeSprite->SetVisible(enable);
    if (enable && selected) UpdateSelectedRange(*selected);
}

// The tower must have a position, as it is read without a check. Call it again when the range
// changes, since the sprite does not follow the tower by itself.
void PlacementMarks::UpdateSelectedRange(const Tower& selected) {
    if (!rangeSprite) return;
    rangeSprite->SetScale(UI::BOARD_TILE_SIZE * selected.GetRange() * 2 / 256);
    const auto& position = selected.GetPosition();
    rangeSprite->SetPosition(FootprintCentre(position->x, position->y));
}

void PlacementMarks::ShowCursor(bool enable, const Point& square) {
    if (!cursorSprite) return;
    cursorSprite->SetVisible(enable);
    if (enable) cursorSprite->SetPosition(FootprintCentre(square.x, square.y));
}

void PlacementMarks::AnimateCursor(float seconds) {
    // A hidden cursor does not advance, so its animation goes on from the same frame when it is
    // shown again.
    if (!cursorSprite->IsVisible()) return;
    cursorAnimator->Update(seconds);
    cursorSprite->SetElementByName(cursorAnimator->GetCurrentFrame());
}

}  // namespace tavix
