// The nine circuit-board backgrounds of the levels, drawn from the game's own layouts, and the
// CPU chip with its ten damage steps.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "BoardMarks.h"
#include "BoardPlans.h"
#include "Families.h"
#include "PixelFont.h"

namespace tavix::baker {

namespace {

constexpr double TILE = 25.6;
constexpr double STEP = TILE / 2;  // traces run on a half-tile grid

// Diagonal lines across the whole picture, falling or rising to the right; clip first to keep
// them to a part of it.
void Hatch(cairo_t* cr, double spacing, bool rising) {
    for (double d = -512; d < 512; d += spacing) {
        cairo_move_to(cr, d, rising ? 512 : 0);
        cairo_line_to(cr, d + 512, rising ? 0 : 512);
    }
    cairo_stroke(cr);
}

// Whether any tile under the rectangle (picture pixels) must stay clear.
bool Covers(const TileSet& clear, double x, double y, double w, double h) {
    const int x0 = static_cast<int>(std::floor(x / TILE)), x1 = static_cast<int>((x + w) / TILE);
    const int y0 = static_cast<int>(std::floor(y / TILE)), y1 = static_cast<int>((y + h) / TILE);
    for (int ty = y0; ty <= y1; ++ty)
        for (int tx = x0; tx <= x1; ++tx)
            if (clear.Has(tx, ty)) return true;
    return false;
}

void Pad(cairo_t* cr, double x, double y, double r, const BoardStyle& s) {
    CirclePath(cr, x, y, r);
    SetColor(cr, Lighten(s.trace, 0.1), 0.55);
    cairo_fill(cr);
    CirclePath(cr, x, y, r * 0.45);
    SetColor(cr, Darken(s.board, 0.6), 1);
    cairo_fill(cr);
}

void Traces(cairo_t* cr, Rng& rng, const BoardStyle& s, int count) {
    const int dirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int t = 0; t < count; ++t) {
        int gx = rng.Int(0, 41), gy = rng.Int(0, 41);
        int dir = rng.Int(0, 4) * 2;  // start straight
        const int lanes = rng.Chance(0.25) ? rng.Int(2, 5) : 1;
        const double width = lanes > 1 ? 1.6 : rng.Float(1.6, 3.2);
        const int steps = rng.Int(4, 16);
        // One walk; parallel lanes follow it at a fixed offset.
        std::vector<std::pair<int, int>> nodes{{gx, gy}};
        for (int i = 0; i < steps; ++i) {
            if (rng.Chance(0.22)) dir = (dir + (rng.Chance(0.5) ? 1 : 7)) % 8;
            gx += dirs[dir][0];
            gy += dirs[dir][1];
            nodes.push_back({gx, gy});
        }
        for (int lane = 0; lane < lanes; ++lane) {
            const double off = lane * 5.0;
            cairo_new_path(cr);
            for (const auto& n : nodes)
                cairo_line_to(cr, n.first * STEP + off, n.second * STEP + off);
            SetColor(cr, Darken(s.board, 0.5), 0.7);
            cairo_set_line_width(cr, width + 2);
            cairo_stroke_preserve(cr);
            SetColor(cr, s.trace, 0.32);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
            const auto& a = nodes.front();
            const auto& b = nodes.back();
            Pad(cr, a.first * STEP + off, a.second * STEP + off, width + 1.6, s);
            Pad(cr, b.first * STEP + off, b.second * STEP + off, width + 1.6, s);
        }
    }
}

// A chip somewhere off the tiles that must stay clear; none when no such place is found soon.
void Chip(cairo_t* cr, Rng& rng, const BoardStyle& s, int index, const TileSet& clear) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int tw = rng.Int(2, 5), th = rng.Int(1, 3);
        const int tx = rng.Int(0, 20 - tw), ty = rng.Int(0, 20 - th);
        if (Covers(clear, tx * TILE, ty * TILE, tw * TILE - 1, th * TILE - 1)) continue;
        const double w = tw * TILE - 8, h = th * TILE - 8;
        const double x = tx * TILE + 4, y = ty * TILE + 4;
        SetColor(cr, s.trace, 0.55);
        for (double px = x + 5; px < x + w - 3; px += 6.4) {
            cairo_rectangle(cr, px, y - 3, 2.4, 3);
            cairo_rectangle(cr, px, y + h, 2.4, 3);
        }
        cairo_fill(cr);
        RoundedRect(cr, x, y, w, h, 2);
        SetColor(cr, Mix(s.board, {0.02, 0.02, 0.03}, 0.75), 0.92);
        cairo_fill_preserve(cr);
        SetColor(cr, s.accent, 0.12);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        CirclePath(cr, x + 5, y + 5, 1.6);
        SetColor(cr, s.accent, 0.2);
        cairo_fill(cr);
        SetColor(cr, s.accent, 0.28);
        // Appended, not "U" + …: GCC 12 takes that for an overlapping copy (-Wrestrict).
        std::string label = "U";
        label += std::to_string(index + 1);
        PixelFont::Shared().FillText(cr, label, x + 9, y + h / 2 + 3, 1);
        return;
    }
}

