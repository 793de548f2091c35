#pragma once
// The creeps' routes drawn faintly on the board: a chevron on every step from each entrance to the
// CPU, all marching slowly towards the CPU so the direction reads. A step that several routes
// share is drawn once. While a tower is being placed, the routes it would give replace the
// current ones where they differ, drawn in the placement colour and with a double chevron.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/Board.h"
#include "board/Point.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class PathFinderPath;

class RouteView : public FContainer {
  public:
    static constexpr const char* DOT_ELEMENT = "route_dot";
    // A step of the preview that the current routes do not take: a mark of its own shape.
    static constexpr const char* NEW_DOT_ELEMENT = "route_dot_new";
    // Steps per second: slow enough to stay in the background.
    static constexpr float DOT_SPEED = 0.6f;
    // Light and nearly opaque on the mark's dark rim, so that it reads on every board, the
    // dark blue of BLACK ICE included.
    static constexpr FColor ROUTE_COLOR{1.0f, 0.95f, 0.6f, 0.9f};
    // The brackets' colour, stronger than the routes so the change stands out.
    static constexpr FColor PREVIEW_COLOR{0.4f, 0.95f, 1.0f, 1.0f};

    // One step of a drawn route, from tile to tile; it carries one mark (a "dot").
    struct Segment {
        int16_t fromX = 0, fromY = 0, toX = 0, toY = 0;
        bool preview = false;
    };

    RouteView();

    // Follows the board's entrance routes (the dots are laid out again only when one of them
    // changed, or the placement preview did) and moves the dots on.
    void Update(float seconds, const Board& board);

    // The routes with a tower at the square, found only when the square or the board's routes
    // changed since the last call; shown until ClearPreview. The answer is the board's.
    Board::PlacementRoutes PreviewTowerAt(const Board& board, const Point& square);
    void ClearPreview();
    bool IsPreviewing() const { return _previewing; }

    // What is drawn, in drawing order: one entry per visible dot.
    const std::vector<Segment>& GetSegments() const { return _segments; }
    int GetDotCount() const { return static_cast<int>(_segments.size()); }
    // The dots' position along their step, 0 at its start tile and below 1.
    float GetPhase() const { return _phase; }

  private:
    // Whether the board's entrance routes are the ones the dots were laid out for.
    static bool SameRoutes(const Board& board,
                           const std::vector<std::shared_ptr<PathFinderPath>>& routes);
    static void TakeRoutes(const Board& board,
                           std::vector<std::shared_ptr<PathFinderPath>>& routes);
    void LayOut(const Board& board);
    void PlaceDots();

    // Held, so that a new route can never come back at the address of the one it replaced.
    std::vector<std::shared_ptr<PathFinderPath>> _laidOutRoutes;
    std::vector<Segment> _segments;
    std::vector<std::shared_ptr<FSprite>> _dots;
    // Per tile and direction: 1 on a current route, 2 on a preview route, 4 already drawn.
    std::vector<uint8_t> _stepMarks;
    float _phase = 0;
    bool _needsLayOut = true;

    bool _previewing = false;
    bool _previewKnown = false;
    Point _previewSquare;
    std::vector<std::shared_ptr<PathFinderPath>> _previewBasis;
    Board::PlacementRoutes _previewAnswer = Board::PlacementRoutes::NOT_BUILDABLE;
    std::vector<std::shared_ptr<PathFinderPath>> _previewRoutes;
};

}  // namespace tavix
