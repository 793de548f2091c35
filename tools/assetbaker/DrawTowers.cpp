// Tower sockets, every turret at every level, firing and charge frames, the firewall's flame,
// the E.M.P.'s plasma and the placing ghosts.
#include <cmath>
#include <string>

#include "Art.h"
#include "Families.h"
#include "TowerArt.h"

namespace tavix::baker {

namespace {

// A ring of segments that fills clockwise from the top.
void ChargeRing(cairo_t* cr, int lit, int segments, double r0, double r1, Rgb c) {
    // Radians taken off both ends of a segment, so neighbours stand 0.12 apart. With 7 segments
    // each has 2 * PI / 7 = 0.898 to itself and draws 0.778 of it.
    const double gap = 0.06;
    for (int i = 0; i < segments; ++i) {
        // Angle 0 points right and cairo's y axis points down, so -PI / 2 is the top and growing
        // angles run clockwise.
        double a0 = -PI / 2 + 2 * PI * i / segments + gap;
        double a1 = -PI / 2 + 2 * PI * (i + 1) / segments - gap;
        // Drops the current point, as cairo_arc would otherwise draw a line from it to the arc's
        // start.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 50, r1, a0, a1);
        // The inner arc runs backwards from a1 to a0. Cairo joins the two arcs with a straight
        // side and cairo_close_path adds the other.
        cairo_arc_negative(cr, 50, 50, r0, a1, a0);
        cairo_close_path(cr);
        const bool on = i < lit;
        SetColor(cr, on ? c : Darken(c, 0.8), on ? 0.95 : 0.55);
        cairo_fill_preserve(cr);
        SetColor(cr, {0, 0, 0}, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (on) {
            // The middle of the segment by angle and radius. For radii 38 and 45 the glow sits at
            // 41.5 and is 9.8 wide in radius.
            double am = (a0 + a1) / 2, rm = (r0 + r1) / 2;
            Glow(cr, 50 + rm * std::cos(am), 50 + rm * std::sin(am), (r1 - r0) * 1.4, c, 0.35);
        }
    }
}

// The firewall's flame: a 60 degree cone from the bottom centre, licking tongues per frame.
void Flame(cairo_t* cr, int frame) {
    // The apex is at the bottom centre of the 148 x 128 picture. At the top the cone is 126 *
    // tan(30°) = 72.7 to either side, which just fits the width.
    const double ax = 74, ay = 128, len = 126;
    Rng rng(400);  // fixed puffs; the phase moves them, so the eight frames loop
    cairo_save(cr);
    // Clip to the cone.
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ax - len * std::tan(PI / 6), ay - len);
    cairo_line_to(cr, ax + len * std::tan(PI / 6), ay - len);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Body of the flame: layered puffs that drift outward, colour by distance.
    const double phase = frame / 8.0;
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 26; ++i) {
            // Each puff's way along the cone, from 0 at the nozzle to 1 at the far end, wrapped by
            // fmod. Frame 8 has phase 1, which wraps to the same picture as phase 0, so it leads
            // into frame 1 without a jump.
            double t = std::fmod(i / 26.0 + phase + layer * 0.13, 1.0);
            double dist = 8 + t * (len - 10);
            // The factor 0.85 keeps the puffs' centres inside the cone; the clip trims only their
            // soft edges.
            double spread = std::tan(PI / 6) * dist * rng.Float(-0.85, 0.85);
            double x = ax + spread, y = ay - dist;
            double size = 6 + dist * 0.28 * rng.Float(0.7, 1.2);
            Rgb c = t < 0.25 ? Mix(Hex(0xfffbd0), Hex(0xffd040), t / 0.25)
                             : (t < 0.6 ? Mix(Hex(0xffd040), Hex(0xff6a10), (t - 0.25) / 0.35)
                                        : Mix(Hex(0xff6a10), Hex(0xb01808), (t - 0.6) / 0.4));
            // Puffs thin out to 15% of their strength at the far end, and the first layer is the
            // densest.
            double alpha = (1 - t * 0.85) * (layer == 0 ? 0.5 : 0.35);
            Glow(cr, x, y, size, c, alpha);
        }
    }
    // Licking tongues: teardrops that rise, sway and shrink; the phase keeps them looping.
    for (int i = 0; i < 7; ++i) {
        double t = std::fmod(i / 7.0 + phase, 1.0);
        double dist = 20 + t * 90;
        // The sine makes one whole turn as phase goes from 0 to 1, so the sway loops with the
        // frames. The 2.1 sets the tongues out of step with each other.
        double sway = std::sin(i * 2.1 + phase * 2 * PI) * std::tan(PI / 6) * dist * 0.6;
        double x = ax + sway, y = ay - dist;
        double w = 7 + 10 * (1 - t), h = 16 + 14 * (1 - t);
        cairo_move_to(cr, x, y - h);
        cairo_curve_to(cr, x + w * 0.4, y - h * 0.4, x + w, y, x, y + h * 0.35);
        cairo_curve_to(cr, x - w, y, x - w * 0.4, y - h * 0.4, x, y - h);
        Rgb c = Mix(Hex(0xffe070), Hex(0xff5010), t);
        // Fades to nothing as t nears 1, so a tongue isn't seen jumping back to the nozzle.
        SetColor(cr, c, 0.55 * (1 - t));
        cairo_fill(cr);
    }
    // White-hot core near the nozzle.
    Glow(cr, ax, ay - 10, 22, Hex(0xfff6c0), 0.9);
    // Also lifts the cone clip, which would otherwise cut whatever is drawn next.
    cairo_restore(cr);
}

