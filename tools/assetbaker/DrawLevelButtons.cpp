// The level buttons: each carries a small picture of its level's board, drawn from the same
// layout the game plays on, with its openings, walls, CPU and the route an empty board gives,
// and a few of the creeps the level is known for.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "BoardMarks.h"
#include "BoardPlans.h"

namespace tavix::baker {

namespace {

const Rgb PANEL{0.04, 0.09, 0.15};

// The thumbnail's square between the button's two lines of text.
constexpr double LEFT = 59, TOP = 59, SIDE = 82;
// The side of one board tile in button pixels. Keeping it a double lets the whole board fill SIDE
// exactly, without rounding per tile.
constexpr double T = SIDE / TileSet::SIZE;

struct Pt {
    double x, y;
};

// Maps board coordinates to the middle of a tile in the button. It takes doubles, and positions
// off the board work too: tx = -1 lands half a tile left of the frame.
Pt TileCentre(double tx, double ty) {
    return {LEFT + (tx + 0.5) * T, TOP + (ty + 0.5) * T};
}

// A route as a line from where its creeps appear to the CPU.
std::vector<Pt> RouteLine(const EntranceLayout& entrance, const std::vector<LayoutTile>& route) {
    // Starting with the entrance's own position means the line has at least one point even if the
    // route is empty, which Along needs for its fallback.
    std::vector<Pt> line{TileCentre(entrance.startPositionX, entrance.startPositionY)};
    for (const auto& t : route)
        line.push_back(TileCentre(t.x, t.y));
    return line;
}

// The point a fraction f of the way along a line.
Pt Along(const std::vector<Pt>& line, double f) {
    // Measures the whole line, then walks it, taking each segment's length off the distance still
    // wanted. With segments of 10 and 30 and f = 0.5, 20 is wanted; the first leaves 10, so the
    // point lies a third of the way along the second.
    double total = 0;
    for (size_t i = 1; i < line.size(); ++i)
        total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    double want = total * f;
    for (size_t i = 1; i < line.size(); ++i) {
        const double len = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        // The length check avoids dividing by zero where two points coincide.
        if (want <= len && len > 0) {
            const double k = want / len;
            return {line[i - 1].x + (line[i].x - line[i - 1].x) * k,
                    line[i - 1].y + (line[i].y - line[i - 1].y) * k};
        }
        want -= len;
    }
    // Reached when rounding leaves a little distance over, or when the line is a single point. The
    // line must not be empty.
    return line.back();
}

const Rgb VIRUS = Hex(0x46d64a), TROJAN = Hex(0xc9702a), WORM = Hex(0x9a48d8),
          MUTANT = Hex(0xe0302a);

void Creep(cairo_t* cr, Pt p, Rgb c, double r = 3.6) {
    CirclePath(cr, p.x, p.y, r);
    GlossFill(cr, p.x, p.y, r, c);
    SetColor(cr, {0, 0, 0}, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// A square with half-width 3.6, equal to the default creep radius, so the two kinds look the same
// size.
void Trojan(cairo_t* cr, Pt p) {
    RoundedRect(cr, p.x - 3.6, p.y - 3.6, 7.2, 7.2, 1.5);
    SetColor(cr, TROJAN);
    cairo_fill_preserve(cr);
    SetColor(cr, {0, 0, 0}, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void Drop(cairo_t* cr, Pt p) {
    // Two mirrored curves meet in a point 5 above p and a round bottom 3.5 below it.
    cairo_move_to(cr, p.x, p.y - 5);
    cairo_curve_to(cr, p.x + 4, p.y - 0.5, p.x + 4, p.y + 3.5, p.x, p.y + 3.5);
    cairo_curve_to(cr, p.x - 4, p.y + 3.5, p.x - 4, p.y - 0.5, p.x, p.y - 5);
    SetColor(cr, VIRUS);
    cairo_fill(cr);
}

void Crystal(cairo_t* cr, Pt p) {
    Glow(cr, p.x, p.y, 14, Hex(0xbfe8ff), 0.55);
    cairo_move_to(cr, p.x, p.y - 9);
    cairo_line_to(cr, p.x + 5.5, p.y);
    cairo_line_to(cr, p.x, p.y + 9);
    cairo_line_to(cr, p.x - 5.5, p.y);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xd8f4ff));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x5aa8e8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The level's creeps on its routes: what the level is about at a glance.
void LevelCreeps(cairo_t* cr, const std::string& level, const std::vector<std::vector<Pt>>& lines) {
    // Needs at least one line. With one entrance both names refer to the same route, and the
    // fractions used for the two differ within each level, so creeps do not land exactly on top of
    // each other.
    const auto& first = lines.front();
    const auto& last = lines.back();
    // Levels are matched by their exact name, so a renamed one drops to the last branch and shows
    // a single virus.
    if (level == "EASY") {
        Creep(cr, Along(first, 0.3), VIRUS);
    } else if (level == "NORMAL") {
        Creep(cr, Along(first, 0.3), VIRUS);
        Creep(cr, Along(last, 0.45), VIRUS);
    } else if (level == "HARD") {
        Creep(cr, Along(first, 0.25), MUTANT);
        Creep(cr, Along(first, 0.5), WORM);
        Creep(cr, Along(last, 0.3), MUTANT);
        Creep(cr, Along(last, 0.55), MUTANT);
    } else if (level == "TROJAN SWARM") {
        for (double f : {0.12, 0.24, 0.36, 0.48})
            Trojan(cr, Along(first, f));
        for (double f : {0.15, 0.3, 0.45})
            Trojan(cr, Along(last, f));
    } else if (level == "TRAPPED!") {
        // Gives each route a different kind, starting again from the first if there are more than
        // four.
        const Rgb kinds[] = {VIRUS, TROJAN, WORM, MUTANT};
        for (size_t i = 0; i < lines.size(); ++i)
            Creep(cr, Along(lines[i], 0.35), kinds[i % 4]);
    } else if (level == "FORKED PATH") {
        for (const auto& line : lines)
            Creep(cr, Along(line, 0.45), VIRUS);
    } else if (level == "DRIP FEED") {
        for (const auto& line : lines)
            Drop(cr, Along(line, 0.4));
    } else if (level == "LAST STAND") {
        for (double f : {0.2, 0.4, 0.6})
            Creep(cr, Along(first, f), f == 0.4 ? MUTANT : WORM, 3.2);
        for (double f : {0.25, 0.5, 0.75})
            Creep(cr, Along(last, f), f == 0.5 ? WORM : MUTANT, 3.2);
    } else {
        Creep(cr, Along(first, 0.25), VIRUS);
    }
}

// Paints in layers: board, frame, reserved ring, routes, walls, openings, CPU, crystal and finally
// creeps. Each layer may cover the ones before it, so the order matters. The plan's layout must
// not be null.
void Thumbnail(cairo_t* cr, const LevelPlan& plan) {
    const BoardLayout& layout = *plan.layout;
    const TileSet entrances = EntranceTiles(layout);
    // The board.
    cairo_rectangle(cr, LEFT, TOP, SIDE, SIDE);
    SetColor(cr, Lighten(plan.style.board, 0.08));
    cairo_fill(cr);
    // Its frame, open at the entrances.
    const int last = TileSet::SIZE - 1;
    cairo_set_line_width(cr, 2);
    for (int i = 0; i <= last; ++i) {
        // Adds one tile's stretch of the frame unless that tile is an entrance. A corner tile is
        // tested for both of its sides. The stretches are stroked once after the loop, so the
        // part-transparent colour does not build up where they meet.
        auto side = [&](int tx, int ty, double x0, double y0, double x1, double y1) {
            if (entrances.Has(tx, ty)) return;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        };
        side(i, 0, LEFT + i * T, TOP, LEFT + (i + 1) * T, TOP);
        side(i, last, LEFT + i * T, TOP + SIDE, LEFT + (i + 1) * T, TOP + SIDE);
        side(0, i, LEFT, TOP + i * T, LEFT, TOP + (i + 1) * T);
        side(last, i, LEFT + SIDE, TOP + i * T, LEFT + SIDE, TOP + (i + 1) * T);
    }
    SetColor(cr, palette::CYAN, 0.75);
    cairo_stroke(cr);
    // The reserved ring, faintly.
    for (const auto& t : layout.reserved)
        cairo_rectangle(cr, LEFT + t.x * T, TOP + t.y * T, T, T);
    SetColor(cr, plan.style.accent, 0.18);
    cairo_fill(cr);
    // The routes of a board before its first tower: empty but for the tower a reserved ring
    // keeps room for, on the tiles the ring encloses.
    std::vector<LayoutTile> guarded;
    if (!layout.reserved.empty()) {
        TileSet ring;
        // The box starts inside out, so the first reserved tile sets all four limits.
        int x0 = TileSet::SIZE, y0 = TileSet::SIZE, x1 = -1, y1 = -1;
        for (const auto& t : layout.reserved) {
            ring.Add(t.x, t.y);
            x0 = std::min(x0, t.x), y0 = std::min(y0, t.y);
            x1 = std::max(x1, t.x), y1 = std::max(y1, t.y);
        }
        // Looks strictly inside the ring's bounding box and skips the ring's own tiles. For a ring
        // spanning 8 to 11 both ways, this visits 9 and 10 and collects four tiles.
        for (int y = y0 + 1; y < y1; ++y)
            for (int x = x0 + 1; x < x1; ++x)
                if (!ring.Has(x, y)) guarded.push_back({x, y});
    }
    std::vector<std::vector<Pt>> lines;
    const auto routes = layout.EmptyBoardRoutes(guarded);
    // Routes are matched to entrances by index, so EmptyBoardRoutes has to give one per entrance
    // in the same order.
    for (size_t i = 0; i < layout.entrances.size(); ++i)
        lines.push_back(RouteLine(layout.entrances[i], routes[i]));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const auto& line : lines) {
        cairo_new_path(cr);
        for (const Pt& p : line)
            cairo_line_to(cr, p.x, p.y);
        // A wide dark stroke under a narrower copper one makes an edged track. Each route is
        // finished before the next, so where two share tiles the later one lies on top.
        SetColor(cr, Darken(palette::COPPER, 0.55), 0.9);
        cairo_set_line_width(cr, 4.6);
        cairo_stroke_preserve(cr);
        SetColor(cr, palette::COPPER);
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
    }
    // Walls, openings with an arrow in from outside, and the CPU.
    for (const auto& t : layout.walls)
        cairo_rectangle(cr, LEFT + t.x * T, TOP + t.y * T, T, T);
    SetColor(cr, Hex(marks::WALL));
    cairo_fill(cr);
    for (const auto& entrance : layout.entrances) {
        int dx = 0, dy = 0;
        InwardDirection(entrance, dx, dy);
        const std::vector<LayoutTile> tiles = entrance.Tiles();
        // Each opening: its edge tiles lit and a gate reaching a tile out of the board, and a
        // bold arrow pointing in beyond it. Start tiles on the forked wall stay its top.
        for (const auto& t : tiles) {
            // Along the way in, the gate starts at the lower of the tile and its outer neighbour
            // and is two tiles long; across it, a tenth of a tile is left free on each side. With
            // dx = 1 and t.x = 0 it covers -1 to 1.
            const double ox = dx != 0 ? std::min(t.x, t.x - dx) : t.x + 0.1;
            const double oy = dy != 0 ? std::min(t.y, t.y - dy) : t.y + 0.1;
            cairo_rectangle(cr, LEFT + ox * T, TOP + oy * T, dx ? 2 * T : 0.8 * T,
                            dy ? 2 * T : 0.8 * T);
        }
        SetColor(cr, Hex(marks::ENTRANCE));
        cairo_fill(cr);
        // Steps back 2.6 tiles against the inward direction, which puts the arrow outside the gate
        // that ends one tile out.
        const Pt at = TileCentre(entrance.start.x - dx * 2.6, entrance.start.y - dy * 2.6);
        ChevronPath(cr, at.x, at.y, dx, dy, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, {0, 0, 0}, 0.6);
        cairo_set_line_width(cr, 4.2);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(marks::ENTRANCE));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    }
    const Pt home = TileCentre(layout.home.x, layout.home.y);
    // The CPU covers three by three tiles, so it reaches one and a half tiles each way from the
    // middle of the home tile.
    RoundedRect(cr, home.x - 1.5 * T, home.y - 1.5 * T, 3 * T, 3 * T, 1.5);
    SetColor(cr, Hex(0x9aa4b0));
    cairo_fill_preserve(cr);
    SetColor(cr, palette::GOLD);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Glow(cr, home.x, home.y, 5, palette::CYAN, 0.95);
    // The crystal stands at a fixed point, the corner where tiles 9 and 10 meet on both axes, and
    // is not worked out from the ring. If the reserved ring moves, this has to move with it.
    if (!layout.reserved.empty()) Crystal(cr, {LEFT + 10 * T, TOP + 10 * T});
    LevelCreeps(cr, plan.levelName, lines);
}

void LevelButton(cairo_t* cr, const LevelPlan& plan, bool highlighted) {
    // The glow goes down before the panel so that it shows around the panel's edge and not over
    // its face. The thumbnail is the same in both states.
    if (highlighted) Glow(cr, 100, 100, 100, palette::CYAN, 0.35);
    Panel(cr, 6, 6, 188, 188, 16, highlighted ? Hex(0x0c2a3c) : PANEL, 0.9,
          highlighted ? Lighten(palette::CYAN, 0.4) : palette::CYAN, highlighted ? 1 : 0.7);
    if (highlighted) {
        RoundedRect(cr, 8, 8, 184, 184, 14);
        SetColor(cr, Lighten(palette::CYAN, 0.6), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Thumbnail(cr, plan);
}

}  // namespace

// The drawing functions hold each plan by reference, so the list from LevelPlans() must stay alive
// and unmoved until the pictures have been drawn. Each plan gives a normal button and one with the
// suffix "_highlighted".
void AddLevelButtonPictures(PictureSet& set) {
    for (const LevelPlan& plan : LevelPlans()) {
        set.Add(plan.buttonElement, 200, 200, AtlasId::Main,
                [&plan](cairo_t* cr) { LevelButton(cr, plan, false); });
        set.Add(plan.buttonElement + "_highlighted", 200, 200, AtlasId::Main,
                [&plan](cairo_t* cr) { LevelButton(cr, plan, true); });
    }
}

}  // namespace tavix::baker
