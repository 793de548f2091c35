/*
 * Paints the sockets and the eight turret types as vector art centred on 50, 50, with the guns
 * pointing up. DrawTurret picks one painter by gun number, and each painter works from back to
 * front: shadow, body, trim, weapon, then lights. Size, number of parts and trim all derive from
 * the level, with gold at level 5. The painters share one habit that matters when changing them: a
 * fill that keeps the path is followed by Stroke, which uses the path up, so a second outline
 * needs its path laid down again.
 */
#include "TowerArt.h"

#include <cmath>

#include "Art.h"

namespace tavix::baker {

namespace {

const Rgb OUTLINE{0.03, 0.04, 0.06};

// Gun 8 has no case of its own and falls to the default, as it does in DrawTurret.
Rgb Accent(int gun) {
    switch (gun) {
        case 1:
            return Hex(0x3ce36b);  // antivirus
        case 2:
            return Hex(0x33e0ff);  // heuristics
        case 3:
            return Hex(0xffe03a);  // MD5 hash
        case 4:
            return Hex(0xff8a1f);  // firewall
        case 5:
            return Hex(0xb6ff3a);  // recharger
        case 6:
            return Hex(0xff3fd2);  // adaptive
        case 7:
            return Hex(0xd8f4ff);  // black ice
        default:
            return Hex(0x3a7bff);  // E.M.P.
    }
}

// Outlines the current path and clears it, so fills must come before it.
void Stroke(cairo_t* cr, double width, Rgb c = OUTLINE, double alpha = 0.95) {
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The colour runs from dark through a highlight at 35% back to dark, which makes a flat shape look
// like a tube. Only the direction from the first point to the second matters, so callers shading
// from left to right pass 0 for both y values. The path is kept for the outline.
void MetalFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb base) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgb hi = Lighten(base, 0.35), lo = Darken(base, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(p);
}

// A barrel from the body upward: metal tube with an accent band and a darker muzzle.
void Barrel(cairo_t* cr, double x, double top, double bottom, double width, Rgb accent, bool gold) {
    RoundedRect(cr, x - width / 2, top, width, bottom - top, width * 0.3);
    MetalFill(cr, x - width / 2, 0, x + width / 2, 0, palette::METAL);
    Stroke(cr, 1.6);
    // The band is 0.8 narrower on each side so that it does not paint over the outline.
    cairo_rectangle(cr, x - width / 2 + 0.8, top + 5, width - 1.6, 3);
    SetColor(cr, gold ? palette::GOLD : accent);
    cairo_fill(cr);
    RoundedRect(cr, x - width / 2 - 1, top - 1, width + 2, 4, 1.5);
    SetColor(cr, gold ? palette::GOLD : Lighten(palette::METAL, 0.3));
    cairo_fill_preserve(cr);
    Stroke(cr, 1);
}

void MuzzleFlash(cairo_t* cr, double x, double y, double size) {
    Glow(cr, x, y, size, {1, 0.85, 0.3}, 0.9);
    // Without a current point the first cairo_line_to acts as a move, so the star needs no
    // separate start.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a = PI * i / 8 - PI / 2;
        // Sixteen points, 22.5 degrees apart, starting straight up. Every fourth one reaches the
        // full size, the even ones between reach 0.6 of it, and the odd ones at 0.3 form the
        // notches.
        double r = i % 2 ? size * 0.3 : (i % 4 == 0 ? size : size * 0.6);
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
    SetColor(cr, {1, 1, 0.75}, 0.95);
    cairo_fill(cr);
    Glow(cr, x, y, size * 0.35, {1, 1, 1}, 1);
}

// Status lights, one per level, in an arc below the body centre.
void LevelLights(cairo_t* cr, int level, double radius, Rgb accent) {
    for (int i = 0; i < level; ++i) {
        // PI / 2 points down because y grows downwards. Taking off half the span centres the row:
        // three lights sit at -0.34, 0 and 0.34 radians from straight down.
        double a = PI / 2 + (i - (level - 1) / 2.0) * 0.34;
        double x = 50 + radius * std::cos(a), y = 50 + radius * std::sin(a);
        Glow(cr, x, y, 4.5, accent, 0.7);
        CirclePath(cr, x, y, 1.8);
        SetColor(cr, Lighten(accent, 0.7));
        cairo_fill(cr);
    }
}

// The round housing most turrets sit in; rings mark upgrades, gold trims level 5.
void Housing(cairo_t* cr, double r, int level, Rgb accent) {
    Glow(cr, 50, 52, r + 10, {0, 0, 0}, 0.5);
    if (level >= 4) {
        // Cooling fins around the housing.
        for (int i = 0; i < 12; ++i) {
            double a = 2 * PI * i / 12 + PI / 12;
            cairo_save(cr);
            cairo_translate(cr, 50, 50);
            cairo_rotate(cr, a);
            RoundedRect(cr, r - 2, -2.5, 6, 5, 1.5);
            // The path is not part of what cairo_restore brings back, so shapes laid down in the
            // rotated space stay where they are. Fill and outline can then follow in plain
            // coordinates.
            cairo_restore(cr);
        }
        SetColor(cr, Lighten(palette::METAL, 0.15));
        cairo_fill_preserve(cr);
        Stroke(cr, 1);
    }
    // Painted after the fins, whose inner ends start at r - 2 and vanish under the body.
    CirclePath(cr, 50, 50, r);
    GlossFill(cr, 50, 50, r, Darken(palette::METAL, 0.2));
    Stroke(cr, 2.2);
    // The tests add up, so each level keeps the rings of the levels below it.
    if (level >= 2) {
        CirclePath(cr, 50, 50, r - 4);
        Stroke(cr, 1.6, accent, 0.85);
    }
    if (level >= 3) {
        CirclePath(cr, 50, 50, r - 7.5);
        Stroke(cr, 1, Lighten(accent, 0.3), 0.5);
    }
    if (level >= 5) {
        CirclePath(cr, 50, 50, r + 0.5);
        Stroke(cr, 3, palette::GOLD);
        // The thin light line runs along the middle of the wide gold one and makes it look
        // rounded.
        CirclePath(cr, 50, 50, r + 0.5);
        Stroke(cr, 1, Lighten(palette::GOLD, 0.6));
    }
}

// Drawn after the barrels, it hides their lower ends, which run down to the centre.
void Core(cairo_t* cr, double r, Rgb accent) {
    CirclePath(cr, 50, 50, r);
    GlossFill(cr, 50, 50, r, accent);
    Stroke(cr, 1.8);
    Shine(cr, 50 - r * 0.3, 50 - r * 0.4, r * 0.5, r * 0.3, 0.6);
}

void Antivirus(cairo_t* cr, int level, bool firing) {
    const Rgb a = Accent(1);
    const double r = 22 + level * 1.2;
    // One barrel at level 1, two at levels 2 and 3, three at levels 4 and 5.
    const int barrels = level < 2 ? 1 : (level < 4 ? 2 : 3);
    const double spacing = 9;
    // The muzzles move up with the level, from y = 15.8 at level 1 to y = 7 at level 5.
    const double top = 50 - r - 10 - level;
    Housing(cr, r, level, a);
    for (int i = 0; i < barrels; ++i) {
        // Centres the row on x = 50: two barrels stand at 45.5 and 54.5, three at 41, 50 and 59.
        double x = 50 + (i - (barrels - 1) / 2.0) * spacing;
        Barrel(cr, x, top, 50, 7, a, level == 5);
    }
    Core(cr, r * 0.55, a);
    // The antivirus cross on the dome.
    cairo_rectangle(cr, 47.5, 50 - r * 0.35, 5, r * 0.7);
    // Both bars go into one fill, so the slightly transparent white is no denser where they cross.
    cairo_rectangle(cr, 50 - r * 0.35, 47.5, r * 0.7, 5);
    SetColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    LevelLights(cr, level, r - 2.5, a);
    if (firing)
        for (int i = 0; i < barrels; ++i) {
            // Must stay the same formula as for the barrels above, or the flashes leave their
            // muzzles.
            double x = 50 + (i - (barrels - 1) / 2.0) * spacing;
            MuzzleFlash(cr, x, top - 2, 8 + level * 0.4);
        }
}

void Heuristics(cairo_t* cr, int level) {
    const Rgb a = Accent(2);
    const double r = 22 + level * 1.2;
    Glow(cr, 50, 52, r + 10, {0, 0, 0}, 0.5);
    PolygonPath(cr, 50, 50, r + 1, 8, PI / 8);
    GlossFill(cr, 50, 50, r, Darken(palette::METAL, 0.2));
    Stroke(cr, 2.2);
    if (level >= 5) {
        // The gold and accent outlines repeat the sides and angle of the body, so a change to one
        // shape has to be made in all three.
        PolygonPath(cr, 50, 50, r + 1.5, 8, PI / 8);
        Stroke(cr, 3, palette::GOLD);
    }
    if (level >= 2) {
        PolygonPath(cr, 50, 50, r - 4, 8, PI / 8);
        Stroke(cr, 1.5, a, 0.85);
    }
    if (level >= 3)
        for (int side = -1; side <= 1; side += 2) {
            // Side fins that steady the emitter.
            cairo_move_to(cr, 50 + side * 6, 50 - r + 4);
            // side is -1 and then 1, which mirrors the fin about x = 50. Its point moves out and
            // up with the level.
            cairo_line_to(cr, 50 + side * (10 + level), 50 - r - 8 - level);
            cairo_line_to(cr, 50 + side * (13 + level), 50 - r + 6);
            cairo_close_path(cr);
            MetalFill(cr, 40, 0, 60, 0, palette::METAL);
            Stroke(cr, 1.4);
        }
    // Emitter: a long thin tube ending in a lens.
    const double tip = 50 - r - 12 - level;
    Barrel(cr, 50, tip, 50, 5 + level * 0.4, a, level == 5);
    CirclePath(cr, 50, tip, 3.5 + level * 0.3);
    SetColor(cr, Lighten(a, 0.6));
    cairo_fill(cr);
    Glow(cr, 50, tip, 7 + level, a, 0.6);
    // The scanning eye.
    CirclePath(cr, 50, 50, r * 0.5);
    SetColor(cr, {0.02, 0.05, 0.08});
    cairo_fill_preserve(cr);
    Stroke(cr, 2, a);
    Glow(cr, 50, 50, r * 0.45, a, 0.9);
    CirclePath(cr, 50, 50, r * 0.15);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    LevelLights(cr, level, r - 2.5, a);
}

void Md5(cairo_t* cr, int level) {
    const Rgb a = Accent(3);
    const double r = 22 + level * 1.2;
    Glow(cr, 50, 52, r + 10, {0, 0, 0}, 0.5);
    PolygonPath(cr, 50, 50, r + 2, 6, 0);
    GlossFill(cr, 50, 50, r, Darken(palette::METAL, 0.2));
    Stroke(cr, 2.2);
    if (level >= 5) {
        PolygonPath(cr, 50, 50, r + 2.5, 6, 0);
        Stroke(cr, 3, palette::GOLD);
    }
    if (level >= 2) {
        PolygonPath(cr, 50, 50, r - 3, 6, 0);
        Stroke(cr, 1.5, a, 0.85);
    }
    // Extra discharge prongs at higher levels.
    if (level >= 3)
        for (int side = -1; side <= 1; side += 2) {
            // The prongs start on the upper shoulders of the body and lean outwards, growing by
            // one unit per level.
            double x = 50 + side * (r * 0.75), y = 50 - r * 0.45;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + side * 5, y - 10 - level);
            Stroke(cr, 3, palette::METAL, 1);
            CirclePath(cr, x + side * 5, y - 10 - level, 3);
            GlossFill(cr, x + side * 5, y - 10 - level, 3, a);
            Stroke(cr, 1.2);
        }
    // Tesla coil: stacked rings with a ball on top.
    const int rings = 3 + level;
    const double top = 50 - r - 4 - level;
    for (int i = 0; i < rings; ++i) {
        // The rings climb from y = 46 and stop one step short of top, where the ball sits. Level 1
        // has four rings, 6.05 apart: 46, 39.95, 33.9 and 27.85.
        double y = 46 - (46 - top) * i / rings;
        cairo_save(cr);
        cairo_translate(cr, 50, y);
        // Turns a unit circle into a flat ellipse, a little narrower with each ring. The scale is
        // undone before the outline is drawn, or the line would be stretched along with it.
        cairo_scale(cr, 7 - i * 0.25, 2.4);
        CirclePath(cr, 0, 0, 1);
        cairo_restore(cr);
        SetColor(cr, i % 2 ? palette::COPPER : Lighten(palette::COPPER, 0.3));
        cairo_fill_preserve(cr);
        Stroke(cr, 1);
    }
    CirclePath(cr, 50, top - 3, 5 + level * 0.5);
    GlossFill(cr, 50, top - 3, 5, level == 5 ? palette::GOLD : a);
    Stroke(cr, 1.5);
    Glow(cr, 50, top - 3, 10 + level, a, 0.5);
    // The hash mark.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; i += 2) {
        // The uprights lean by 1.5 to each side of their middle. All four lines gather in one path
        // and the single Stroke after the loop paints them.
        cairo_move_to(cr, 50 + i * 4 + 1.5, 52 - 9);
        cairo_line_to(cr, 50 + i * 4 - 1.5, 52 + 9);
        cairo_move_to(cr, 50 - 9, 52 + i * 4);
        cairo_line_to(cr, 50 + 9, 52 + i * 4);
    }
    Stroke(cr, 2.6, a, 1);
    LevelLights(cr, level, r - 1, a);
}

