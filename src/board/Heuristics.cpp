/*
 * Estimates the cost left between two tiles from their coordinates alone; the map and the mover
 * are ignored.
 */
#include "board/Heuristics.h"

#include <cmath>
#include <cstdlib>

namespace tavix {

float ClosestHeuristic::getCost(const TileBasedMap&, Mover*, int x, int y, int tx, int ty) const {
    float dx = static_cast<float>(tx - x);
    float dy = static_cast<float>(ty - y);
    return std::sqrt(dx * dx + dy * dy);
}

float ClosestSquaredHeuristic::getCost(const TileBasedMap&, Mover*, int x, int y, int tx,
                                       int ty) const {
    float dx = static_cast<float>(tx - x);
    float dy = static_cast<float>(ty - y);
    return dx * dx + dy * dy;
}

float ManhattanHeuristic::getCost(const TileBasedMap&, Mover*, int x, int y, int tx, int ty) const {
    // Summed in integers and converted last: a minimum cost of 2 from (1, 1) to (4, 5) gives 2 * 7
    // = 14.
    return static_cast<float>(_minimumCost * (std::abs(x - tx) + std::abs(y - ty)));
}

}  // namespace tavix
