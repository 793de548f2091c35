#pragma once
// The boards of the nine levels as the baker draws them: each level's plan, read from the
// game's own layout code, with its colours and the tiles its pictures keep clear.
#include <array>
#include <string>
#include <vector>

#include "Art.h"
#include "PictureSet.h"
#include "board/BoardLayout.h"

namespace tavix::baker {

struct BoardStyle {
    Rgb board;   // solder mask
    Rgb trace;   // copper under the mask
    Rgb accent;  // silkscreen and lit parts
};

struct LevelPlan {
    std::string levelName;
    std::string backgroundElement;  // "board_background_N"
    std::string buttonElement;      // "select_…"
    int number = 1;                 // the N of the background, which seeds its drawing
    const BoardLayout* layout = nullptr;
    BoardStyle style;
};

// The nine levels in the level select's order.
const std::vector<LevelPlan>& LevelPlans();

// A set of the board's 20 × 20 tiles; tiles off the board are never in it.
class TileSet {
  public:
    static constexpr int SIZE = 20;
    bool Has(int x, int y) const;
    void Add(int x, int y);
    // The tile and its eight neighbours.
    void AddWithNeighbours(int x, int y);

  private:
    std::array<bool, SIZE * SIZE> _tiles{};
};

TileSet WallTiles(const BoardLayout& layout);
TileSet EntranceTiles(const BoardLayout& layout);
// Where no decoration may sit: the openings, the walls, the CPU's 3 × 3 home and the reserved
// tiles, each with the tiles around it.
TileSet KeepClearTiles(const BoardLayout& layout);
// The way into the board at an entrance: from where its creeps appear to its start tile.
void InwardDirection(const EntranceLayout& entrance, int& dx, int& dy);

// A chevron pointing along (dx, dy), centred on (cx, cy), reaching `size` from its centre.
void ChevronPath(cairo_t* cr, double cx, double cy, int dx, int dy, double size);

// The level buttons "select_…" and "select_…_highlighted" with their board thumbnails.
void AddLevelButtonPictures(PictureSet& set);

}  // namespace tavix::baker
