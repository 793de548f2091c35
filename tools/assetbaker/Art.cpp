/*
 * Draws the shapes, lights and gradient fills that pictures are built from on a cairo context, and
 * supplies colour arithmetic and repeatable random numbers. The path functions only lay down a
 * path for the caller to fill or stroke, and the gradient fills paint the current path and keep it
 * for a later stroke. Glow, Shine and Panel make their own paths, while Vignette covers the whole
 * surface. Several of these leave their own source set on the context, so a caller must set a
 * colour again before its next drawing.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>

namespace tavix::baker {

// Takes 0xRRGGBB and ignores the top eight bits. For example, 0x336699 gives 0.2, 0.4, 0.6.
Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// At t = 0 the result is a and at t = 1 it is b. The factor is not clamped, so values outside that
// range run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighten(Rgb c, double t) {
    return Mix(c, {1, 1, 1}, t);
}

Rgb Darken(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. A 100 × 20 box with
    // r = 30 gets 10 and so has round ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // first arc. The straight sides come from the same joining between one arc and the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_close_path(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // The two middle stops make the light fall off faster than a straight fade: at 35% of the
    // radius only 55% of the alpha is left.
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.7, c.r, c.g, c.b, alpha * 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    CirclePath(cr, cx, cy, r);
    cairo_fill(cr);
    // The context took its own reference when the pattern became the source, so this gives up only
    // ours.
    cairo_pattern_destroy(p);
}

void Vignette(cairo_t* cr, double cx, double cy, double inner, double outer, double alpha) {
    cairo_pattern_t* v = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, alpha);
    cairo_set_source(cr, v);
    // Paints everywhere within the clip, without a path. Cairo carries a gradient's end stops on
    // beyond its two circles, which gives the clear middle and the even outer shade.
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

void GlossFill(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // The light starts from a small circle up and to the left of the centre: for r = 100 it is
    // offset by (-35, -40) with radius 5. The outer circle is slightly larger than r, so the rim
    // stops just short of the darkest colour.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
    Rgb hi = Lighten(c, 0.45), lo = Darken(c, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale turns the unit circle below into an ellipse. Neither radius may be zero, since
    // cairo puts a context whose matrix cannot be inverted into an error state.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, -0.3, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    CirclePath(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
           double fillAlpha, Rgb rim, double rimAlpha) {
    // The rim is stroked 2 wide along this path, half on either side, so an inset of 1 makes its
    // outer edge meet the given box exactly.
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = Lighten(fill, 0.10), bottom = Darken(fill, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, fillAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, fillAlpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, rim, rimAlpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Inner highlight line along the top edge gives the bevel.
    RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, std::max(0.0, r - 2.5));
    SetColor(cr, Lighten(rim, 0.5), rimAlpha * 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // The quarter turn taken off puts the first corner straight up at rotation 0, since y
        // grows downwards.
        double a = rotation + 2 * PI * i / sides - PI / 2;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void LinearGradientFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb from, Rgb to) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(p, 1, to.r, to.g, to.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void VerticalGradientFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alphaTop,
                          double alphaBottom) {
    // The gradient line has no width in x, so the colour changes only with y. Both ends are
    // positions in the drawing, not offsets within the path.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alphaTop);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alphaBottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

uint32_t Rng::Next() {
    // xorshift32
    uint32_t x = _state ? _state : 0x12345678u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _state = x;
    return x;
}

double Rng::Float(double lo, double hi) {
    // Dividing by 2^32 gives a fraction from 0 up to just below 1. One call uses one draw, so
    // adding or moving calls changes all the values after it.
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

int Rng::Int(int lo, int hiExclusive) {
    // An empty or reversed range returns lo without using a draw. Otherwise Int(3, 8) gives 3 to
    // 7.
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiExclusive - lo));
}

}  // namespace tavix::baker
