#pragma once
// A* route search on a tile map. The neighbour order, the strict cost comparison and the open
// list's order among equal estimates fix which of several routes is found.
#include <cstddef>
#include <memory>
#include <vector>

#include "board/AStarHeuristic.h"
#include "board/Node.h"
#include "board/PathFinder.h"
#include "board/PathFindingContext.h"
#include "board/PriorityNodeList.h"

namespace tavix {

class TileBasedMap;

class AStarPathFinder : public PathFinder, public PathFindingContext {
  public:
    // Bound to the map and to its size now; straight-line distance as the estimate.
    AStarPathFinder(TileBasedMap& map, int maxSearchDistance, bool allowDiagMovement);
    AStarPathFinder(TileBasedMap& map, int maxSearchDistance, bool allowDiagMovement,
                    std::unique_ptr<AStarHeuristic> heuristic);

    std::shared_ptr<PathFinderPath> findPath(Mover* mover, int sx, int sy, int tx, int ty) override;

    Mover* getMover() const override { return _mover; }
    int getSourceX() const override { return _sourceX; }
    int getSourceY() const override { return _sourceY; }
    int getSearchDistance() const override { return _distance; }

  private:
    Node& NodeAt(int x, int y) { return _nodes[static_cast<size_t>(x) * _height + y]; }
    bool isValidLocation(Mover* mover, int sx, int sy, int x, int y);
    float getMovementCost(Mover* mover, int sx, int sy, int tx, int ty);

    // Membership of the closed list is the nodes' closed flag; the list itself is not needed.
    PriorityNodeList _open;
    TileBasedMap& _map;
    int _maxSearchDistance;
    int _width;
    int _height;
    std::vector<Node> _nodes;
    bool _allowDiagMovement;
    std::unique_ptr<AStarHeuristic> _heuristic;
    Node* _current = nullptr;
    Mover* _mover = nullptr;
    int _sourceX = 0;
    int _sourceY = 0;
    int _distance = 0;
};

}  // namespace tavix