void Silkscreen(cairo_t* cr, Rng& rng, const BoardStyle& s, const TileSet& clear) {
    const char* labels[] = {"R12", "C7", "L3", "D1", "Q4", "R30", "C22", "J2", "TP1", "X1"};
    SetColor(cr, s.accent, 0.16);
    for (int i = 0; i < 10; ++i) {
        double x = 0, y = 0;
        bool found = false;
        for (int attempt = 0; attempt < 20 && !found; ++attempt) {
            x = rng.Int(1, 38) * STEP;
            y = rng.Int(1, 38) * STEP;
            found = !Covers(clear, x, y - 8, 20, 18);
        }
        if (!found) continue;
        PixelFont::Shared().FillText(cr, labels[i], x, y, 1);
        // Small component outlines beside their labels.
        cairo_rectangle(cr, x, y + 3, 12, 6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// The board's name in a corner that is free.
void BoardName(cairo_t* cr, const BoardStyle& s, int number, const TileSet& clear) {
    const std::string text = "TAVIX MB-" + std::to_string(number) + " REV " +
                             std::string(1, static_cast<char>('A' + number - 1));
    const PixelFont& font = PixelFont::Shared();
    const double w = font.TextWidth(text);
    const double spots[4][2] = {{30, 505}, {482 - w, 505}, {30, 16}, {482 - w, 16}};
    for (const auto& spot : spots) {
        if (Covers(clear, spot[0], spot[1] - 9, w, 11)) continue;
        SetColor(cr, s.accent, 0.22);
        font.FillText(cr, text, spot[0], spot[1], 1);
        return;
    }
}

// A raised rim round the board's edge, open where the creeps come in.
void Frame(cairo_t* cr, const BoardStyle& s, const TileSet& entrances) {
    constexpr double RIM = 4;
    const int last = TileSet::SIZE - 1;
    auto segment = [&](int tx, int ty, double x, double y, double w, double h) {
        if (entrances.Has(tx, ty)) return;
        cairo_rectangle(cr, x, y, w, h);
    };
    for (int i = 0; i <= last; ++i) {
        segment(i, 0, i * TILE, 0, TILE, RIM);
        segment(i, last, i * TILE, 512 - RIM, TILE, RIM);
        segment(0, i, 0, i * TILE, RIM, TILE);
        segment(last, i, 512 - RIM, i * TILE, RIM, TILE);
    }
    SetColor(cr, Mix(Darken(s.accent, 0.55), s.board, 0.35));
    cairo_fill(cr);
    // A thin lit line along the rim's inner side.
    for (int i = 0; i <= last; ++i) {
        segment(i, 0, i * TILE, RIM, TILE, 1);
        segment(i, last, i * TILE, 512 - RIM - 1, TILE, 1);
        segment(0, i, RIM, i * TILE, 1, TILE);
        segment(last, i, 512 - RIM - 1, i * TILE, 1, TILE);
    }
    SetColor(cr, s.accent, 0.35);
    cairo_fill(cr);
}

// Solid blocks on the wall tiles: hatched, bevelled where they meet free board.
void Walls(cairo_t* cr, const TileSet& walls) {
    const Rgb wall = Hex(marks::WALL);
    cairo_save(cr);
    for (int y = 0; y < TileSet::SIZE; ++y)
        for (int x = 0; x < TileSet::SIZE; ++x)
            if (walls.Has(x, y)) cairo_rectangle(cr, x * TILE, y * TILE, TILE, TILE);
    SetColor(cr, wall);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    SetColor(cr, Darken(wall, 0.35));
    cairo_set_line_width(cr, 2.2);
    Hatch(cr, 9, false);
    cairo_restore(cr);
    const double b = 2;
    for (int y = 0; y < TileSet::SIZE; ++y)
        for (int x = 0; x < TileSet::SIZE; ++x) {
            if (!walls.Has(x, y)) continue;
            const double px = x * TILE, py = y * TILE;
            SetColor(cr, Lighten(wall, 0.45));
            if (!walls.Has(x, y - 1)) cairo_rectangle(cr, px, py, TILE, b);
            if (!walls.Has(x - 1, y)) cairo_rectangle(cr, px, py, b, TILE);
            cairo_fill(cr);
            SetColor(cr, Darken(wall, 0.6));
            if (!walls.Has(x, y + 1)) cairo_rectangle(cr, px, py + TILE - b, TILE, b);
            if (!walls.Has(x + 1, y)) cairo_rectangle(cr, px + TILE - b, py, b, TILE);
            cairo_fill(cr);
        }
}

// The gates: every tile of an opening lit, with a chevron showing the way in. A start tile on a
// wall shows which way its creeps leave the wall instead.
void Entrances(cairo_t* cr, const BoardLayout& layout, const TileSet& walls, const BoardStyle& s) {
    const Rgb gate = Hex(marks::ENTRANCE);
    for (const auto& entrance : layout.entrances) {
        int dx = 0, dy = 0;
        InwardDirection(entrance, dx, dy);
        const std::vector<LayoutTile> tiles = entrance.Tiles();
        for (const auto& t : tiles) {
            cairo_rectangle(cr, t.x * TILE, t.y * TILE, TILE, TILE);
            SetColor(cr, gate);
            cairo_fill(cr);
            int cx = dx, cy = dy;
            if (walls.Has(t.x, t.y) && !entrance.otherTiles.empty()) {
                cx = (entrance.otherTiles.front().x > t.x) - (entrance.otherTiles.front().x < t.x);
                cy = (entrance.otherTiles.front().y > t.y) - (entrance.otherTiles.front().y < t.y);
            }
            ChevronPath(cr, (t.x + 0.5) * TILE, (t.y + 0.5) * TILE, cx, cy, TILE * 0.28);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColor(cr, Darken(s.board, 0.3));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// The CPU's socket under its 3 × 3 home: a recess with a gold rim that shows round the chip.
void Socket(cairo_t* cr, const LayoutTile& home, const BoardStyle& s) {
    const double x = (home.x - 1) * TILE - 4, y = (home.y - 1) * TILE - 4, w = 3 * TILE + 8;
    RoundedRect(cr, x, y, w, w, 5);
    SetColor(cr, Darken(s.board, 0.7));
    cairo_fill_preserve(cr);
    SetColor(cr, palette::GOLD, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Latches at the corners and the pin-1 mark.
    SetColor(cr, Darken(palette::GOLD, 0.25));
    for (double cx : {x + 1, x + w - 7})
        for (double cy : {y + 1, y + w - 7})
            cairo_rectangle(cr, cx, cy, 6, 6);
    cairo_fill(cr);
    cairo_move_to(cr, x - 2, y + 12);
    cairo_line_to(cr, x - 2, y - 2);
    cairo_line_to(cr, x + 12, y - 2);
    cairo_close_path(cr);
    SetColor(cr, palette::GOLD);
    cairo_fill(cr);
}

// The reserved ring: a faint hatched keep-out zone with a dashed border.
void KeepOut(cairo_t* cr, const BoardLayout& layout, const BoardStyle& s) {
    if (layout.reserved.empty()) return;
    TileSet ring;
    for (const auto& t : layout.reserved)
        ring.Add(t.x, t.y);
    cairo_save(cr);
    for (const auto& t : layout.reserved)
        cairo_rectangle(cr, t.x * TILE, t.y * TILE, TILE, TILE);
    SetColor(cr, s.accent, 0.08);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    SetColor(cr, s.accent, 0.16);
    cairo_set_line_width(cr, 1.5);
    Hatch(cr, 7, true);
    cairo_restore(cr);
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    for (const auto& t : layout.reserved) {
        const double px = t.x * TILE, py = t.y * TILE;
        auto edge = [&](bool open, double x0, double y0, double x1, double y1) {
            if (!open) return;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        };
        edge(!ring.Has(t.x, t.y - 1), px, py + 0.75, px + TILE, py + 0.75);
        edge(!ring.Has(t.x, t.y + 1), px, py + TILE - 0.75, px + TILE, py + TILE - 0.75);
        edge(!ring.Has(t.x - 1, t.y), px + 0.75, py, px + 0.75, py + TILE);
        edge(!ring.Has(t.x + 1, t.y), px + TILE - 0.75, py, px + TILE - 0.75, py + TILE);
    }
    SetColor(cr, s.accent, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void Board(cairo_t* cr, const LevelPlan& plan) {
    const BoardStyle& s = plan.style;
    const BoardLayout& layout = *plan.layout;
    const int level = plan.number;
    const TileSet clear = KeepClearTiles(layout);
    const TileSet walls = WallTiles(layout);
    Rng rng(static_cast<uint32_t>(level * 7919));
    SetColor(cr, s.board);
    cairo_paint(cr);
    // Mottled solder mask.
    for (int i = 0; i < 30; ++i)
        Glow(cr, rng.Float(0, 512), rng.Float(0, 512), rng.Float(60, 160), Lighten(s.board, 0.12),
             0.25);
    // Faint tile grid helps read positions.
    SetColor(cr, s.accent, 0.045);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 20; ++i) {
        cairo_move_to(cr, i * TILE, 0);
        cairo_line_to(cr, i * TILE, 512);
        cairo_move_to(cr, 0, i * TILE);
        cairo_line_to(cr, 512, i * TILE);
    }
    cairo_stroke(cr);
    // Ground-plane hatching on a few levels for variety.
    if (level % 3 == 0) {
        cairo_save(cr);
        SetColor(cr, s.trace, 0.06);
        cairo_set_line_width(cr, 1);
        Hatch(cr, 8, false);
        cairo_restore(cr);
    }
    Traces(cr, rng, s, 55 + level * 4);
    // Vias.
    for (int i = 0; i < 60; ++i)
        Pad(cr, rng.Int(1, 40) * STEP, rng.Int(1, 40) * STEP, 2.6, s);
    for (int i = 0; i < 3 + level % 3; ++i)
        Chip(cr, rng, s, i, clear);
    Silkscreen(cr, rng, s, clear);
    // Mounting holes in the corners that are free.
    for (double x : {14.0, 498.0})
        for (double y : {14.0, 498.0}) {
            if (clear.Has(static_cast<int>(x / TILE), static_cast<int>(y / TILE))) continue;
            CirclePath(cr, x, y, 8);
            SetColor(cr, s.trace, 0.5);
            cairo_fill(cr);
            CirclePath(cr, x, y, 4.5);
            SetColor(cr, {0.01, 0.01, 0.02});
            cairo_fill(cr);
        }
    // Edge vignette keeps the eye on the play area.
    Vignette(cr, 256, 256, 180, 380, 0.45);
    BoardName(cr, s, level, clear);
    // What the rules say about the board, drawn last so that nothing dims it.
    KeepOut(cr, layout, s);
    Socket(cr, layout.home, s);
    Frame(cr, s, EntranceTiles(layout));
    Walls(cr, walls);
    Entrances(cr, layout, walls, s);
}

// The circuit beyond the board's edge, shown round the board on screens of other shapes: the
// level's solder mask, traces and vias without its rules' marks, dimmed so that the board stays
// the brightest part. The game lays it edge to edge, mirroring every other copy, so it carries
// no writing.
void Surround(cairo_t* cr, const LevelPlan& plan) {
    constexpr double SIZE = 256;
    const BoardStyle& s = plan.style;
    const int level = plan.number;
    Rng rng(static_cast<uint32_t>(level * 104729 + 17));
    SetColor(cr, s.board);
    cairo_paint(cr);
    for (int i = 0; i < 10; ++i)
        Glow(cr, rng.Float(0, SIZE), rng.Float(0, SIZE), rng.Float(40, 110), Lighten(s.board, 0.1),
             0.22);
    if (level % 3 == 0) {
        cairo_save(cr);
        SetColor(cr, s.trace, 0.05);
        cairo_set_line_width(cr, 1);
        Hatch(cr, 8, false);
        cairo_restore(cr);
    }
    // The board's own walk over a picture four times this size: the same density of traces.
    Traces(cr, rng, s, 55 + level * 4);
    for (int i = 0; i < 60; ++i)
        Pad(cr, rng.Int(1, 40) * STEP, rng.Int(1, 40) * STEP, 2.6, s);
    // No chips: their silkscreen names would read backwards in the mirrored copies.
    // As dark as the board's vignetted rim.
    cairo_rectangle(cr, 0, 0, SIZE, SIZE);
    SetColor(cr, {0.0, 0.0, 0.02}, 0.42);
    cairo_fill(cr);
}

void Cpu(cairo_t* cr, int damage) {
    Rng rng(4242);
    // Pins.
    SetColor(cr, palette::GOLD);
    for (int i = 0; i < 14; ++i) {
        double p = 24 + i * 8.6;
        cairo_rectangle(cr, p - 1.8, 4, 3.6, 11);
        cairo_rectangle(cr, p - 1.8, 145, 3.6, 11);
        cairo_rectangle(cr, 4, p - 1.8, 11, 3.6);
        cairo_rectangle(cr, 145, p - 1.8, 11, 3.6);
    }
    cairo_fill(cr);
    // Package.
    RoundedRect(cr, 13, 13, 134, 134, 8);
    LinearGradientFill(cr, 13, 13, 147, 147, {0.20, 0.22, 0.26}, {0.07, 0.08, 0.10});
    SetColor(cr, {0, 0, 0});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Heat spreader.
    RoundedRect(cr, 32, 32, 96, 96, 6);
    cairo_pattern_t* h = cairo_pattern_create_linear(32, 32, 128, 128);
    cairo_pattern_add_color_stop_rgb(h, 0, 0.78, 0.80, 0.84);
    cairo_pattern_add_color_stop_rgb(h, 0.5, 0.55, 0.58, 0.63);
    cairo_pattern_add_color_stop_rgb(h, 1, 0.40, 0.42, 0.46);
    cairo_set_source(cr, h);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(h);
    SetColor(cr, {0.1, 0.1, 0.12});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The glowing die window; it falters with damage.
    const bool flickerOff = damage >= 5 && damage % 2 == 1;
    const double health = 1 - damage / 10.0;
    Rgb core = Mix(palette::CYAN, Hex(0xff3020), std::min(1.0, damage / 7.0));
    RoundedRect(cr, 58, 58, 44, 44, 4);
    SetColor(cr, {0.02, 0.04, 0.06});
    cairo_fill(cr);
    Glow(cr, 80, 80, 34, core, flickerOff ? 0.3 : 0.6 + 0.4 * health);
    cairo_save(cr);
    RoundedRect(cr, 60, 60, 40, 40, 3);
    cairo_clip(cr);
    SetColor(cr, core, flickerOff ? 0.35 : 0.9);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 64 + i * 8, 60);
        cairo_line_to(cr, 64 + i * 8, 100);
        cairo_move_to(cr, 60, 64 + i * 8);
        cairo_line_to(cr, 100, 64 + i * 8);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    SetColor(cr, {0.15, 0.16, 0.2}, 0.85);
    PixelFont::Shared().FillTextCentered(cr, "TAVIX", 80, 50, 2);
    PixelFont::Shared().FillTextCentered(cr, "CORE-X1", 80, 122, 1);
    CirclePath(cr, 40, 40, 2.5);
    SetColor(cr, {0.2, 0.2, 0.25});
    cairo_fill(cr);
    if (damage == 0) return;
    // Scorch marks, one more per step.
    for (int i = 0; i < damage; ++i) {
        double x = rng.Float(30, 130), y = rng.Float(30, 130);
        Glow(cr, x, y, rng.Float(14, 26), {0.05, 0.03, 0.02}, 0.55);
    }
    // Cracks accumulate: step n draws the first n.
    Rng crackRng(777);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < damage; ++i) {
        double x = crackRng.Float(36, 124), y = crackRng.Float(36, 124);
        double a = crackRng.Float(0, 2 * PI);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        const int segs = crackRng.Int(5, 10);
        const double heading = a;
        for (int k = 0; k < segs; ++k) {
            // Zig-zag about a fixed heading, like glass breaking.
            a = heading + (k % 2 ? 0.7 : -0.7) + crackRng.Float(-0.35, 0.35);
            double len = crackRng.Float(3, 7);
            x += len * std::cos(a);
            y += len * std::sin(a);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        SetColor(cr, {0.02, 0.02, 0.03});
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Smoke from step 4, sparks from step 7.
    if (damage >= 4)
        for (int i = 0; i < damage - 2; ++i) {
            double x = 50 + rng.Float(0, 60), y = 40 + rng.Float(-20, 40);
            Glow(cr, x, y, rng.Float(14, 24), {0.55, 0.55, 0.58}, 0.25 + 0.03 * damage);
        }
    if (damage >= 7)
        for (int i = 0; i < damage - 5; ++i) {
            double x = rng.Float(40, 120), y = rng.Float(40, 120);
            Glow(cr, x, y, 6, Hex(0xffd050), 0.9);
            CirclePath(cr, x, y, 1.3);
            SetColor(cr, {1, 1, 0.9});
            cairo_fill(cr);
        }
}

}  // namespace

void AddBoardPictures(PictureSet& set) {
    for (const LevelPlan& plan : LevelPlans()) {
        set.Add(
            plan.backgroundElement, 512, 512, AtlasId::Background,
            [&plan](cairo_t* cr) { Board(cr, plan); }, false);
        set.Add(
            "board_surround_" + std::to_string(plan.number), 256, 256, AtlasId::Background,
            [&plan](cairo_t* cr) { Surround(cr, plan); }, false);
    }
    set.Add("cpu", 160, 160, AtlasId::Main, [](cairo_t* cr) { Cpu(cr, 0); });
    for (int d = 1; d <= 10; ++d)
        set.Add("cpu_damage_" + std::to_string(d), 160, 160, AtlasId::Main,
                [d](cairo_t* cr) { Cpu(cr, d); });
    AddLevelButtonPictures(set);
}

}  // namespace tavix::baker
