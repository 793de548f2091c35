#pragma once
// The grid a route is searched on: its size, which steps are allowed and what they cost.
namespace tavix {

class PathFindingContext;

class TileBasedMap {
  public:
    virtual ~TileBasedMap() = default;
    virtual int getWidthInTiles() const = 0;
    virtual int getHeightInTiles() const = 0;
    // A notice that the search looked at a tile.
    virtual void pathFinderVisited(int x, int y) = 0;
    // Whether the step from the context's source tile into (tx, ty) is forbidden.
    virtual bool blocked(const PathFindingContext* context, int tx, int ty) const = 0;
    virtual float getCost(const PathFindingContext* context, int tx, int ty) const = 0;
};

}  // namespace tavix
