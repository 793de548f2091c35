#pragma once
// Shared drawing helpers for the picture families: colours, shapes, glows, bevelled panels
// and a small deterministic random source.
#include <cairo.h>

#include <cstdint>

namespace tavix::baker {

constexpr double PI = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighten(Rgb c, double t);  // towards white
Rgb Darken(Rgb c, double t);   // towards black

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
// A soft round light: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// Darkens the whole surface towards its edges: clear within inner of (cx, cy), black at alpha
// from outer on.
void Vignette(cairo_t* cr, double cx, double cy, double inner, double outer, double alpha);
// A glossy sphere-like fill of the current path: light top-left, dark rim.
void GlossFill(cairo_t* cr, double cx, double cy, double r, Rgb c);
// Highlight crescent for glossy objects.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A dark translucent panel with a thin bright bevel, the look of all UI surfaces.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
           double fillAlpha, Rgb rim, double rimAlpha = 1.0);
// A regular polygon path.
void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation);
// Fills the current path (and keeps it) with a gradient from `from` at (x0, y0) to `to` at
// (x1, y1).
void LinearGradientFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb from, Rgb to);
// Linear vertical gradient fill of the current path.
void VerticalGradientFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom,
                          double alphaTop = 1, double alphaBottom = 1);

// Small deterministic generator so that every bake draws the same pictures.
class Rng {
  public:
    explicit Rng(uint32_t seed) : _state(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next();
    double Float(double lo, double hi);
    int Int(int lo, int hiExclusive);
    bool Chance(double p) { return Float(0, 1) < p; }

  private:
    uint32_t _state;
};

namespace palette {
inline const Rgb CYAN{0.25, 0.88, 1.0};
inline const Rgb DARK_PANEL{0.03, 0.07, 0.12};
inline const Rgb GOLD{1.0, 0.78, 0.25};
inline const Rgb COPPER{0.80, 0.50, 0.24};
inline const Rgb METAL{0.28, 0.32, 0.38};
inline const Rgb WHITE{1, 1, 1};
}  // namespace palette

}  // namespace tavix::baker