// The rising plasma bubbles for frames 1 to 14. The fixed seed gives every frame the same 16
// bubbles, and only their progress differs.
void Bubbles(cairo_t* cr, int frame) {
    Rng rng(99);
    // Frame 1 gives 0 and frame 14 gives 13/14; one more step would be 1, which is frame 1 again.
    // The 14 must match the loop in AddTowerPictures.
    const double t = (frame - 1) / 14.0;
    for (int i = 0; i < 16; ++i) {
        // All four random values are drawn before anything can skip the bubble, so a hidden one
        // doesn't shift the numbers of those after it from frame to frame.
        double offset = rng.Float(0, 1);
        double x0 = rng.Float(28, 72);
        double size = rng.Float(3, 6.5);
        double wobble = rng.Float(0, 2 * PI);
        double p = std::fmod(t + offset, 1.0);  // rises, grows and pops at the top
        double y = 74 - 48 * p;
        double x = x0 + 3 * std::sin(wobble + p * 2 * PI * 1.5);
        // The radius starts at 0.4 of size, is fullest at p = 0.43 and is back at 0.4 from p =
        // 0.87 on. The min stops the sine from turning negative there.
        double r = size * (0.4 + 0.6 * std::sin(PI * std::min(1.0, p * 1.15)));
        if (r <= 0.3) continue;
        // Only inside the dome.
        if (std::hypot(x - 50, y - 50) > 31) continue;
        Glow(cr, x, y, r * 2.2, Hex(0x3a7bff), 0.5);
        CirclePath(cr, x, y, r);
        SetColor(cr, Hex(0x9cc4ff), 0.55);
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1}, 0.85);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        CirclePath(cr, x - r * 0.35, y - r * 0.35, r * 0.3);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

// The ring is brightest at 0.96 of the radius, 76.8 of 80 pixels, and falls to zero at the rim, so
// the picture's edge cuts nothing off.
void Shockwave(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(80, 80, 0, 80, 80, 80);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.55, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.3, 0.55, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(p, 0.9, 0.45, 0.7, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0.96, 0.85, 0.95, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.7, 1, 0);
    cairo_set_source(cr, p);
    CirclePath(cr, 80, 80, 80);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this releases only ours.
    cairo_pattern_destroy(p);
}

