#pragma once
// Board maps for route tests and benchmarks, built from 2 x 2 tower footprints.
#include "board/BoardMap.h"

namespace tavix {

// Blocks the 2 x 2 footprint of a tower standing at (x, y).
inline void BlockFootprint(BoardMap& map, int x, int y) {
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 2; ++dy)
            map.setBlocked(x + dx, y + dy, true);
    }
}

// A 20 x 20 serpentine: six walls of footprints two rows thick, one-row corridors between
// them, and a one-tile gap at alternating ends, so the route from (0, 0) to (19, 19) winds
// through every corridor (well over 150 steps).
inline BoardMap MakeSerpentineMaze() {
    BoardMap map(20, 20);
    for (int wall = 0; wall < 6; ++wall) {
        int y = 1 + wall * 3;
        int from = wall % 2 == 0 ? 0 : 1;  // even walls leave x = 19 open, odd ones x = 0
        for (int x = from; x < from + 18; x += 2)
            BlockFootprint(map, x, y);
        BlockFootprint(map, from + 17, y);  // closes the odd column left by the 2-wide steps
    }
    return map;
}

}  // namespace tavix
