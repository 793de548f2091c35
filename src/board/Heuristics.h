#pragma once
// The three estimates the A* search can use: straight-line distance (the default), its square,
// and the Manhattan distance times a minimum step cost.
#include "board/AStarHeuristic.h"

namespace tavix {

// Straight-line distance to the target, in single precision.
class ClosestHeuristic : public AStarHeuristic {
  public:
    float getCost(const TileBasedMap& map, Mover* mover, int x, int y, int tx,
                  int ty) const override;
};

// The square of the straight-line distance.
class ClosestSquaredHeuristic : public AStarHeuristic {
  public:
    float getCost(const TileBasedMap& map, Mover* mover, int x, int y, int tx,
                  int ty) const override;
};

// Columns plus rows to go, times the cheapest step.
class ManhattanHeuristic : public AStarHeuristic {
  public:
    explicit ManhattanHeuristic(int minimumCost) : _minimumCost(minimumCost) {}
    float getCost(const TileBasedMap& map, Mover* mover, int x, int y, int tx,
                  int ty) const override;

  private:
    int _minimumCost;
};

}  // namespace tavix