// Socket and turret are put together at full strength in a group and only then painted at half.
// Fading each by itself would let the socket show through the turret.
void Ghost(cairo_t* cr, int gun) {
    cairo_push_group(cr);
    DrawSocket(cr, SocketLook::Normal);
    DrawTurret(cr, gun, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
    // A bright outline marks it as a placement preview.
    RoundedRect(cr, 8, 8, 84, 84, 10);
    SetColor(cr, palette::CYAN, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

// The lambdas capture gun, level and frame by value, so each keeps its own numbers after the loops
// have moved on.
void AddTowerPictures(PictureSet& set) {
    const AtlasId M = AtlasId::Main;
    set.Add("tower_base", 100, 100, M, [](cairo_t* cr) { DrawSocket(cr, SocketLook::Normal); });
    set.Add("tower_base_max_level", 100, 100, M,
            [](cairo_t* cr) { DrawSocket(cr, SocketLook::MaxLevel); });
    set.Add("tower_base_upgrading_1", 100, 100, M,
            [](cairo_t* cr) { DrawSocket(cr, SocketLook::UpgradingBright); });
    set.Add("tower_base_upgrading_2", 100, 100, M,
            [](cairo_t* cr) { DrawSocket(cr, SocketLook::UpgradingDim); });
    for (int gun = 1; gun <= 8; ++gun)
        for (int level = 0; level <= 5; ++level)
            set.Add("turret_gun" + std::to_string(gun) + "_level" + std::to_string(level), 100, 100,
                    M, [gun, level](cairo_t* cr) { DrawTurret(cr, gun, level); });
    for (int level = 0; level <= 5; ++level)
        set.Add("turret_gun1_level" + std::to_string(level) + "_firing", 100, 100, M,
                [level](cairo_t* cr) { DrawTurret(cr, 1, level, true); });
    for (int gun : {2, 5})
        set.Add("turret_gun" + std::to_string(gun) + "_icon", 100, 100, M, [gun](cairo_t* cr) {
            DrawSocket(cr, SocketLook::Normal);
            DrawTurret(cr, gun, 2);
        });
    // Frame i lights i - 1 segments, so 7 segments need 8 frames: the first all dark, the last all
    // lit. Gun 5 below has 10 segments and so 11 frames.
    for (int i = 1; i <= 8; ++i)
        set.Add("turret_gun2_reloading_" + std::to_string(i), 100, 100, M,
                [i](cairo_t* cr) { ChargeRing(cr, i - 1, 7, 38, 45, Hex(0x33e0ff)); });
    for (int i = 1; i <= 8; ++i)
        set.Add("turret_gun4_firing_" + std::to_string(i), 148, 128, M,
                [i](cairo_t* cr) { Flame(cr, i); });
    for (int i = 1; i <= 11; ++i)
        set.Add("turret_gun5_reloading_" + std::to_string(i), 100, 100, M,
                [i](cairo_t* cr) { ChargeRing(cr, i - 1, 10, 38, 46, Hex(0xb6ff3a)); });
    for (int i = 1; i <= 14; ++i)
        set.Add("turret_gun8_bubbles" + std::to_string(i), 100, 100, M,
                [i](cairo_t* cr) { Bubbles(cr, i); });
    set.Add("turret_gun8_glow", 100, 100, M,
            [](cairo_t* cr) { Glow(cr, 50, 50, 50, Hex(0x4a8cff), 0.9); });
    set.Add("turret_gun8_shockwave", 160, 160, M, Shockwave);
    // Gun 7 is left out of this list, so no placing picture is made for it.
    for (int gun : {1, 2, 3, 4, 5, 6, 8})
        set.Add("gun" + std::to_string(gun) + "_placing", 100, 100, M,
                [gun](cairo_t* cr) { Ghost(cr, gun); });
}

}  // namespace tavix::baker