void Firewall(cairo_t* cr, int level) {
    const Rgb a = Accent(4);
    const double s = 40 + level * 2;
    if (level >= 2)
        for (int side = -1; side <= 1; side += 2) {
            // Fuel tanks on the flanks.
            RoundedRect(cr, 50 + side * (s / 2 + 1) - 5, 50 - 12, 10, 28, 5);
            MetalFill(cr, 50 + side * s / 2 - 5, 0, 50 + side * s / 2 + 5, 0, Darken(a, 0.25));
            Stroke(cr, 1.5);
        }
    Glow(cr, 50, 52, s * 0.7, {0, 0, 0}, 0.5);
    RoundedRect(cr, 50 - s / 2, 50 - s / 2 + 4, s, s - 4, 6);
    MetalFill(cr, 50 - s / 2, 0, 50 + s / 2, 0, Darken(a, 0.45));
    Stroke(cr, 2.2);
    // Brick courses: it is a firewall.
    cairo_save(cr);
    RoundedRect(cr, 50 - s / 2 + 3, 50 - s / 2 + 7, s - 6, s - 10, 3);
    // The joints below run from 0 to 100 and cairo_paint fills everything, so the clip is what
    // holds them to the brick panel. The matching cairo_restore lifts it before the gold trim and
    // the nozzle.
    cairo_clip(cr);
    SetColor(cr, Darken(a, 0.1));
    cairo_paint(cr);
    SetColor(cr, Darken(a, 0.65));
    cairo_set_line_width(cr, 1.5);
    for (int row = 0; row < 8; ++row) {
        double y = 50 - s / 2 + 7 + row * 6;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 100, y);
        for (int col = 0; col < 10; ++col) {
            // Odd rows shift by 5, half a brick, so that the upright joints alternate.
            double x = 50 - s / 2 + col * 10 + (row % 2) * 5;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 6);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    if (level >= 5) {
        RoundedRect(cr, 50 - s / 2, 50 - s / 2 + 4, s, s - 4, 6);
        Stroke(cr, 3, palette::GOLD);
    }
    // The nozzle: a flared mouth pointing up.
    const double top = 50 - s / 2 - 14 - level * 1.5;
    const double wTop = 16 + level * 1.5, wBottom = 10;
    cairo_move_to(cr, 50 - wBottom / 2, 54);
    cairo_line_to(cr, 50 - wTop / 2, top);
    cairo_line_to(cr, 50 + wTop / 2, top);
    cairo_line_to(cr, 50 + wBottom / 2, 54);
    cairo_close_path(cr);
    MetalFill(cr, 50 - wTop / 2, 0, 50 + wTop / 2, 0, palette::METAL);
    Stroke(cr, 1.8);
    // Whole-number division gives one band at level 1, two at levels 2 and 3, and three at levels
    // 4 and 5. Each lower band is shorter by one on both sides to follow the taper.
    for (int i = 0; i < 1 + level / 2; ++i) {
        double y = top + 4 + i * 5;
        cairo_move_to(cr, 50 - wTop / 2 + 1 + i, y);
        cairo_line_to(cr, 50 + wTop / 2 - 1 - i, y);
        Stroke(cr, 1.6, level == 5 ? palette::GOLD : a, 1);
    }
    cairo_save(cr);
    cairo_translate(cr, 50, top + 1);
    // The dark ellipse is slightly narrower than the mouth, which leaves a metal lip on both
    // sides.
    cairo_scale(cr, wTop / 2 - 1.5, 2.2);
    CirclePath(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, {0.1, 0.02, 0});
    cairo_fill(cr);
    Glow(cr, 50, top + 1, 6 + level, a, 0.6);
    LevelLights(cr, level, s / 2 - 5, a);
}

