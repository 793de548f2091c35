/*
 * Joins each level's button and colours with the game's own board layout, and turns a layout into
 * tile sets that tell drawing code where walls, gates and free places lie. LevelPlans builds its
 * list on the first call and returns the same one afterwards, so callers may hold references to
 * its elements. The tile sets ignore positions off the board, which lets the code here and its
 * callers step to neighbours without checking edges.
 */
#include "BoardPlans.h"

#include <cstdio>
#include <stdexcept>

namespace tavix::baker {

namespace {

// The name is the key into LEVEL_BOARDS and must match it exactly, down to the quotation marks
// inside "BLACK ICE".
struct LevelLook {
    const char* levelName;
    const char* button;
    BoardStyle style;
};

// Per level: its button and the colours of its board.
const std::vector<LevelLook>& Looks() {
    static const std::vector<LevelLook> looks = {
        {"EASY", "select_easy", {Hex(0x0a3234), Hex(0xc08a48), Hex(0xcfe8e0)}},      // deep teal
        {"NORMAL", "select_normal", {Hex(0x0b1a3c), Hex(0xb88a50), Hex(0xc8d8ff)}},  // navy
        {"HARD", "select_hard", {Hex(0x22103c), Hex(0xc48a52), Hex(0xe6d0ff)}},      // purple
        {"TROJAN SWARM",
         "select_trojan_swarm",
         {Hex(0x2a0e1e), Hex(0xc88050), Hex(0xffd8d0)}},  // maroon
        {"TRAPPED!", "select_surrounded", {Hex(0x0b3024), Hex(0xc29050), Hex(0xd0f0d8)}},
        {"FORKED PATH", "select_forked_path", {Hex(0x0a2440), Hex(0xb0905a), Hex(0xd0e8ff)}},
        {"\"BLACK ICE\"",
         "select_black_ice",
         {Hex(0x0e2236), Hex(0xa8b8c8), Hex(0xe0f4ff)}},  // ice: silvered traces
        {"LAST STAND", "select_last_stand", {Hex(0x13283a), Hex(0xc89448), Hex(0xe8e0c0)}},
        {"DRIP FEED", "select_drip_feed", {Hex(0x2e0f34), Hex(0xc8865a), Hex(0xffd0f0)}},  // plum
    };
    return looks;
}

}  // namespace

const std::vector<LevelPlan>& LevelPlans() {
    static const std::vector<LevelPlan> plans = [] {
        std::vector<LevelPlan> out;
        for (const LevelLook& look : Looks()) {
            const LevelBoard* board = nullptr;
            // Only a pointer is kept, so the list of boards must outlive this loop. If two boards
            // shared a name, the later one would win.
            for (const auto& b : LEVEL_BOARDS())
                if (b.levelName == look.levelName) board = &b;
            // The baker stops rather than draw a level the game does not have.
            if (!board)
                throw std::runtime_error(std::string("no board for level ") + look.levelName);
            LevelPlan plan;
            plan.levelName = board->levelName;
            plan.backgroundElement = board->backgroundElement;
            plan.buttonElement = look.button;
            // "board_background_3" gives 3; a name of another form leaves the number at its
            // default of 1.
            std::sscanf(board->backgroundElement.c_str(), "board_background_%d", &plan.number);
            plan.layout = &GetBoardLayout(board->layout);
            plan.style = look.style;
            out.push_back(plan);
        }
        return out;
    }();
    return plans;
}

// The range test must come first: x = 20, y = 0 would otherwise read index 20, which is tile (0,
// 1).
bool TileSet::Has(int x, int y) const {
    return x >= 0 && y >= 0 && x < SIZE && y < SIZE && _tiles[y * SIZE + x];
}

void TileSet::Add(int x, int y) {
    if (x >= 0 && y >= 0 && x < SIZE && y < SIZE) _tiles[y * SIZE + x] = true;
}

// At the corner (0, 0) only four of the nine tiles are on the board, and Add drops the rest.
void TileSet::AddWithNeighbours(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            Add(x + dx, y + dy);
}

TileSet WallTiles(const BoardLayout& layout) {
    TileSet set;
    for (const auto& t : layout.walls)
        set.Add(t.x, t.y);
    return set;
}

TileSet EntranceTiles(const BoardLayout& layout) {
    TileSet set;
    for (const auto& t : layout.EntranceTiles())
        set.Add(t.x, t.y);
    return set;
}

TileSet KeepClearTiles(const BoardLayout& layout) {
    TileSet set;
    for (const auto& t : layout.EntranceTiles())
        set.AddWithNeighbours(t.x, t.y);
    for (const auto& t : layout.walls)
        set.AddWithNeighbours(t.x, t.y);
    for (const auto& t : layout.reserved)
        set.AddWithNeighbours(t.x, t.y);
    // Growing each home tile by one clears a 5 × 5 block: a home at (10, 10) covers 8 to 12 both
    // ways.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            set.AddWithNeighbours(layout.home.x + dx, layout.home.y + dy);
    return set;
}

// Offsets of up to half a tile count as none. A start tile at x = 0 whose creeps appear at x = -1
// gives dx = 1.
void InwardDirection(const EntranceLayout& entrance, int& dx, int& dy) {
    const double ddx = entrance.start.x - entrance.startPositionX;
    const double ddy = entrance.start.y - entrance.startPositionY;
    dx = ddx > 0.5 ? 1 : ddx < -0.5 ? -1 : 0;
    dy = ddy > 0.5 ? 1 : ddy < -0.5 ? -1 : 0;
}

// Adds an open path and leaves the stroke to the caller. With direction (1, 0), size 10 and centre
// (0, 0) it runs (-5, 10), (5, 0), (-5, -10).
void ChevronPath(cairo_t* cr, double cx, double cy, int dx, int dy, double size) {
    // Along (dx, dy) and across it (px, py).
    const double px = -dy, py = dx;
    cairo_move_to(cr, cx - dx * size * 0.5 + px * size, cy - dy * size * 0.5 + py * size);
    cairo_line_to(cr, cx + dx * size * 0.5, cy + dy * size * 0.5);
    cairo_line_to(cr, cx - dx * size * 0.5 - px * size, cy - dy * size * 0.5 - py * size);
}

}  // namespace tavix::baker
