#pragma once
// What the play screen draws over the board for the player's hand: the tower being placed with
// its brackets, range and the buildable tiles around it, the creeps' routes and their preview
// with that tower down, and the cursor and range of the selected tower.
#include <array>
#include <memory>
#include <optional>

#include "board/Point.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class Board;
class FSpriteAnimator;
class RouteView;
class Tower;

class PlacementMarks {
  public:
    PlacementMarks();
    ~PlacementMarks();

    // Screen point of the centre of a 2 × 2 footprint whose top-left tile is (x, y).
    static FVector2 FootprintCentre(int x, int y);

    // The routes over the board's background picture, kept current by UpdateRoutes.
    void ShowRoutes(Board& board);
    // Adds the marks to the board's layer, over the board.
    void Build(FContainer& boardLayer);

    // Puts the route view back into the board (a no-op without routes or while attached), and
    // takes it out: the board may be shown on after the game, its routes stay with the screen.
    void AttachRoutes(Board& board);
    void DetachRoutes();
    void UpdateRoutes(float seconds, const Board& board);
    // Shows the routes as they would be with a tower at the square; true when it would close
    // the last route (the brackets then show it refused). False while the routes are not shown.
    bool PreviewAt(const Board& board, const Point& square);
    void ClearPreview();

    // The tower being placed: its picture and range, for the given kind when shown.
    void ShowHeldTower(bool enable, const Tower* tower);
    // The held tower on the square; `follow` is where it follows a pointer between squares (the
    // brackets then mark the square), none when it sits on the square.
    void MoveHeldTower(const Board& board, const Point& square, std::optional<FVector2> follow);

    void ShowSelectedRange(bool enable, const Tower* selected);
    // The selected tower's range after it changed (an upgrade).
    void UpdateSelectedRange(const Tower& selected);
    void ShowCursor(bool enable, const Point& square);
    void AnimateCursor(float seconds);

    const std::shared_ptr<FSprite>& GetRangeSprite() const { return rangeSprite; }
    const std::shared_ptr<FSprite>& GetCursorSprite() const { return cursorSprite; }
    const std::shared_ptr<FSprite>& GetPlacingTowerSprite() const { return placingTowerSprite; }
    const std::shared_ptr<FSprite>& GetBracketsSprite() const { return bracketsSprite; }
    const std::shared_ptr<RouteView>& GetRouteView() const { return routeView; }
    const std::shared_ptr<FSprite>& GetFeedbackSprite(int a, int b) const {
        return feedbackSprites[static_cast<size_t>(a)][static_cast<size_t>(b)];
    }

  private:
    void ShowRefused(bool refused);

    std::shared_ptr<FSprite> rangeSprite;
    std::shared_ptr<FSprite> cursorSprite;
    std::unique_ptr<FSpriteAnimator> cursorAnimator;
    std::array<std::array<std::shared_ptr<FSprite>, 6>, 6> feedbackSprites;
    std::shared_ptr<FSprite> placingTowerSprite;
    std::shared_ptr<FSprite> bracketsSprite;
    const FAtlasElement* bracketsElement = nullptr;
    const FAtlasElement* bracketsRefusedElement = nullptr;
    bool refusedShown = false;
    std::shared_ptr<RouteView> routeView;
};

}  // namespace tavix