void Recharger(cairo_t* cr, int level) {
    const Rgb a = Accent(5);
    const double s = 38 + level * 2;
    if (level >= 3)
        for (int i = 0; i < 4; ++i) {
            // Capacitors at the corners.
            double x = 50 + (i % 2 ? 1 : -1) * (s / 2 + 1), y = 50 + (i / 2 ? 1 : -1) * (s / 2 + 1);
            CirclePath(cr, x, y, 5.5);
            GlossFill(cr, x, y, 5.5, Darken(a, 0.35));
            Stroke(cr, 1.4);
            CirclePath(cr, x, y, 2);
            SetColor(cr, Lighten(a, 0.5));
            cairo_fill(cr);
        }
    Glow(cr, 50, 52, s * 0.75, {0, 0, 0}, 0.5);
    RoundedRect(cr, 50 - s / 2, 50 - s / 2, s, s, 7);
    MetalFill(cr, 50 - s / 2, 0, 50 + s / 2, 0, Darken(palette::METAL, 0.1));
    Stroke(cr, 2.2);
    if (level >= 5) {
        RoundedRect(cr, 50 - s / 2, 50 - s / 2, s, s, 7);
        Stroke(cr, 3, palette::GOLD);
    }
    // Battery terminal on top.
    RoundedRect(cr, 50 - 6, 50 - s / 2 - 5, 12, 6, 2);
    SetColor(cr, level == 5 ? palette::GOLD : Lighten(palette::METAL, 0.3));
    cairo_fill_preserve(cr);
    Stroke(cr, 1.4);
    // Cells: six bars, the lit ones grow with the level.
    const double inner = s - 12;
    for (int i = 0; i < 6; ++i) {
        // Bars count from the bottom up. At level 1 the inner height is 28, so each takes about
        // 4.67 and the first starts near y = 60.3.
        double y = 50 + inner / 2 - (i + 1) * inner / 6 + 1;
        RoundedRect(cr, 50 - inner / 2, y, inner, inner / 6 - 2, 1.5);
        // Level 1 lights two bars and level 5 lights all six.
        bool lit = i <= level;
        SetColor(cr, lit ? a : Darken(a, 0.75), lit ? 0.95 : 0.8);
        cairo_fill(cr);
    }
    // The bolt.
    cairo_move_to(cr, 53, 50 - s * 0.34);
    cairo_line_to(cr, 43, 52);
    cairo_line_to(cr, 50, 52);
    cairo_line_to(cr, 47, 50 + s * 0.34);
    cairo_line_to(cr, 57, 48);
    cairo_line_to(cr, 50, 48);
    cairo_close_path(cr);
    SetColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Stroke(cr, 1.5);
    LevelLights(cr, level, s / 2 + 1, a);
}

