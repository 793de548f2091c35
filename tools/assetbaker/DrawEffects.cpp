// Beams, arcs, the range circle, cursors and small bursts.
#include <cmath>
#include <string>

#include "Art.h"
#include "Families.h"

namespace tavix::baker {

namespace {

void BeamSection(cairo_t* cr, Rgb c) {
    // Across 16 pixels: a white-hot core inside a coloured falloff.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 16, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.2, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.38, c.r, c.g, c.b, 0.9);
    Rgb hot = Lighten(c, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.5, hot.r, hot.g, hot.b, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.62, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so this drops the
    // one the creation returned.
    cairo_pattern_destroy(p);
}

// The small, nearly white glow goes on second so that it sits on top of the coloured one, matching
// the hot core of the beam.
void Splash(cairo_t* cr, Rgb c) {
    Glow(cr, 8, 8, 8, c, 0.95);
    Glow(cr, 8, 8, 3.5, Lighten(c, 0.85), 1.0);
}

// A jagged bolt from the middle of the left edge to the right edge, by midpoint displacement.
void Arc(cairo_t* cr, int frame) {
    // Seeding from the frame number gives each frame its own bolt and the same bolt on every run:
    // frame 1 uses 1017, frame 2 uses 1034. All later draws share this generator, so adding or
    // removing one reshapes whatever follows it.
    Rng rng(static_cast<uint32_t>(1000 + frame * 17));
    // Must be a power of two plus one, or halving the step would leave some points unset.
    const int n = 17;
    double ys[n];
    ys[0] = 12;
    ys[n - 1] = 12 + rng.Float(-5, 5);
    // Each pass sets the points midway between known ones: step 8 sets index 8, step 4 sets 4 and
    // 12, and step 1 sets the odd ones. The random shift shrinks with the step, from at most 7.2
    // pixels down to 0.9, so big bends come first and fine jags last.
    for (int step = (n - 1) / 2; step >= 1; step /= 2)
        for (int i = step; i < n - 1; i += 2 * step)
            ys[i] = (ys[i - step] + ys[i + step]) / 2 + rng.Float(-1, 1) * step * 0.9;
    // Points stand 4 pixels apart and are held between 2 and 22, inside the 24-pixel height. Even
    // with a jitter of 0 this takes 17 random numbers per call, so dropping one of the three
    // strokes would change the side branch.
    auto path = [&](double jitter) {
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            double x = 64.0 * i / (n - 1);
            double y = std::fmax(2, std::fmin(22, ys[i] + jitter * rng.Float(-1, 1)));
            cairo_line_to(cr, x, y);
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb arcColor{0.55, 0.8, 1.0};
    // Three strokes of the same line, from wide and faint to thin and white; the order keeps the
    // core on top.
    path(0);
    SetColor(cr, arcColor, 0.25);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    path(0);
    SetColor(cr, arcColor, 0.6);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    path(0);
    SetColor(cr, {1, 1, 1}, 1);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A thin side branch.
    int from = 3 + frame % 9;
    // The branch leaves from point 3 to 11, depending on the frame. At point 11 it starts at x =
    // 44 and runs at most 14 pixels right, to 58, so it ends before the right edge.
    cairo_move_to(cr, 64.0 * from / (n - 1), ys[from]);
    cairo_rel_line_to(cr, rng.Float(4, 8), rng.Float(-7, 7));
    cairo_rel_line_to(cr, rng.Float(3, 6), rng.Float(-4, 4));
    SetColor(cr, Lighten(arcColor, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Range(cairo_t* cr) {
    // The disc has radius 126, and the outline at 125 with a width of 2.5 reaches 126.25, which
    // stays inside the 128 pixels from centre to edge.
    CirclePath(cr, 128, 128, 126);
    cairo_pattern_t* p = cairo_pattern_create_radial(128, 128, 0, 128, 128, 126);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.95, 1, 0.04);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0.6, 0.95, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.95, 1, 0.22);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    CirclePath(cr, 128, 128, 125);
    cairo_set_source_rgba(cr, 0.75, 1, 1, 0.95);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Tick marks every 30 degrees read as a measuring ring.
    for (int i = 0; i < 12; ++i) {
        // The ticks collect in one path and are stroked together after the loop, in the outline's
        // colour. For i = 3 the angle is PI / 2, so the tick runs from (128, 245) to (128, 252).
        double a = i * PI / 6;
        cairo_move_to(cr, 128 + 117 * std::cos(a), 128 + 117 * std::sin(a));
        cairo_line_to(cr, 128 + 124 * std::cos(a), 128 + 124 * std::sin(a));
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Corners(cairo_t* cr, double size, double inset, double arm, double width, Rgb c,
             double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_width(cr, width);
    // With a size of 32 and an inset of 2, a is 2 and b is 30, so with an arm of 8 the first
    // corner runs (2, 10), (2, 2), (10, 2).
    const double a = inset, b = size - inset;
    cairo_move_to(cr, a, a + arm);
    cairo_line_to(cr, a, a);
    cairo_line_to(cr, a + arm, a);
    cairo_move_to(cr, b - arm, a);
    cairo_line_to(cr, b, a);
    cairo_line_to(cr, b, a + arm);
    cairo_move_to(cr, b, b - arm);
    cairo_line_to(cr, b, b);
    cairo_line_to(cr, b - arm, b);
    cairo_move_to(cr, a + arm, b);
    cairo_line_to(cr, a, b);
    cairo_line_to(cr, a, b - arm);
    // The dark stroke is 2 wider, leaving a 1-pixel rim on each side of the coloured one. It has
    // to preserve the path for the second stroke to have anything to draw.
    SetColor(cr, {0, 0, 0}, alpha * 0.5);
    cairo_set_line_width(cr, width + 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void TileMark(cairo_t* cr, bool blocked) {
    Rgb c = blocked ? Rgb{1, 0.22, 0.2} : Rgb{0.25, 1, 0.4};
    RoundedRect(cr, 2, 2, 28, 28, 5);
    SetColor(cr, c, 0.28);
    cairo_fill_preserve(cr);
    SetColor(cr, c, 0.95);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The mark inside reuses the colour set for the outline. A cross or a tick tells the two
    // states apart without relying on red and green.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (blocked) {
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 22, 22);
        cairo_move_to(cr, 22, 10);
        cairo_line_to(cr, 10, 22);
    } else {
        cairo_move_to(cr, 9, 16.5);
        cairo_line_to(cr, 14, 21.5);
        cairo_line_to(cr, 23, 11);
    }
    cairo_stroke(cr);
}

void Pop(cairo_t* cr, int frame) {
    // Expects frames 1 to 10, giving t from 0 to 1. At frame 5, t is 0.44 and fade about 0.80; at
    // frame 10 fade is 0.
    const double t = (frame - 1) / 9.0;  // 0 .. 1 over the burst
    const double fade = 1 - t * t;
    const Rgb c{0.6, 1, 0.7};
    // The flash shows on frames 1 to 4, where t is at most 0.33. The limit also keeps its alpha
    // positive, as 1 - 2.5t reaches 0 at t = 0.4.
    if (t < 0.35) Glow(cr, 24, 24, 10 + 30 * t, {1, 1, 1}, 1 - t * 2.5);
    // The square root makes the ring start fast and slow down: frame 2 has t = 1/9, so the radius
    // is already 5 + 17/3, about 10.7, of a final 22.
    CirclePath(cr, 24, 24, 5 + 17 * std::sqrt(t));
    SetColor(cr, c, fade * 0.9);
    cairo_set_line_width(cr, 4 * fade + 0.5);
    cairo_stroke(cr);
    // The seed is the same for all frames, so each spark keeps its angle and speed and appears to
    // fly outwards. A seed taken from the frame would make the sparks jump about.
    Rng rng(77);
    for (int i = 0; i < 10; ++i) {
        double a = 2 * PI * i / 10 + rng.Float(-0.2, 0.2);
        double speed = rng.Float(0.7, 1.0);
        // The fastest spark ends at radius 23 with a size of 1, which just touches the edge of the
        // 48-pixel picture.
        double r = 5 + 18 * speed * std::sqrt(t);
        double size = (2.8 - 1.8 * t) * speed;
        CirclePath(cr, 24 + r * std::cos(a), 24 + r * std::sin(a), size);
        SetColor(cr, i % 2 ? Rgb{1, 1, 0.6} : c, fade);
        cairo_fill(cr);
    }
}

}  // namespace

// Registers a name, a size and a drawing function for each picture. The drawing functions use
// fixed coordinates, such as the centre at 128 in Range, so a size changed here must be changed
// there as well.
void AddEffectPictures(PictureSet& set) {
    const Rgb beams[3] = {{0.2, 0.9, 1.0}, {1.0, 0.25, 0.85}, {0.85, 0.95, 1.0}};
    for (int i = 0; i < 3; ++i) {
        std::string n = "laser_beam_" + std::to_string(i + 1);
        Rgb c = beams[i];
        // The final false keeps the picture untrimmed, as for the font sheet: the beam's outer
        // columns fade to nothing and would otherwise be cut. The colour is captured by value
        // because it is local to the loop.
        set.Add(
            n, 16, 1, AtlasId::Main, [c](cairo_t* cr) { BeamSection(cr, c); }, false);
        set.Add(n + "_splash", 16, 16, AtlasId::Main, [c](cairo_t* cr) { Splash(cr, c); });
    }
    for (int i = 1; i <= 11; ++i)
        set.Add(
            "arc_" + std::to_string(i), 64, 24, AtlasId::Main, [i](cairo_t* cr) { Arc(cr, i); },
            false);
    set.Add("range", 256, 256, AtlasId::Main, Range);
    for (int i = 1; i <= 4; ++i) {
        // The corners breathe in and out over four frames.
        const double insets[4] = {2, 3.5, 5, 3.5};
        // Names count from 1 and the table from 0. The sequence 2, 3.5, 5, 3.5 leads back to 2
        // without a jump when repeated.
        double inset = insets[i - 1];
        set.Add("cursor" + std::to_string(i), 32, 32, AtlasId::Main, [inset](cairo_t* cr) {
            Corners(cr, 32, inset, 8, 2.5, {1, 1, 1}, 1);
        });
    }
    set.Add("brackets", 64, 64, AtlasId::Main, [](cairo_t* cr) {
        Corners(cr, 64, 3, 14, 3, {0.4, 0.95, 1.0}, 1);
    });
    // The same corners in red where a tower would close the creeps' last route.
    // A cross over the footprint says it as well as the colour does.
    set.Add("brackets_refused", 64, 64, AtlasId::Main, [](cairo_t* cr) {
        Corners(cr, 64, 3, 14, 3, {1.0, 0.28, 0.24}, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The first pass lays a wide dark cross and the second a narrower red one over it. The
        // path is built again each time because cairo_stroke clears it.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, 20, 20);
            cairo_line_to(cr, 44, 44);
            cairo_move_to(cr, 44, 20);
            cairo_line_to(cr, 20, 44);
            SetColor(cr, pass == 0 ? Rgb{0, 0, 0} : Rgb{1.0, 0.28, 0.24}, pass == 0 ? 0.6 : 1);
            cairo_set_line_width(cr, pass == 0 ? 7 : 4);
            cairo_stroke(cr);
        }
    });
    set.Add("cursor_movement_feedback_unblocked", 32, 32, AtlasId::Main,
            [](cairo_t* cr) { TileMark(cr, false); });
    set.Add("cursor_movement_feedback_blocked", 32, 32, AtlasId::Main,
            [](cairo_t* cr) { TileMark(cr, true); });
    set.Add("wisp", 16, 16, AtlasId::Main, [](cairo_t* cr) {
        Glow(cr, 8, 8, 8, {0.6, 1, 0.9}, 0.8);
        Glow(cr, 8, 8, 2.5, {1, 1, 1}, 1);
    });
    for (int i = 1; i <= 10; ++i)
        set.Add("pop" + std::to_string(i), 48, 48, AtlasId::Main, [i](cairo_t* cr) { Pop(cr, i); });
}

}  // namespace tavix::baker
