// Creep bodies, their animated faces, the wave indicator pictures and the health bars.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Art.h"
#include "Families.h"

namespace tavix::baker {

namespace {

// Draws cartoon enemies as vector pictures with cairo and registers each one by name in a
// PictureSet. Bodies and faces are separate pictures in the same 100 by 100 space centred on (50,
// 50), so any face fits over any body. A face is worked out in two steps: an animation and frame
// number become a Face record of plain numbers, which the eye and mouth code then turns into
// shapes. Indicators reuse the same body and face code at a smaller scale. All shapes share the
// cairo context's current path, which a plain fill or stroke clears, so the order of path, fill
// and outline calls matters.
const Rgb OUTLINE{0.05, 0.04, 0.08};

// Strokes whatever path is current and then clears it, so it comes last, after a fill that keeps
// the path. It also leaves its colour, line width and round joins set on the context.
void Outline(cairo_t* cr, double width = 2.5) {
    SetColor(cr, OUTLINE, 0.9);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints a unit circle under a stretched coordinate system, so one radial gradient becomes an
// ellipse that fades from 45% black in the middle to nothing at the rim.
void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    CirclePath(cr, 0, 0, 1);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Virus: a round green blob with knobbed spikes.
void Virus(cairo_t* cr) {
    const Rgb c = Hex(0x46d64a);
    Shadow(cr, 52, 56, 44, 40);
    for (int i = 0; i < 10; ++i) {
        // Ten spikes sit 36 degrees apart, turned by 0.15 radians so that none lies exactly on the
        // horizontal axis.
        double a = 2 * PI * i / 10 + 0.15;
        double x0 = 50 + 30 * std::cos(a), y0 = 50 + 30 * std::sin(a);
        double x1 = 50 + 42 * std::cos(a), y1 = 50 + 42 * std::sin(a);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        SetColor(cr, OUTLINE, 0.9);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // The first stroke cleared the path, so the line is laid again. A 3 wide line over a 6
        // wide one leaves a dark edge of 1.5 on both sides.
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        SetColor(cr, Darken(c, 0.15));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        CirclePath(cr, x1, y1, 4.5);
        GlossFill(cr, x1, y1, 4.5, Lighten(c, 0.1));
        Outline(cr, 1.5);
    }
    // The body has radius 33 while the spikes start at 30, so drawing it after them hides their
    // roots.
    CirclePath(cr, 50, 50, 33);
    GlossFill(cr, 50, 50, 33, c);
    Outline(cr);
    // Membrane spots.
    const double spots[][3] = {{30, 62, 4}, {68, 64, 3}, {64, 30, 2.5}, {36, 34, 2}};
    for (const auto& s : spots) {
        CirclePath(cr, s[0], s[1], s[2]);
        SetColor(cr, Darken(c, 0.35), 0.55);
        cairo_fill(cr);
    }
    Shine(cr, 38, 32, 14, 8, 0.55);
}

// Trojan: a boxy brown-orange crate with bolts and a visor stripe.
void Trojan(cairo_t* cr) {
    const Rgb c = Hex(0xc9702a);
    Shadow(cr, 52, 58, 44, 38);
    // Two little ears, like the horse it hides in.
    for (int side = -1; side <= 1; side += 2) {
        // The side factor mirrors the ear about x = 50. Both base points lie below y = 17, where
        // the crate starts, so the crate drawn next covers them.
        cairo_move_to(cr, 50 + side * 14, 20);
        cairo_line_to(cr, 50 + side * 26, 6);
        cairo_line_to(cr, 50 + side * 30, 22);
        cairo_close_path(cr);
        SetColor(cr, Darken(c, 0.2));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
    }
    RoundedRect(cr, 15, 17, 70, 68, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(15, 17, 85, 85);
    Rgb hi = Lighten(c, 0.35), lo = Darken(c, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr);
    // Plank seams and corner bolts.
    SetColor(cr, Darken(c, 0.5), 0.5);
    cairo_set_line_width(cr, 1.5);
    for (double y : {36.0, 68.0}) {
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, 82, y);
    }
    // Both seams are in one path and are stroked together.
    cairo_stroke(cr);
    for (double x : {22.0, 78.0})
        for (double y : {24.0, 78.0}) {
            CirclePath(cr, x, y, 3);
            GlossFill(cr, x, y, 3, Hex(0xe0c080));
            Outline(cr, 1);
        }
    RoundedRect(cr, 19, 20, 62, 10, 5);
    SetColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
}

// Worm: purple segments, from stretched out (t = 0) to curled into a shell round the head
// (t = 1).
void Worm(cairo_t* cr, double t) {
    const Rgb c = Hex(0x9a48d8);
    const int segments = 6;
    // The shadow narrows from 46 to 40 as the worm curls up.
    Shadow(cr, 52, 56, 40 + 6 * (1 - t), 38);
    const double start = 3 * PI / 4;  // the tail trails down-left when stretched
    // Goes from the tail inwards, so each segment overlaps the one behind it and the head, drawn
    // after the loop, lies on top.
    for (int i = segments; i >= 1; --i) {
        // Distance of the segment from the centre in the two extreme poses. Segment 6 is at 65
        // when stretched and at 26.2 when curled; t blends between them.
        double straightR = 14 + 8.5 * i, curledR = 31 - 0.8 * i;
        double r = straightR + (curledR - straightR) * t;
        // At t = 0 every segment has the same angle and they form a straight line. At t = 1
        // neighbours are 0.98 radians apart, so the six wrap most of the way round the head.
        double a = start + t * (i - 0.4) * 0.98;
        double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        // Stretched segments taper from 14.6 to 7.6, curled ones only from 14.4 to 11.4.
        double size = (16 - 1.4 * i) * (1 - t) + (15 - 0.6 * i) * t;
        CirclePath(cr, x, y, size);
        GlossFill(cr, x, y, size, i % 2 ? c : Lighten(c, 0.12));
        Outline(cr, 2);
        // Shell ridge on each segment, more pronounced when curled.
        cairo_arc(cr, x, y, size * 0.6, a - 1.2, a + 1.2);
        SetColor(cr, Darken(c, 0.4), 0.3 + 0.4 * t);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    CirclePath(cr, 50, 50, 27);
    GlossFill(cr, 50, 50, 27, Lighten(c, 0.05));
    Outline(cr);
    Shine(cr, 40, 36, 11, 6, 0.5);
    // Little feelers on the head.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 50 + side * 8, 25);
        cairo_curve_to(cr, 50 + side * 10, 15, 50 + side * 16, 12, 50 + side * 18, 10);
        Outline(cr, 2);
        CirclePath(cr, 50 + side * 18, 10, 3);
        GlossFill(cr, 50 + side * 18, 10, 3, Lighten(c, 0.3));
        Outline(cr, 1);
    }
}

// Maps the cosine to 0 .. 1 and raises it to the fourth power, which narrows the peaks: 1 at x =
// 0, about 0.06 a quarter turn away, 0 at half a turn. Spike(10 * a) therefore gives ten peaks per
// full circle.
double Spike(double x) {
    return std::pow(0.5 + 0.5 * std::cos(x), 4);
}

// Gives the distance from the centre to the outline in direction a, in radians. Describing each
// shape this way lets Mutator morph between two of them by averaging radii at the same angle.
double MutatorRadius(int shape, double a) {
    switch (shape) {
        case 1:  // long spikes
            // Ten spikes, from 25 in the valleys to 46 at the tips.
            return 25 + 21 * Spike(10 * a);
        case 2: {  // a block
            // The larger of the two is 1 facing a side and about 0.71 facing a corner, so the
            // radius runs from 30 to about 42.4. The quarter-turn offset of PI / 4 puts the
            // corners straight up, down, left and right.
            double m = std::max(std::fabs(std::cos(a + PI / 4)), std::fabs(std::sin(a + PI / 4)));
            return std::min(44.0, 30 / m);
        }
        case 3: {  // a triangle pointing up
            double sector = 2 * PI / 3;
            // Angle from the middle of the nearest side, within 60 degrees either way. The ten
            // extra sectors leave the remainder unchanged but keep fmod's argument positive for
            // moderately negative angles.
            double local = std::fmod(a + PI / 2 + 10 * sector, sector) - sector / 2;
            // A corner would be at 23 / cos(60 degrees) = 46, so the limit blunts it slightly to
            // 45. The middle of a side is at 23.
            return std::min(45.0, 23 / std::cos(local));
        }
        default:  // the plain form: a blob with short spikes
            return 32 + 6 * Spike(8 * a);
    }
}

// Mutator: a spiky red blob, morphing from its plain form towards shape (step / 3 of the way).
void Mutator(cairo_t* cr, int shape, int step) {
    const double k = step / 3.0;
    const Rgb plain = Hex(0xe0302a);
    const Rgb tints[4] = {plain, Hex(0xe82a4a), Hex(0xd8401c), Hex(0xd02468)};
    const Rgb c = Mix(plain, tints[shape], k);
    Shadow(cr, 52, 56, 44, 40);
    cairo_new_path(cr);
    // One point every 1.5 degrees. 240 divides evenly by both 8 and 10, so the tip of every spike
    // falls on a point.
    const int n = 240;
    for (int i = 0; i < n; ++i) {
        double a = 2 * PI * i / n;
        // For shape 2 at step 1 and a = 0 the radii are 38 and 42.4, giving 38 * 2/3 + 42.4 / 3,
        // about 39.5.
        double r = MutatorRadius(0, a) * (1 - k) + MutatorRadius(shape, a) * k;
        // The path is empty on the first pass, and cairo then treats this as a move, so no line
        // comes from elsewhere.
        cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    cairo_close_path(cr);
    GlossFill(cr, 50, 50, 40, c);
    Outline(cr);
    // Inner veins.
    SetColor(cr, Darken(c, 0.45), 0.45);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 5; ++i) {
        double a = 2 * PI * i / 5 + 0.3;
        cairo_move_to(cr, 50 + 10 * std::cos(a), 50 + 10 * std::sin(a));
        cairo_line_to(cr, 50 + 24 * std::cos(a + 0.25), 50 + 24 * std::sin(a + 0.25));
    }
    cairo_stroke(cr);
    Shine(cr, 38, 32, 13, 7, 0.55);
}

// Everything that varies between face frames. The defaults are a calm, open-eyed face, so
// FaceFrame sets only what differs.
struct Face {
    // DrawEye clamps this to 0 .. 1 and draws anything below 0.15 as shut.
    double open = 1;   // eyelids: 1 open, 0 shut
    double lookX = 0;  // pupils, -1 .. 1
    double lookY = 0;
    double brow = 0;       // 0 none, 1 furious
    double smile = 0.5;    // mouth curve: negative frowns
    double width = 18;     // mouth width
    double mouthOpen = 0;  // 0 a line, 1 wide open
    // Forces the open mouth shape even when mouthOpen is 0.
    bool teeth = false;
    bool redEyes = false;
};

// Draws one eye; side is -1 for the left and 1 for the right, so cx + side * w is the outer edge
// and cx - side * w the inner one.
void DrawEye(cairo_t* cr, double cx, double cy, double side, const Face& f) {
    const double rx = 9.5, ry = 11;
    const double open = std::max(0.0, std::min(1.0, f.open));
    cairo_save(cr);
    if (open < 0.15) {
        // Shut: a curved lash line.
        cairo_move_to(cr, cx - rx, cy + 1);
        cairo_curve_to(cr, cx - rx * 0.4, cy + 5, cx + rx * 0.4, cy + 5, cx + rx, cy + 1);
        SetColor(cr, OUTLINE);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        // A shut eye leaves here, before the brow is drawn.
        return;
    }
    // Angry lids cut the eye from the inner top corner.
    if (f.brow > 0) {
        double drop = f.brow * 11;
        cairo_move_to(cr, cx - side * (rx + 4), cy - ry - 4);
        cairo_line_to(cr, cx - side * (rx + 4), cy - ry - 4 + drop * 0.1);
        cairo_line_to(cr, cx + side * (rx + 4), cy - ry - 4 + drop * 0.1);
        cairo_line_to(cr, cx + side * (rx + 4), cy + ry + 4);
        cairo_line_to(cr, cx - side * (rx + 4), cy + ry + 4);
        cairo_new_path(cr);
        // Keep the part below the line from (outer, top) to (inner, top + drop).
        cairo_move_to(cr, cx + side * (rx + 4), cy - ry - 2);
        cairo_line_to(cr, cx - side * (rx + 4), cy - ry - 2 + drop * 1.6);
        cairo_line_to(cr, cx - side * (rx + 4), cy + ry + 4);
        cairo_line_to(cr, cx + side * (rx + 4), cy + ry + 4);
        cairo_close_path(cr);
        // This clip stays until the outer restore, so it cuts the white, the pupil and the rim
        // alike. At brow 1 the cut is 17.6 lower at the inner edge than at the outer one.
        cairo_clip(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry * open);
    CirclePath(cr, 0, 0, 1);
    // Restoring undoes the scale but keeps the path, so the rim is later stroked with an even
    // width instead of a squashed one.
    cairo_restore(cr);
    // The fill clears the path, yet the outline is needed again as the pupil's clip and for the
    // rim.
    cairo_path_t* eye = cairo_copy_path(cr);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    // Pupil, clipped to the eye.
    cairo_save(cr);
    cairo_append_path(cr, eye);
    // Needed because the pupil can overshoot: looking fully sideways it reaches 4.5 + 5.2 = 9.7
    // from the centre, past the eye's 9.5, and a half-closed lid is lower than the pupil.
    cairo_clip(cr);
    double px = cx + f.lookX * 4.5, py = cy + f.lookY * 4.5 + 1;
    CirclePath(cr, px, py, 5.2);
    SetColor(cr, f.redEyes ? Rgb{0.75, 0.05, 0.05} : Rgb{0.08, 0.06, 0.12});
    cairo_fill(cr);
    CirclePath(cr, px - 1.8, py - 2, 1.7);
    SetColor(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, eye);
    SetColor(cr, OUTLINE);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_path_destroy(eye);
    cairo_restore(cr);
    if (f.brow > 0) {
        double drop = f.brow * 11;
        // Drawn after the restore, so the lid clip doesn't cut the brow bar, which follows nearly
        // the same slope.
        cairo_move_to(cr, cx + side * (rx + 3), cy - ry - 3);
        cairo_line_to(cr, cx - side * (rx + 3), cy - ry - 3 + drop * 1.6);
        SetColor(cr, OUTLINE);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Draws a single curved line for a closed mouth, otherwise a filled shape with tongue and optional
// teeth. As y grows downwards, a positive smile pulls the middle below the corners.
void DrawMouth(cairo_t* cr, const Face& f) {
    const double cx = 50, my = 64, hw = f.width * 0.62;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (f.mouthOpen <= 0.05 && !f.teeth) {
        cairo_move_to(cr, cx - hw, my);
        cairo_curve_to(cr, cx - hw / 2, my + f.smile * 10, cx + hw / 2, my + f.smile * 10, cx + hw,
                       my);
        SetColor(cr, OUTLINE);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    }
    // Bared teeth need some height, so a nearly closed mouth is still drawn at 0.25.
    const double open = std::max(f.mouthOpen, 0.25);
    // For smile -0.5 and mouthOpen 0.1 these are -3 and 4: both lips share the bend and the gap
    // between the control points is 4 + 0.25 * 12 = 7.
    const double upper = f.smile * 6, lower = f.smile * 6 + 4 + open * 12;
    cairo_move_to(cr, cx - hw, my);
    cairo_curve_to(cr, cx - hw / 2, my + upper, cx + hw / 2, my + upper, cx + hw, my);
    // Runs back from right to left, so the two lips enclose one area.
    cairo_curve_to(cr, cx + hw / 2, my + lower, cx - hw / 2, my + lower, cx - hw, my);
    cairo_close_path(cr);
    cairo_path_t* mouth = cairo_copy_path(cr);
    SetColor(cr, {0.35, 0.02, 0.06});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, mouth);
    cairo_clip(cr);
    // Tongue.
    CirclePath(cr, cx, my + lower * 0.8 + 4, hw * 0.5);
    SetColor(cr, {0.9, 0.3, 0.4});
    cairo_fill(cr);
    if (f.teeth) {
        // Below 0.3 the teeth are tall enough to fill the whole mouth. Above that they end just
        // under the upper lip and leave the tongue visible; the clip trims the rest.
        cairo_rectangle(cr, cx - hw, my - 4, 2 * hw, upper + 4 + (f.mouthOpen < 0.3 ? 20 : 5));
        SetColor(cr, {1, 1, 0.95});
        cairo_fill(cr);
        SetColor(cr, {0.5, 0.5, 0.55});
        cairo_set_line_width(cr, 1);
        for (double x = cx - hw + 4.5; x < cx + hw; x += 4.5) {
            cairo_move_to(cr, x, my - 4);
            cairo_line_to(cr, x, my + lower);
        }
        cairo_stroke(cr);
        if (f.mouthOpen < 0.3) {  // gritted: a line between the rows
            cairo_move_to(cr, cx - hw, my + upper / 2 + 3);
            cairo_line_to(cr, cx + hw, my + upper / 2 + 3);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    cairo_append_path(cr, mouth);
    SetColor(cr, OUTLINE);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_path_destroy(mouth);
}

void DrawFace(cairo_t* cr, const Face& f) {
    // Big faces: they must read on a creep drawn a quarter of its size.
    cairo_save(cr);
    // Enlarges about (50, 50), so the face grows without moving off centre.
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, 1.28, 1.28);
    cairo_translate(cr, -50, -50);
    DrawEye(cr, 37, 42, -1, f);
    DrawEye(cr, 63, 42, 1, f);
    DrawMouth(cr, f);
    cairo_restore(cr);
}

// Frame k (0-based) of face animation n (1-based); later faces look meaner.
Face FaceFrame(int n, int k, int frames) {
    Face f;
    // Divides by frames, not frames - 1, so the last frame stops one step short of the first and
    // the loop runs on without a doubled picture.
    const double phase = 2 * PI * k / frames;
    auto pick = [k](std::initializer_list<double> values) {
        auto it = values.begin();
        // Past the end of the list the last value is held, so a longer animation stays in bounds.
        std::advance(it, std::min<size_t>(static_cast<size_t>(k), values.size() - 1));
        return *it;
    };
    switch (n) {
        case 1:  // friendly blink
            f.open = pick({1, 1, 1, 0.6, 0.1, 0.6, 1, 1});
            f.smile = 0.7;
            break;
        case 2:  // looks left and right
            f.lookX = std::sin(phase);
            f.smile = 0.45;
            break;
        case 3:  // a grin spreads
            // Goes from 14 on the first frame to 25 on the last; the 1.0 keeps the division in
            // floating point.
            f.width = 14 + 11 * k / (frames - 1.0);
            f.smile = 0.4 + 0.6 * k / (frames - 1.0);
            f.mouthOpen = k >= 4 ? 0.3 + 0.1 * (k - 4) : 0;
            f.teeth = k >= 4;
            break;
        case 4:  // looks all around, mouth an "o"
            f.lookX = std::cos(phase);
            f.lookY = std::sin(phase);
            f.smile = 0;
            f.width = 10;
            // Doubling the phase makes the mouth pulse twice, between 0.3 and 0.6, while the eyes
            // circle once.
            f.mouthOpen = 0.45 + 0.15 * std::sin(phase * 2);
            break;
        case 5:  // a smug blink
            f.open = pick({1, 1, 0.5, 0.1, 0.5, 1, 1, 1});
            f.brow = 0.3;
            f.smile = 0.6;
            f.width = 20;
            f.lookX = 0.4;
            break;
        case 6:  // chomping
            // With teeth set, the values below 0.3 come out as gritted teeth, so the jaw is
            // clenched at both ends of the bite.
            f.mouthOpen = pick({0, 0.4, 0.9, 1, 0.6, 0.2, 0});
            f.teeth = true;
            f.brow = 0.45;
            f.smile = 0.2;
            f.width = 22;
            break;
        case 7:  // squints and scans
            f.open = 0.65;
            f.brow = 0.6;
            f.lookX = std::sin(phase);
            f.lookY = 0.3;
            f.smile = 0.35;
            f.width = 16;
            f.redEyes = true;
            break;
        case 8:  // angry brows bob, gritted teeth
            f.brow = 0.7 + 0.3 * (0.5 + 0.5 * std::sin(phase));
            f.open = 0.85;
            f.smile = -0.5;
            f.teeth = true;
            f.mouthOpen = 0.1;
            f.width = 22;
            f.redEyes = true;
            break;
        case 9:  // evil grin
            f.brow = 0.85;
            f.smile = 1;
            f.width = 24;
            f.teeth = true;
            // Half a sine wave: 0.2 on the first and last frames and up to 0.7 in the middle, so
            // the loop joins smoothly.
            f.mouthOpen = 0.2 + 0.5 * std::sin(PI * k / (frames - 1.0));
            f.lookY = 0.3;
            f.lookX = 0.3 * std::sin(phase);
            f.redEyes = true;
            break;
        default:  // furious blink
            f.brow = 1;
            f.open = pick({0.75, 0.75, 0.75, 0.35, 0.05, 0.35, 0.75, 0.75});
            f.smile = -0.7;
            f.teeth = true;
            f.mouthOpen = 0.1;
            f.width = 24;
            f.redEyes = true;
            break;
    }
    return f;
}

// Takes a step from 0 to 20, one for each 5% of health. Step 0 leaves just the empty frame.
void HealthBar(cairo_t* cr, int step) {
    RoundedRect(cr, 0.5, 0.5, 31, 5, 2);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.04, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.7, 0.75, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (step == 0) return;
    const double t = step / 20.0;
    // Full is green, half yellow, nearly gone red.
    Rgb c = t > 0.5 ? Mix(Hex(0xffd22a), Hex(0x3cf050), (t - 0.5) * 2)
                    : Mix(Hex(0xff2a1a), Hex(0xffd22a), t * 2);
    // The full width of 29 ends at 30.5, inside the frame; each step adds 1.45.
    cairo_rectangle(cr, 1.5, 1.5, 29 * t, 3);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_rectangle(cr, 1.5, 1.5, 29 * t, 1);
    SetColor(cr, Lighten(c, 0.6));
    cairo_fill(cr);
}

// Draws a framed tile with any body on it, wearing the first, open-eyed frame of face 1.
void Indicator(cairo_t* cr, const std::function<void(cairo_t*)>& body) {
    RoundedRect(cr, 1, 1, 38, 38, 7);
    cairo_set_source_rgba(cr, 0.03, 0.08, 0.12, 0.8);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::CYAN, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 20, 20);
    cairo_scale(cr, 0.36, 0.36);
    // Read from the last call back, these move (50, 50) to the origin, shrink by 0.36 and move it
    // to (20, 20). The body's 0 .. 100 range thus lands on 2 .. 38 of the 40 wide tile.
    cairo_translate(cr, -50, -50);
    body(cr);
    DrawFace(cr, FaceFrame(1, 0, 8));
    cairo_restore(cr);
}

}  // namespace

// Picture names count from 1. Loop values are captured by copy, so each closure keeps its own
// whenever it is run.
void AddCreepPictures(PictureSet& set) {
    const AtlasId M = AtlasId::Main;
    set.Add("creep1", 100, 100, M, Virus);
    set.Add("creep2", 100, 100, M, Trojan);
    for (int i = 1; i <= 7; ++i)
        set.Add("creep4_" + std::to_string(i), 100, 100, M,
                [i](cairo_t* cr) { Worm(cr, (i - 1) / 6.0); });
    // At step 0 the shape argument makes no difference, so this is the plain form that all three
    // mutations start from.
    set.Add("creep5", 100, 100, M, [](cairo_t* cr) { Mutator(cr, 1, 0); });
    for (int m = 1; m <= 3; ++m)
        for (int k = 1; k <= 3; ++k)
            set.Add("creep5_" + std::to_string(m) + "_" + std::to_string(k), 100, 100, M,
                    [m, k](cairo_t* cr) { Mutator(cr, m, k); });
    // Frames per face, in order. The value lists in FaceFrame for faces 1, 5, 6 and 10 have
    // exactly these lengths; a shorter count here would cut a blink or bite off.
    const int frames[10] = {8, 8, 7, 10, 8, 7, 9, 8, 7, 8};
    for (int n = 1; n <= 10; ++n)
        for (int k = 1; k <= frames[n - 1]; ++k) {
            int count = frames[n - 1];
            set.Add("face_" + std::to_string(n) + "_" + std::to_string(k), 100, 100, M,
                    [n, k, count](cairo_t* cr) { DrawFace(cr, FaceFrame(n, k - 1, count)); });
        }
    set.Add("creep1_indicator", 40, 40, M, [](cairo_t* cr) { Indicator(cr, Virus); });
    set.Add("creep2_indicator", 40, 40, M, [](cairo_t* cr) { Indicator(cr, Trojan); });
    set.Add("creep4_indicator", 40, 40, M,
            [](cairo_t* cr) { Indicator(cr, [](cairo_t* c) { Worm(c, 0.5); }); });
    set.Add("creep5_indicator", 40, 40, M,
            [](cairo_t* cr) { Indicator(cr, [](cairo_t* c) { Mutator(c, 1, 0); }); });
    // Both ends are included, giving 21 pictures from empty to full.
    for (int i = 0; i <= 20; ++i)
        set.Add(
            "health_bar_" + std::to_string(i), 32, 6, M, [i](cairo_t* cr) { HealthBar(cr, i); },
            false);
}

}  // namespace tavix::baker
