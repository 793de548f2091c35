/*
 * Turns the entrances' routes, or those of an open placement preview, into one moving sprite per
 * distinct step. Update compares the board's path pointers with the ones kept here, lays the
 * segments out again when _needsLayOut is set, advances the shared phase and places the dots.
 * PreviewTowerAt and ClearPreview only change the preview state and set that flag, so their effect
 * shows at the next Update. LayOut has to come before PlaceDots, because it makes sure there is a
 * sprite for each segment.
 */
#include "board/RouteView.h"

#include <cmath>
#include <cstdlib>

#include "app/UIConstants.h"
#include "board/CreepEntrance.h"
#include "board/PathFinderPath.h"

namespace tavix {

namespace {

// A mark about half a tile across: it shows the way without hiding the board.
constexpr float DOT_TILES = 0.5f;

// The eight step directions, numbered 0 … 7; -1 for anything that is not one step.
int DirectionOf(int dx, int dy) {
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1 || (dx == 0 && dy == 0)) return -1;
    // Numbers the 3 by 3 neighbourhood 0 to 8. The centre, 4, was ruled out above, so the later
    // ones move down by one: (1, 0) gives 7, then 6.
    const int n = (dx + 1) * 3 + (dy + 1);
    return n < 4 ? n : n - 1;
}

FVector2 TileCentre(int x, int y) {
    const float tile = UIConstants::BOARD_TILE_SIZE;
    const float half = UIConstants::BOARD_HALF_SIZE;
    // Board rows count downwards while the scene's y grows upwards, hence the subtraction.
    return {tile * (static_cast<float>(x) + 0.5f) - half,
            half - tile * (static_cast<float>(y) + 0.5f)};
}

}  // namespace

RouteView::RouteView() = default;

bool RouteView::SameRoutes(const Board& board,
                           const std::vector<std::shared_ptr<PathFinderPath>>& routes) {
    const auto& entrances = board.GetCreepEntranceList();
    if (entrances.size() != routes.size()) return false;
    for (size_t i = 0; i < entrances.size(); ++i) {
        // Compares pointers, not tiles: a new path object counts as a change even when it runs
        // over the same tiles.
        if (entrances[i]->GetPath() != routes[i]) return false;
    }
    return true;
}

void RouteView::TakeRoutes(const Board& board,
                           std::vector<std::shared_ptr<PathFinderPath>>& routes) {
    routes.clear();
    for (const auto& entrance : board.GetCreepEntranceList())
        routes.push_back(entrance->GetPath());
}

void RouteView::Update(float seconds, const Board& board) {
    if (!SameRoutes(board, _laidOutRoutes)) _needsLayOut = true;
    // The board re-routed under a tower being placed (a sale finished): ask again.
    if (_previewing && !SameRoutes(board, _previewBasis)) {
        _previewKnown = false;
        // Passes the member itself as the square; setting it to its own coordinates there changes
        // nothing.
        PreviewTowerAt(board, _previewSquare);
    }
    if (_needsLayOut) LayOut(board);
    _phase += seconds * DOT_SPEED;
    _phase -= std::floor(_phase);
    // Written as a negation because NaN fails both comparisons; it also catches a tiny negative
    // phase that rounding turned into exactly 1.
    if (!(_phase >= 0 && _phase < 1)) _phase = 0;  // a frame time that was not a number
    PlaceDots();
}

Board::PlacementRoutes RouteView::PreviewTowerAt(const Board& board, const Point& square) {
    if (_previewing && _previewKnown && square.Equals(_previewSquare) &&
        SameRoutes(board, _previewBasis))
        return _previewAnswer;
    _previewAnswer = board.FindRoutesWithTowerAt(square, _previewRoutes);
    _previewSquare.set(square.x, square.y);
    TakeRoutes(board, _previewBasis);
    _previewing = true;
    _previewKnown = true;
    // Set whatever the answer is, so that an earlier open preview disappears when the new square
    // is not open.
    _needsLayOut = true;
    return _previewAnswer;
}

void RouteView::ClearPreview() {
    // Without this return, repeated calls with no preview would force a new layout each time.
    if (!_previewing) return;
    _previewing = false;
    _previewKnown = false;
    _previewRoutes.clear();
    _previewBasis.clear();
    _needsLayOut = true;
}

