#pragma once
// The A* search's estimate of the cost still to go from a tile to the target.
namespace tavix {

class Mover;
class TileBasedMap;

class AStarHeuristic {
  public:
    virtual ~AStarHeuristic() = default;
    virtual float getCost(const TileBasedMap& map, Mover* mover, int x, int y, int tx,
                          int ty) const = 0;
};

}  // namespace tavix
