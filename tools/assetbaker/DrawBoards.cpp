// The nine circuit-board backgrounds of the levels, and the CPU chip with its ten damage steps.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Families.h"
#include "PixelFont.h"

namespace tavix::baker {

namespace {

struct BoardStyle {
    Rgb board;   // solder mask
    Rgb trace;   // copper under the mask
    Rgb accent;  // silkscreen and lit parts
};

BoardStyle Style(int level) {
    switch (level) {
        case 1:
            return {Hex(0x0a3234), Hex(0xc08a48), Hex(0xcfe8e0)};  // deep teal
        case 2:
            return {Hex(0x0b1a3c), Hex(0xb88a50), Hex(0xc8d8ff)};  // navy
        case 3:
            return {Hex(0x22103c), Hex(0xc48a52), Hex(0xe6d0ff)};  // purple
        case 4:
            return {Hex(0x0b3024), Hex(0xc29050), Hex(0xd0f0d8)};  // green-teal
        case 5:
            return {Hex(0x0a2440), Hex(0xb0905a), Hex(0xd0e8ff)};  // steel blue
        case 6:
            return {Hex(0x2e0f34), Hex(0xc8865a), Hex(0xffd0f0)};  // plum
        case 7:
            return {Hex(0x0e2236), Hex(0xa8b8c8), Hex(0xe0f4ff)};  // ice: silvered traces
        case 8:
            return {Hex(0x13283a), Hex(0xc89448), Hex(0xe8e0c0)};  // slate
        default:
            return {Hex(0x2a0e1e), Hex(0xc88050), Hex(0xffd8d0)};  // last stand: maroon
    }
}

constexpr double TILE = 25.6;
constexpr double STEP = TILE / 2;  // traces run on a half-tile grid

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

void Chip(cairo_t* cr, Rng& rng, const BoardStyle& s, int index) {
    const int tw = rng.Int(2, 5), th = rng.Int(1, 3);
    const double w = tw * TILE - 8, h = th * TILE - 8;
    const double x = rng.Int(0, 20 - tw) * TILE + 4, y = rng.Int(0, 20 - th) * TILE + 4;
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
    PixelFont::Shared().FillText(cr, "U" + std::to_string(index + 1), x + 9, y + h / 2 + 3, 1);
}

void Silkscreen(cairo_t* cr, Rng& rng, const BoardStyle& s) {
    const char* labels[] = {"R12", "C7", "L3", "D1", "Q4", "R30", "C22", "J2", "TP1", "X1"};
    SetColor(cr, s.accent, 0.16);
    for (int i = 0; i < 10; ++i) {
        double x = rng.Int(1, 38) * STEP, y = rng.Int(1, 38) * STEP;
        PixelFont::Shared().FillText(cr, labels[i], x, y, 1);
        // Small component outlines beside their labels.
        cairo_rectangle(cr, x, y + 3, 12, 6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void Board(cairo_t* cr, int level) {
    const BoardStyle s = Style(level);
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
        for (int i = -512; i < 512; i += 8) {
            cairo_move_to(cr, i, 0);
            cairo_line_to(cr, i + 512, 512);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Traces(cr, rng, s, 55 + level * 4);
    // Vias.
    for (int i = 0; i < 60; ++i)
        Pad(cr, rng.Int(1, 40) * STEP, rng.Int(1, 40) * STEP, 2.6, s);
    for (int i = 0; i < 3 + level % 3; ++i)
        Chip(cr, rng, s, i);
    Silkscreen(cr, rng, s);
    // Mounting holes in the corners.
    for (double x : {14.0, 498.0})
        for (double y : {14.0, 498.0}) {
            CirclePath(cr, x, y, 8);
            SetColor(cr, s.trace, 0.5);
            cairo_fill(cr);
            CirclePath(cr, x, y, 4.5);
            SetColor(cr, {0.01, 0.01, 0.02});
            cairo_fill(cr);
        }
    // Edge vignette keeps the eye on the play area.
    Vignette(cr, 256, 256, 180, 380, 0.45);
    SetColor(cr, s.accent, 0.22);
    PixelFont::Shared().FillText(cr,
                                 "TAVIX MB-" + std::to_string(level) + " REV " +
                                     std::string(1, static_cast<char>('A' + level - 1)),
                                 30, 505, 1);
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
    for (int level = 1; level <= 9; ++level)
        set.Add(
            "board_background_" + std::to_string(level), 512, 512, AtlasId::Background,
            [level](cairo_t* cr) { Board(cr, level); }, false);
    set.Add("cpu", 160, 160, AtlasId::Main, [](cairo_t* cr) { Cpu(cr, 0); });
    for (int d = 1; d <= 10; ++d)
        set.Add("cpu_damage_" + std::to_string(d), 160, 160, AtlasId::Main,
                [d](cairo_t* cr) { Cpu(cr, d); });
}

}  // namespace tavix::baker