void Adaptive(cairo_t* cr, int level) {
    const Rgb a = Accent(6);
    const double r = 24 + level * 1.3;
    Glow(cr, 50, 52, r + 8, {0, 0, 0}, 0.5);
    // Orbiting nodes, one more per level above 1.
    for (int i = 0; i < level - 1; ++i) {
        // The half step keeps the nodes even about the vertical: a single node at level 2 sits
        // straight up, and the two at level 3 sit left and right. At level 1 the loop does not
        // run.
        double ang = PI / 2 + 2 * PI * (i + 0.5) / std::max(1, level - 1);
        double x = 50 + (r + 3) * std::cos(ang), y = 50 + (r + 3) * std::sin(ang);
        CirclePath(cr, x, y, 4);
        GlossFill(cr, x, y, 4, a);
        Stroke(cr, 1.2);
    }
    PolygonPath(cr, 50, 52, r, 3, 0);
    GlossFill(cr, 50, 52, r, Darken(palette::METAL, 0.15));
    Stroke(cr, 2.2);
    if (level >= 5) {
        PolygonPath(cr, 50, 52, r + 1, 3, 0);
        Stroke(cr, 3, palette::GOLD);
    }
    if (level >= 2) {
        PolygonPath(cr, 50, 52, r - 6, 3, 0);
        Stroke(cr, 1.5, a, 0.9);
    }
    // A fork of two prongs around the emitter.
    const double top = 50 - r - 8 - level;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 50 + side * 4, 42);
        cairo_line_to(cr, 50 + side * 6.5, top + 4);
        // The fork is drawn twice along the same line, first wide and dark, then narrower in
        // metal, which leaves a dark edge of one unit on each side.
        Stroke(cr, 4.5, OUTLINE, 1);
        cairo_move_to(cr, 50 + side * 4, 42);
        cairo_line_to(cr, 50 + side * 6.5, top + 4);
        Stroke(cr, 2.5, level == 5 ? palette::GOLD : Lighten(palette::METAL, 0.3), 1);
    }
    Glow(cr, 50, top + 6, 8 + level, a, 0.8);
    CirclePath(cr, 50, top + 6, 2.5);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    Core(cr, 8 + level * 0.6, a);
    // The small radius puts the lights on the core itself, which has the plain accent colour, so
    // they get a lighter tint of it.
    LevelLights(cr, level, r * 0.3, Lighten(a, 0.3));
}

