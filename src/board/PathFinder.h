#pragma once
// Finds a route of tiles between two tiles of a map.
#include <memory>

namespace tavix {

class Mover;
class PathFinderPath;

class PathFinder {
  public:
    virtual ~PathFinder() = default;
    // The route, start first and target last, or null when there is none.
    virtual std::shared_ptr<PathFinderPath> findPath(Mover* mover, int sx, int sy, int tx,
                                                     int ty) = 0;
};

}  // namespace tavix
