/*
 * Keeps the walkable and buildable flags in one flat array and checks the bounds before touching a
 * tile. Board code sets the flags, and the route finder asks through blocked().
 */
#include "board/BoardMap.h"

#include <algorithm>
#include <string>

#include "board/PathFindingContext.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {
void LogOffMap(const char* what, int x, int y) {
    Log::Write(std::string("Board map ") + what + " ignored for (" + std::to_string(x) + ", " +
               std::to_string(y) + "): off the map");
}
}  // namespace

// A negative size becomes 0, giving a map whose tiles all read as blocked. _tiles is declared
// last, so it is built from the clamped sizes.
BoardMap::BoardMap(int32_t width, int32_t height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _tiles(static_cast<size_t>(_width) * _height) {}

bool BoardMap::isBlocked(int x, int y) const {
    return !Contains(x, y) || Tile(x, y).isBlocked();
}

void BoardMap::setBlocked(int x, int y, bool blocked) {
    if (!Contains(x, y)) return LogOffMap("setBlocked", x, y);
    Tile(x, y).setBlocked(blocked);
}

bool BoardMap::isBuildable(int x, int y) const {
    return Contains(x, y) && Tile(x, y).isBuildable();
}

void BoardMap::setBuildable(int x, int y, bool buildable) {
    if (!Contains(x, y)) return LogOffMap("setBuildable", x, y);
    Tile(x, y).setBuildable(buildable);
}

bool BoardMap::blocked(const PathFindingContext* context, int tx, int ty) const {
    if (context && !isBlocked(tx, ty)) {
        int sx = context->getSourceX();
        int sy = context->getSourceY();
        int a = sx - tx;
        int b = sy - ty;
        // Stepping from (4, 4) to (5, 5) gives a = b = -1, so (4, 5) and (5, 4) must be open too.
        // A straight step has one difference of 0 and skips this.
        if ((a == 1 || a == -1) && (b == 1 || b == -1)) {
            if (isBlocked(sx, ty) || isBlocked(tx, sy)) return true;
        }
    }
    return isBlocked(tx, ty);
}

}  // namespace tavix