// Draws a crystal with its base at x, y and its tip len away, straight up at angle 0 and turning
// clockwise as the angle grows. The transform is set and undone in here, so callers work in plain
// coordinates.
void Shard(cairo_t* cr, double x, double y, double len, double width, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -len);
    cairo_line_to(cr, width / 2, -len * 0.6);
    cairo_line_to(cr, width / 2, 0);
    cairo_line_to(cr, -width / 2, 0);
    cairo_line_to(cr, -width / 2, -len * 0.6);
    cairo_close_path(cr);
    // The gradient lies in the shard's own space and turns with it, so its left side is the bright
    // one before rotation.
    cairo_pattern_t* p = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
    Rgb lo = Mix(c, Hex(0x5aa8e8), 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Stroke(cr, 1.4, Darken(lo, 0.5));
    cairo_move_to(cr, 0, -len);
    cairo_line_to(cr, 0, 0);
    Stroke(cr, 0.8, {1, 1, 1}, 0.7);
    cairo_restore(cr);
}

void BlackIce(cairo_t* cr, int level) {
    const Rgb a = Accent(7);
    const double r = 20 + level * 1.2;
    Housing(cr, r, level, Hex(0x8fd8ff));
    // Shards fan out round the main spike; more with each level.
    const int side = 1 + level;
    // Runs from the outermost pair inwards so that the longer inner shards overlap the shorter
    // outer ones. Steps are about 40 degrees. Level 1 draws two pairs, 14 and 16 long, and level 5
    // draws six pairs, from 14 to 24.
    for (int i = side; i >= 1; --i) {
        double ang = PI * 0.22 * i;
        Shard(cr, 50, 50, 14 + 2 * (side - i), 7, ang, a);
        Shard(cr, 50, 50, 14 + 2 * (side - i), 7, -ang, a);
    }
    CirclePath(cr, 50, 50, 9);
    SetColor(cr, Hex(0x0b1a2a));
    cairo_fill(cr);
    Shard(cr, 50, 52, r + 14 + level, 11, 0, a);
    // This is the tip of the main spike, 52 less its length, so both lines have to change
    // together.
    Glow(cr, 50, 52 - r - 14 - level, 7 + level, Hex(0xbfe8ff), 0.7);
    LevelLights(cr, level, r - 2.5, Hex(0x8fd8ff));
}

