#pragma once
// The walkability grid of a board, searched by the route finder: a step may never cut the
// corner of a blocked tile, and every step costs the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/BoardMapTile.h"
#include "board/TileBasedMap.h"

namespace tavix {

class BoardMap : public TileBasedMap {
  public:
    // Every tile walkable and buildable.
    BoardMap(int32_t width, int32_t height);

    // Tiles off the map read as blocked and not buildable; writes to them are ignored.
    bool isBlocked(int x, int y) const;
    void setBlocked(int x, int y, bool blocked);
    bool isBuildable(int x, int y) const;
    void setBuildable(int x, int y, bool buildable);

    int getWidthInTiles() const override { return _width; }
    int getHeightInTiles() const override { return _height; }
    void pathFinderVisited(int, int) override {}
    // A diagonal step is blocked when either tile beside it is; otherwise the target decides.
    bool blocked(const PathFindingContext* context, int tx, int ty) const override;
    float getCost(const PathFindingContext*, int, int) const override { return 1.0f; }

  private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    const BoardMapTile& Tile(int x, int y) const {
        return _tiles[static_cast<size_t>(x) * _height + y];
    }
    BoardMapTile& Tile(int x, int y) { return _tiles[static_cast<size_t>(x) * _height + y]; }

    int32_t _width;
    int32_t _height;
    std::vector<BoardMapTile> _tiles;
};

}  // namespace tavix