void RouteView::LayOut(const Board& board) {
    _needsLayOut = false;
    TakeRoutes(board, _laidOutRoutes);
    const int width = board.GetWidth();
    const int height = board.GetHeight();
    _stepMarks.assign(static_cast<size_t>(width) * height * 8, 0);
    auto markOf = [&](const PathFinderPath& route, int k) -> uint8_t* {
        const int x = route.getX(k);
        const int y = route.getY(k);
        const int direction = DirectionOf(route.getX(k + 1) - x, route.getY(k + 1) - y);
        if (direction < 0 || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        // Eight bytes per tile, column by column: with height 20, tile (2, 3) and direction 6 use
        // index (2 * 20 + 3) * 8 + 6 = 350.
        return &_stepMarks[(static_cast<size_t>(x) * height + y) * 8 + direction];
    };
    auto mark = [&](const std::vector<std::shared_ptr<PathFinderPath>>& routes, uint8_t bit) {
        for (const auto& route : routes) {
            if (!route) continue;
            for (int k = 0; k + 1 < route->getLength(); ++k) {
                if (uint8_t* m = markOf(*route, k)) *m |= bit;
            }
        }
    };
    const bool showPreview = _previewing && _previewAnswer == Board::PlacementRoutes::OPEN;
    // Both sets are marked before the segments are built, since the loop below reads bit 1 to tell
    // shared steps from new ones.
    mark(_laidOutRoutes, 1);
    if (showPreview) mark(_previewRoutes, 2);

    // The preview replaces the current routes: only its steps are drawn, those it shares with
    // the current routes as they are.
    _segments.clear();
    for (const auto& route : showPreview ? _previewRoutes : _laidOutRoutes) {
        if (!route) continue;
        for (int k = 0; k + 1 < route->getLength(); ++k) {
            uint8_t* m = markOf(*route, k);
            // Bit 4 is set once a step has its segment, so a second route over the same step in
            // the same direction adds none.
            if (!m || (*m & 4)) continue;
            Segment segment;
            segment.fromX = static_cast<int16_t>(route->getX(k));
            segment.fromY = static_cast<int16_t>(route->getY(k));
            segment.toX = static_cast<int16_t>(route->getX(k + 1));
            segment.toY = static_cast<int16_t>(route->getY(k + 1));
            segment.preview = (*m & 1) == 0;
            _segments.push_back(segment);
            *m |= 4;
        }
    }

    // Sprites are kept for reuse: the list only grows, and the loop after this one hides the
    // surplus.
    while (_dots.size() < _segments.size()) {
        auto dot = std::make_shared<FSprite>(DOT_ELEMENT);
        if (const FAtlasElement* element = dot->GetElement(); element && element->sourceWidth > 0)
            dot->SetScale(UIConstants::BOARD_TILE_SIZE * DOT_TILES / element->sourceWidth);
        AddChild(dot);
        _dots.push_back(std::move(dot));
    }
    for (size_t i = 0; i < _dots.size(); ++i) {
        FSprite& dot = *_dots[i];
        const bool shown = i < _segments.size();
        dot.SetVisible(shown);
        if (!shown) continue;
        const Segment& s = _segments[i];
        dot.SetColor(s.preview ? PREVIEW_COLOR : ROUTE_COLOR);
        dot.SetElementByName(s.preview ? NEW_DOT_ELEMENT : DOT_ELEMENT);
        // The picture points right; y grows downwards on the board, as the clockwise turn.
        dot.SetRotation(
            std::atan2(static_cast<float>(s.toY - s.fromY), static_cast<float>(s.toX - s.fromX)) *
            (180.0f / 3.14159265f));
    }
}

void RouteView::PlaceDots() {
    for (size_t i = 0; i < _segments.size(); ++i) {
        const Segment& s = _segments[i];
        const FVector2 from = TileCentre(s.fromX, s.fromY);
        const FVector2 to = TileCentre(s.toX, s.toY);
        // At phase 0.25 each dot is a quarter of the way along its step. Wrapping to 0 puts it
        // back at the step's start, where the dot behind it was heading, so the march looks
        // unbroken.
        _dots[i]->SetPosition(from.x + (to.x - from.x) * _phase, from.y + (to.y - from.y) * _phase);
    }
}

}  // namespace tavix