void Emp(cairo_t* cr, int level) {
    const Rgb a = Accent(8);
    const double r = 26 + level * 1.2;
    Housing(cr, r, level, a);
    // Antenna knobs at the four diagonals.
    for (int i = 0; i < 4; ++i) {
        double ang = PI / 4 + i * PI / 2;
        double x = 50 + (r - 3) * std::cos(ang), y = 50 + (r - 3) * std::sin(ang);
        CirclePath(cr, x, y, 3.5);
        GlossFill(cr, x, y, 3.5, level == 5 ? palette::GOLD : Lighten(palette::METAL, 0.3));
        Stroke(cr, 1.2);
    }
    // Coil windings, one more per level.
    for (int i = 0; i <= level; ++i) {
        // Windings shrink by 2.6 each. Level 1 has two, and level 5 has six, the last with radius
        // 10.04, just under the edge of the core drawn over it at 10.24.
        CirclePath(cr, 50, 50, r * 0.72 - i * 2.6);
        Stroke(cr, 1.6, i % 2 ? palette::COPPER : Lighten(palette::COPPER, 0.25), 1);
    }
    Glow(cr, 50, 50, r * 0.6, a, 0.8);
    CirclePath(cr, 50, 50, r * 0.32);
    GlossFill(cr, 50, 50, r * 0.32, Lighten(a, 0.3));
    Stroke(cr, 1.5);
    Shine(cr, 46, 45, 5, 3, 0.8);
}

}  // namespace

