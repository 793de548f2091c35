/*
 * Searches a tile map for a route by expanding the first node of the open list until the target
 * comes up, the list empties or the depth limit is reached. One node per tile is made at
 * construction and reused, so each search resets them first. The map decides what is blocked and
 * what a step costs; it is handed this object as context, so the mover and source tile are stored
 * before it is asked.
 */
#include "board/AStarPathFinder.h"

#include <algorithm>

#include "board/Heuristics.h"
#include "board/PathFinderPath.h"
#include "board/TileBasedMap.h"
#include "platform/util/Log.h"

namespace tavix {

AStarPathFinder::AStarPathFinder(TileBasedMap& map, int maxSearchDistance, bool allowDiagMovement)
    : AStarPathFinder(map, maxSearchDistance, allowDiagMovement,
                      std::make_unique<ClosestHeuristic>()) {}

AStarPathFinder::AStarPathFinder(TileBasedMap& map, int maxSearchDistance, bool allowDiagMovement,
                                 std::unique_ptr<AStarHeuristic> heuristic)
    : _map(map),
      _maxSearchDistance(maxSearchDistance),
      _width(std::max(0, map.getWidthInTiles())),
      _height(std::max(0, map.getHeightInTiles())),
      _allowDiagMovement(allowDiagMovement),
      _heuristic(heuristic ? std::move(heuristic) : std::make_unique<ClosestHeuristic>()) {
    // The open list and the parent links hold pointers into this vector, so it must not grow after
    // construction. Column by column is the order NodeAt expects: with a height of 20, tile (3, 4)
    // is at 3 × 20 + 4 = 64.
    _nodes.reserve(static_cast<size_t>(_width) * _height);
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y)
            _nodes.emplace_back(x, y);
    }
}

bool AStarPathFinder::isValidLocation(Mover* mover, int sx, int sy, int x, int y) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
    // Staying on the same tile counts as valid without asking the map, and leaves the context as
    // it was.
    if (sx == x && sy == y) return true;
    _mover = mover;
    _sourceX = sx;
    _sourceY = sy;
    return !_map.blocked(this, x, y);
}

float AStarPathFinder::getMovementCost(Mover* mover, int sx, int sy, int tx, int ty) {
    _mover = mover;
    _sourceX = sx;
    _sourceY = sy;
    return _map.getCost(this, tx, ty);
}

std::shared_ptr<PathFinderPath> AStarPathFinder::findPath(Mover* mover, int sx, int sy, int tx,
                                                          int ty) {
    _current = nullptr;
    _mover = mover;
    _sourceX = tx;
    _sourceY = ty;
    _distance = 0;
    // Both ends must lie on the map; a caller outside it gets no route rather than a wild read.
    if (tx < 0 || ty < 0 || tx >= _width || ty >= _height || sx < 0 || sy < 0 || sx >= _width ||
        sy >= _height) {
        Log::Write("No route from (" + std::to_string(sx) + ", " + std::to_string(sy) + ") to (" +
                   std::to_string(tx) + ", " + std::to_string(ty) + "): off the map");
        return nullptr;
    }
    // A blocked target ends the search early; the start tile is not tested, so a mover standing on
    // a blocked tile can still get a route.
    if (_map.blocked(this, tx, ty)) return nullptr;

    for (Node& node : _nodes)
        node.reset();

    Node& start = NodeAt(sx, sy);
    Node& target = NodeAt(tx, ty);
    start.cost = 0;
    start.depth = 0;
    _open.clear();
    _open.add(&start);
    start.open = true;
    // A parent on the target is the sign of success below. A search from a tile to itself sets
    // none, and so returns null.
    target.parent = nullptr;

    int maxDepth = 0;
    int lastX = sx;
    int lastY = sy;
    while (maxDepth < _maxSearchDistance && _open.size() != 0) {
        // Remembers the tile expanded just before, which need not be the parent of the next one;
        // the target check below uses it as the source.
        if (_current) {
            lastX = _current->x;
            lastY = _current->y;
        }
        _current = _open.first();
        _distance = _current->depth;
        if (_current == &target && isValidLocation(mover, lastX, lastY, tx, ty)) break;

        _open.remove(_current);
        _current->open = false;
        _current->closed = true;

        for (int dx = -1; dx < 2; ++dx) {
            for (int dy = -1; dy < 2; ++dy) {
                if (dx == 0 && dy == 0) continue;
                // Without diagonals the neighbours come in the order (-1, 0), (0, -1), (0, 1), (1,
                // 0).
                if (!_allowDiagMovement && dx != 0 && dy != 0) continue;
                int xp = _current->x + dx;
                int yp = _current->y + dy;
                if (!isValidLocation(mover, _current->x, _current->y, xp, yp)) continue;

                float nextStepCost =
                    _current->cost + getMovementCost(mover, _current->x, _current->y, xp, yp);
                Node& neighbour = NodeAt(xp, yp);
                _map.pathFinderVisited(xp, yp);

                // A strictly cheaper way reopens the node: at cost 5, a new way of 4 replaces the
                // old one, while another of 5 leaves the first parent. It leaves the open list
                // before its cost changes, then is added again with the new values.
                if (nextStepCost < neighbour.cost) {
                    if (neighbour.open) {
                        _open.remove(&neighbour);
                        neighbour.open = false;
                    }
                    if (neighbour.closed) neighbour.closed = false;
                }
                if (!neighbour.open && !neighbour.closed) {
                    neighbour.cost = nextStepCost;
                    neighbour.heuristic = _heuristic->getCost(_map, mover, xp, yp, tx, ty);
                    maxDepth = std::max(maxDepth, neighbour.setParent(_current));
                    _open.add(&neighbour);
                    neighbour.open = true;
                }
            }
        }
    }

    // The depth limit can end the loop before the target is taken from the open list; a parent it
    // already has still gives a route.
    if (!target.parent) return nullptr;
    // Walk back from the target; every node on the chain got its parent in this search.
    std::vector<const Node*> reversed;
    for (const Node* node = &target; node != &start; node = node->parent) {
        reversed.push_back(node);
        // A chain longer than the number of nodes must contain a loop, so the walk stops instead
        // of running on.
        if (!node->parent || reversed.size() > _nodes.size()) {
            Log::Write("Route search produced a broken parent chain");
            return nullptr;
        }
    }
    auto path = std::make_shared<PathFinderPath>();
    // One more than the walk collected, since it stops short of the start, which is added first.
    path->reserve(reversed.size() + 1);
    path->appendStep(sx, sy);
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        path->appendStep((*it)->x, (*it)->y);
    return path;
}

}  // namespace tavix