// All looks share the pins, plate and recess, and differ in rim colour, corners and outer frame.
// The two upgrading looks use the same geometry and change only in brightness, line width and
// glow, so switching between them reads as blinking.
void DrawSocket(cairo_t* cr, SocketLook look) {
    const bool gold = look == SocketLook::MaxLevel;
    const Rgb rim = gold ? palette::GOLD : Hex(0x6c7a88);
    Glow(cr, 50, 52, 52, {0, 0, 0}, 0.45);
    // Pins along each side, like a chip socket.
    SetColor(cr, gold ? palette::GOLD : Hex(0xa0a8b0));
    for (int i = 0; i < 7; ++i) {
        // Seven pins per side from 18 to about 82, even about the centre. The plate is painted
        // afterwards and covers their inner ends by one unit.
        double p = 18 + i * 10.66;
        cairo_rectangle(cr, p - 2, 3, 4, 6);
        cairo_rectangle(cr, p - 2, 91, 4, 6);
        cairo_rectangle(cr, 3, p - 2, 6, 4);
        cairo_rectangle(cr, 91, p - 2, 6, 4);
    }
    cairo_fill(cr);
    RoundedRect(cr, 8, 8, 84, 84, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(8, 8, 92, 92);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.34, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.12, 0.16);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, OUTLINE);
    cairo_set_line_width(cr, 2.5);
    // The plate's edge is stroked twice on the same path, a dark line first and the rim colour
    // over it. Only the second stroke may drop the path.
    cairo_stroke_preserve(cr);
    SetColor(cr, rim, 0.9);
    cairo_set_line_width(cr, gold ? 3 : 1.5);
    cairo_stroke(cr);
    // The recess the turret sits in.
    RoundedRect(cr, 17, 17, 66, 66, 7);
    // This gradient goes from dark to lighter, the reverse of the plate's, which makes the area
    // look sunken.
    cairo_pattern_t* q = cairo_pattern_create_linear(17, 17, 83, 83);
    cairo_pattern_add_color_stop_rgb(q, 0, 0.05, 0.06, 0.08);
    cairo_pattern_add_color_stop_rgb(q, 1, 0.16, 0.19, 0.23);
    cairo_set_source(cr, q);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(q);
    SetColor(cr, {0, 0, 0}, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    CirclePath(cr, 50, 50, 25);
    SetColor(cr, rim, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Corner screws or status lights.
    const double corners[4][2] = {{14, 14}, {86, 14}, {14, 86}, {86, 86}};
    for (const auto& c : corners) {
        if (look == SocketLook::UpgradingBright || look == SocketLook::UpgradingDim) {
            const bool on = look == SocketLook::UpgradingBright;
            if (on) Glow(cr, c[0], c[1], 12, palette::CYAN, 0.9);
            CirclePath(cr, c[0], c[1], 3.2);
            SetColor(cr, on ? Lighten(palette::CYAN, 0.6) : Darken(palette::CYAN, 0.6));
            cairo_fill(cr);
        } else {
            CirclePath(cr, c[0], c[1], 2.8);
            GlossFill(cr, c[0], c[1], 2.8, gold ? palette::GOLD : Hex(0x8a949e));
            SetColor(cr, OUTLINE);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    if (look == SocketLook::UpgradingBright || look == SocketLook::UpgradingDim) {
        const bool on = look == SocketLook::UpgradingBright;
        RoundedRect(cr, 9, 9, 82, 82, 9);
        SetColor(cr, palette::CYAN, on ? 0.95 : 0.35);
        cairo_set_line_width(cr, on ? 2.5 : 1.5);
        cairo_stroke(cr);
    }
    if (gold) {
        RoundedRect(cr, 12, 12, 76, 76, 8);
        SetColor(cr, Lighten(palette::GOLD, 0.4), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Only gun 1 has a firing picture here; for the others the flag changes nothing. The painters add
// details up to level 5 and some test for exactly 5, so a higher level would lose part of its
// gold.
void DrawTurret(cairo_t* cr, int gun, int level, bool firing) {
    switch (gun) {
        case 1:
            Antivirus(cr, level, firing);
            break;
        case 2:
            Heuristics(cr, level);
            break;
        case 3:
            Md5(cr, level);
            break;
        case 4:
            Firewall(cr, level);
            break;
        case 5:
            Recharger(cr, level);
            break;
        case 6:
            Adaptive(cr, level);
            break;
        case 7:
            BlackIce(cr, level);
            break;
        default:
            Emp(cr, level);
            break;
    }
}

}  // namespace tavix::baker
