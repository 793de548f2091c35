// White button icons, control bar icons, arrows, the trophy, the POWER bolt and the letter
// tiles.
#include <cmath>
#include <string>

#include "Art.h"
#include "Families.h"
#include "PixelFont.h"

namespace tavix::baker {

namespace {

const Rgb WHITE{1, 1, 1};
const Rgb SHADOW{0, 0.02, 0.05};

// Fills the current path in colour over a soft dark edge so it reads on any background.
void IconFill(cairo_t* cr, Rgb c = WHITE, double edge = 4) {
    // The stroke straddles the outline and the fill then covers its inner half, so an edge of 4
    // shows as a rim of 2 pixels outside the shape. The fill must come second, and the preserve
    // keeps the path for it. Afterwards the path is empty, ready for the icon's next part.
    SetColor(cr, SHADOW, 0.55);
    cairo_set_line_width(cr, edge);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Draws the current path as a line with a dark rim of 2 pixels on each side, whatever the width.
// It clears the path, and it follows any dash pattern set on the context.
void IconStroke(cairo_t* cr, double width, Rgb c = WHITE) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, SHADOW, 0.55);
    cairo_set_line_width(cr, width + 4);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds a gear outline to the current path without painting it. Each tooth takes four points, two
// at the full radius and two at 0.76 of it: 8 teeth give 32 points, 11.25 degrees apart. The
// caller fills it with IconFill.
void GearPath(cairo_t* cr, double cx, double cy, double r, int teeth) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = 2 * PI * i / (teeth * 4);
        double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.76;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    // The hole winds the other way.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.34, 0, -2 * PI);
    cairo_close_path(cr);
}

// Ten points 36 degrees apart alternate between the full radius and 0.45 of it. Since y grows
// downwards, starting at -PI / 2 puts the first tip at the top.
void StarPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -PI / 2 + PI * i / 5;
        double rr = i % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Coordinates are on a 64-unit grid scaled by s. It ends in IconFill, so the path is empty when
// the caller goes on to add the sound waves or the cross.
void Speaker(cairo_t* cr, double s) {
    cairo_move_to(cr, 10 * s, 24 * s);
    cairo_line_to(cr, 20 * s, 24 * s);
    cairo_line_to(cr, 32 * s, 13 * s);
    cairo_line_to(cr, 32 * s, 51 * s);
    cairo_line_to(cr, 20 * s, 40 * s);
    cairo_line_to(cr, 10 * s, 40 * s);
    cairo_close_path(cr);
    IconFill(cr);
}

// Adds an arrow to the path, with cx and cy at the middle of its length, not at its tip. For a
// length of 70 and a head of 30, the tip is 35 ahead of the centre and the head begins 5 ahead of
// it.
void ArrowPath(cairo_t* cr, double angle, double cx, double cy, double len, double shaft,
               double head) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Pointing right before rotation.
    cairo_move_to(cr, -len / 2, -shaft / 2);
    cairo_line_to(cr, len / 2 - head, -shaft / 2);
    cairo_line_to(cr, len / 2 - head, -head * 0.9);
    cairo_line_to(cr, len / 2, 0);
    cairo_line_to(cr, len / 2 - head, head * 0.9);
    cairo_line_to(cr, len / 2 - head, shaft / 2);
    cairo_line_to(cr, -len / 2, shaft / 2);
    cairo_close_path(cr);
    // The path is not part of the saved state, so the rotated points survive the restore. Later
    // strokes then use the caller's unrotated coordinates.
    cairo_restore(cr);
}

void BackArrow(cairo_t* cr, double s) {
    // A U-turn arrow: an arc with a head at its left end.
    cairo_new_path(cr);
    // With y growing downwards the arc starts at the top, (56, 30), bulges right to (80, 54) and
    // ends at the bottom, (56, 78), from where the line runs left.
    cairo_arc(cr, 56 * s, 54 * s, 24 * s, -PI / 2, PI / 2);
    cairo_line_to(cr, 34 * s, 78 * s);
    IconStroke(cr, 10 * s);
    cairo_move_to(cr, 18 * s, 30 * s);
    cairo_line_to(cr, 40 * s, 12 * s);
    cairo_line_to(cr, 40 * s, 48 * s);
    cairo_close_path(cr);
    IconFill(cr);
}

// Each helper call paints and clears one part, so the order is the stacking order: handle and
// frame, then the basket over them, then the wheels. The coordinates suit a 100 by 100 picture.
void Cart(cairo_t* cr) {
    cairo_move_to(cr, 12, 24);
    cairo_line_to(cr, 24, 24);
    cairo_line_to(cr, 34, 64);
    cairo_line_to(cr, 76, 64);
    IconStroke(cr, 6);
    cairo_move_to(cr, 28, 32);
    cairo_line_to(cr, 84, 32);
    cairo_line_to(cr, 78, 56);
    cairo_line_to(cr, 34, 56);
    cairo_close_path(cr);
    IconFill(cr);
    CirclePath(cr, 40, 76, 6);
    CirclePath(cr, 70, 76, 6);
    IconFill(cr);
}

// Painted from back to front: glow, handles, cup, stem and base, star. The handles come before the
// cup so that the cup hides their inner parts.
void Trophy(cairo_t* cr) {
    const Rgb gold = palette::GOLD;
    Glow(cr, 50, 42, 46, gold, 0.25);
    // Handles.
    for (int side = -1; side <= 1; side += 2) {
        // The side is -1 and then 1, which mirrors the ring about x = 50, with centres at 24 and
        // 76.
        cairo_new_path(cr);
        cairo_arc(cr, 50 + side * 26, 34, 9, 0, 2 * PI);
        SetColor(cr, SHADOW, 0.6);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        SetColor(cr, Darken(gold, 0.1));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 26, 18);
    cairo_line_to(cr, 74, 18);
    cairo_curve_to(cr, 74, 48, 64, 60, 50, 62);
    cairo_curve_to(cr, 36, 60, 26, 48, 26, 18);
    cairo_close_path(cr);
    // The gradient spans the cup's width, 26 to 74, with the highlight at 0.35, or x = 42.8, left
    // of the middle, so the cup looks round and lit from one side.
    cairo_pattern_t* p = cairo_pattern_create_linear(26, 0, 74, 0);
    Rgb hi = Lighten(gold, 0.6), lo = Darken(gold, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    SetColor(cr, SHADOW, 0.6);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    // The gradient is set after the shadow stroke because SetColor replaces the current source.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 45, 60, 10, 14);
    cairo_rectangle(cr, 32, 74, 36, 10);
    SetColor(cr, SHADOW, 0.6);
    // The outline still uses the line width of 4 set for the cup.
    cairo_stroke_preserve(cr);
    SetColor(cr, Darken(gold, 0.15));
    cairo_fill(cr);
    StarPath(cr, 50, 36, 10);
    SetColor(cr, Lighten(gold, 0.8));
    cairo_fill(cr);
}

// Drawn on a 120-unit grid; s scales the dark edge along with the shape.
void Bolt(cairo_t* cr, double s, Rgb c) {
    cairo_move_to(cr, 66 * s, 6 * s);
    cairo_line_to(cr, 24 * s, 66 * s);
    cairo_line_to(cr, 54 * s, 66 * s);
    cairo_line_to(cr, 42 * s, 114 * s);
    cairo_line_to(cr, 96 * s, 46 * s);
    cairo_line_to(cr, 64 * s, 46 * s);
    cairo_line_to(cr, 80 * s, 6 * s);
    cairo_close_path(cr);
    IconFill(cr, c, 5 * s);
}

void LetterTile(cairo_t* cr, char letter) {
    Panel(cr, 4, 4, 92, 92, 14, Hex(0x0a1a2a), 0.95, palette::CYAN);
    const PixelFont& font = PixelFont::Shared();
    // Turns a lower-case letter into its capital by its distance from 'a': 'c' is 2 on, giving
    // 'C'. Anything outside 'a' to 'z' would give some other character.
    std::string text(1, static_cast<char>(letter - 'a' + 'A'));
    // The dark copy is drawn first and sits 2.5 right and 2 down, so it shows as a drop shadow
    // behind the white letter.
    SetColor(cr, {0, 0, 0}, 0.6);
    font.FillTextCentered(cr, text, 52.5, 80, 8);
    SetColor(cr, WHITE);
    font.FillTextCentered(cr, text, 50, 78, 8);
}

}  // namespace

void AddIconPictures(PictureSet& set) {
    const AtlasId M = AtlasId::Main;
    // The help icon's function keeps this pointer, so the shared font has to live until the
    // pictures are drawn.
    const PixelFont* font = &PixelFont::Shared();
    // 64 × 64 white top-bar icons.
    set.Add("button_icon_help", 64, 64, M, [font](cairo_t* cr) {
        SetColor(cr, SHADOW, 0.55);
        font->FillTextCentered(cr, "?", 33.5, 55.5, 6);
        SetColor(cr, WHITE);
        font->FillTextCentered(cr, "?", 32, 53, 6);
    });
    set.Add("button_icon_gears", 64, 64, M, [](cairo_t* cr) {
        // Under the winding rule the outline counts one way and the reversed circle the other, so
        // they cancel in the middle and the hole stays open.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        GearPath(cr, 32, 32, 24, 8);
        IconFill(cr);
    });
    // The main menu's three bars; the gear is the options'.
    set.Add("button_icon_menu", 64, 64, M, [](cairo_t* cr) {
        // The bars are 7 high and 12 apart, which leaves gaps of 5. They share one path, so all
        // the dark rims are laid before any of the white.
        for (double y : {17.0, 29.0, 41.0})
            RoundedRect(cr, 13, y, 38, 7, 3);
        IconFill(cr);
    });
    set.Add("button_icon_pause", 64, 64, M, [](cairo_t* cr) {
        RoundedRect(cr, 17, 14, 11, 36, 3);
        RoundedRect(cr, 36, 14, 11, 36, 3);
        IconFill(cr);
    });
    set.Add("button_icon_sound", 64, 64, M, [](cairo_t* cr) {
        Speaker(cr, 1);
        for (int i = 0; i < 2; ++i) {
            // cairo_arc joins its start to the current point if there is one, so the path is
            // cleared first to avoid a stray line. The two quarter-circles have radii 10 and 19
            // and open to the right of the speaker.
            cairo_new_path(cr);
            cairo_arc(cr, 32, 32, 10 + i * 9, -PI / 4, PI / 4);
            IconStroke(cr, 4);
        }
    });
    set.Add("button_icon_mute", 64, 64, M, [](cairo_t* cr) {
        Speaker(cr, 1);
        cairo_move_to(cr, 40, 24);
        cairo_line_to(cr, 54, 40);
        cairo_move_to(cr, 54, 24);
        cairo_line_to(cr, 40, 40);
        IconStroke(cr, 4.5);
    });
    set.Add("button_icon_cancel", 64, 64, M, [](cairo_t* cr) {
        cairo_move_to(cr, 18, 18);
        cairo_line_to(cr, 46, 46);
        cairo_move_to(cr, 46, 18);
        cairo_line_to(cr, 18, 46);
        IconStroke(cr, 8);
    });
    set.Add("button_icon_ok", 64, 64, M, [](cairo_t* cr) {
        cairo_move_to(cr, 14, 34);
        cairo_line_to(cr, 27, 47);
        cairo_line_to(cr, 51, 18);
        IconStroke(cr, 8);
    });
    set.Add("button_icon_play", 64, 64, M, [](cairo_t* cr) {
        cairo_move_to(cr, 20, 14);
        cairo_line_to(cr, 50, 32);
        cairo_line_to(cr, 20, 50);
        cairo_close_path(cr);
        IconFill(cr);
    });
    set.Add("button_icon_power", 64, 64, M, [](cairo_t* cr) {
        cairo_new_path(cr);
        // The ring leaves 0.7 radians, about 40 degrees, open on each side of the top, and the
        // upright bar is then drawn through that gap.
        cairo_arc(cr, 32, 34, 18, -PI / 2 + 0.7, 3 * PI / 2 - 0.7);
        IconStroke(cr, 6);
        cairo_move_to(cr, 32, 10);
        cairo_line_to(cr, 32, 32);
        IconStroke(cr, 6);
    });
    set.Add("button_icon_save", 64, 64, M, [](cairo_t* cr) {
        // The body and both rectangles run in the same direction, so the winding rule would fill
        // them solid. Even-odd turns the two rectangles into holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, 44, 12);
        cairo_line_to(cr, 52, 20);
        cairo_line_to(cr, 52, 52);
        cairo_line_to(cr, 12, 52);
        cairo_close_path(cr);
        cairo_rectangle(cr, 20, 16, 20, 12);  // shutter window
        cairo_rectangle(cr, 19, 36, 26, 12);  // label
        IconFill(cr);
        // Back to the winding rule before the small slider is painted inside the window opened
        // above.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_rectangle(cr, 33, 18, 5, 8);
        SetColor(cr, WHITE);
        cairo_fill(cr);
    });
    set.Add("button_icon_star", 64, 64, M, [](cairo_t* cr) {
        StarPath(cr, 32, 34, 26);
        IconFill(cr);
    });
    // 100 × 100 control bar icons.
    set.Add("back_icon", 100, 100, M, [](cairo_t* cr) { BackArrow(cr, 1); });
    set.Add("settings_icon", 100, 100, M, [](cairo_t* cr) {
        GearPath(cr, 50, 50, 36, 9);
        IconFill(cr);
    });
    set.Add("highscores_icon", 100, 100, M, [](cairo_t* cr) {
        // All three bars end at y = 86, since each top and height add up to it. The tallest is in
        // the middle, below the star.
        cairo_rectangle(cr, 14, 56, 22, 30);
        cairo_rectangle(cr, 39, 40, 22, 46);
        cairo_rectangle(cr, 64, 66, 22, 20);
        IconFill(cr);
        StarPath(cr, 50, 22, 14);
        IconFill(cr, palette::GOLD);
    });
    set.Add("play_icon", 100, 100, M, [](cairo_t* cr) {
        cairo_move_to(cr, 30, 18);
        cairo_line_to(cr, 80, 50);
        cairo_line_to(cr, 30, 82);
        cairo_close_path(cr);
        IconFill(cr);
    });
    set.Add("levels_icon", 100, 100, M, [](cairo_t* cr) {
        // The remainder of i by 3 picks the column and the quotient the row. A step of 24 with
        // tiles of 19 leaves gaps of 5, and the last tile ends at 83.
        for (int i = 0; i < 9; ++i)
            RoundedRect(cr, 16 + (i % 3) * 24, 16 + (i / 3) * 24, 19, 19, 4);
        IconFill(cr);
    });
    set.Add("detonate_icon", 100, 100, M, [](cairo_t* cr) {
        CirclePath(cr, 44, 58, 28);
        IconFill(cr);
        // The fuse starts about 28 from the bomb's centre, right on its rim, and ends at (80, 20)
        // under the spark. The spark is drawn later so that it covers the fuse's end.
        cairo_move_to(cr, 62, 36);
        cairo_curve_to(cr, 70, 26, 76, 26, 80, 20);
        IconStroke(cr, 5);
        Glow(cr, 82, 18, 16, Hex(0xffb030), 0.9);
        StarPath(cr, 82, 18, 8);
        SetColor(cr, Hex(0xfff0a0));
        cairo_fill(cr);
        Shine(cr, 36, 48, 10, 6, 0.4);
    });
    set.Add("shoppingcart_icon", 100, 100, M, Cart);
    set.Add("shoppingcart_icon_not_allowed", 100, 100, M, [](cairo_t* cr) {
        Cart(cr);
        CirclePath(cr, 50, 50, 38);
        // Moving starts a separate line, so the slash is not joined to the circle. Its ends lie
        // about 38 from the centre, the circle's own radius, so they meet the ring.
        cairo_move_to(cr, 23, 23);
        cairo_line_to(cr, 77, 77);
        IconStroke(cr, 7, Hex(0xff4030));
    });
    set.Add("upgrade_icon", 100, 100, M, [](cairo_t* cr) {
        for (int i = 0; i < 2; ++i) {
            // The lower chevron has its peak at y = 48 and is drawn first; the lighter one peaks
            // at 26. The bar below them starts at 78, clear of the lower chevron's ends at 70.
            double y = 48 - i * 22;
            cairo_move_to(cr, 22, y + 22);
            cairo_line_to(cr, 50, y);
            cairo_line_to(cr, 78, y + 22);
            IconStroke(cr, 10, i ? Lighten(Hex(0x60ff90), 0.3) : Hex(0x60ff90));
        }
        RoundedRect(cr, 22, 78, 56, 8, 3);
        IconFill(cr);
    });
    set.Add("drag_and_drop_icon", 100, 100, M, [](cairo_t* cr) {
        // A solid tile dragged towards a dashed outline.
        RoundedRect(cr, 12, 12, 34, 34, 5);
        IconFill(cr);
        // Six on and five off, but the round caps of IconStroke lengthen each white dash by 1.5 at
        // both ends, so about 2 pixels of gap remain between them.
        const double dashes[] = {6, 5};
        cairo_set_dash(cr, dashes, 2, 0);
        RoundedRect(cr, 54, 54, 34, 34, 5);
        IconStroke(cr, 3);
        // Without this reset, the arrow's dark edge, which is a stroke too, would come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
        ArrowPath(cr, PI / 4, 50, 50, 34, 6, 11);
        IconFill(cr, palette::CYAN);
    });
    set.Add("move_icon", 100, 100, M, [](cairo_t* cr) {
        for (int i = 0; i < 4; ++i) {
            double a = i * PI / 2;
            // Each arrow is 40 long and centred 20 out from the middle, so its tail is at (50,
            // 50). For i = 0 it runs from x = 50 to a tip at 90.
            ArrowPath(cr, a, 50 + 20 * std::cos(a), 50 + 20 * std::sin(a), 40, 8, 14);
            IconFill(cr);
        }
    });
    set.Add("place_icon", 100, 100, M, [](cairo_t* cr) {
        // A quarter turn points the arrow down. It covers y from 10 to 58, stopping above the
        // tray's floor at 86.
        ArrowPath(cr, PI / 2, 50, 34, 48, 10, 18);
        IconFill(cr);
        cairo_move_to(cr, 14, 72);
        cairo_line_to(cr, 14, 86);
        cairo_line_to(cr, 86, 86);
        cairo_line_to(cr, 86, 72);
        IconStroke(cr, 7);
    });
    set.Add("trophy", 100, 100, M, Trophy);
    set.Add("power", 120, 120, M, [](cairo_t* cr) {
        Glow(cr, 60, 60, 58, Hex(0xffe040), 0.35);
        Bolt(cr, 1, Hex(0xffe040));
    });
    // The letter itself is the picture's name, and each function captures its own copy.
    for (char c = 'a'; c <= 'z'; ++c)
        set.Add(std::string(1, c), 100, 100, M, [c](cairo_t* cr) { LetterTile(cr, c); });
    const struct {
        const char* name;
        double angle;
    } arrows[] = {
        {"arrow_up", -PI / 2}, {"arrow_down", PI / 2}, {"arrow_left", PI}, {"arrow_right", 0}};
    for (const auto& a : arrows) {
        // The angle is captured as a plain number, so the drawing function does not depend on the
        // table, which is local to this function.
        double angle = a.angle;
        set.Add(a.name, 100, 100, M, [angle](cairo_t* cr) {
            ArrowPath(cr, angle, 50, 50, 70, 18, 30);
            IconFill(cr);
        });
    }
    set.Add("arrow_back", 100, 100, M, [](cairo_t* cr) { BackArrow(cr, 1); });
    set.Add("home", 100, 100, M, [](cairo_t* cr) {
        // Even-odd cuts the door out of the house. The door's foot is at 86, level with the walls.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, 50, 14);
        cairo_line_to(cr, 88, 48);
        cairo_line_to(cr, 78, 48);
        cairo_line_to(cr, 78, 86);
        cairo_line_to(cr, 22, 86);
        cairo_line_to(cr, 22, 48);
        cairo_line_to(cr, 12, 48);
        cairo_close_path(cr);
        cairo_rectangle(cr, 42, 60, 16, 26);
        IconFill(cr);
    });
    // Draws four diagonal arrows, one per quadrant, with sx and sy as the signs of the quadrant.
    // Outward tips sit 36 from the centre on both axes and inward ones 10. For i = 1 outward, the
    // shaft runs from (64, 36) to a tip at (86, 14).
    auto corners = [](cairo_t* cr, bool outward) {
        for (int i = 0; i < 4; ++i) {
            double sx = i % 2 ? 1 : -1, sy = i / 2 ? 1 : -1;
            double tip = outward ? 36 : 10, base = outward ? 14 : 30;
            cairo_move_to(cr, 50 + sx * tip, 50 + sy * tip);
            cairo_line_to(cr, 50 + sx * base, 50 + sy * base);
            IconStroke(cr, 7);
            // sy * sy is 1, so this is just the tip moved 16 along y: back towards the centre for
            // outward arrows, away from it for inward ones. For i = 1 outward, the head runs (86,
            // 30), (86, 14), (70, 14).
            cairo_move_to(cr, 50 + sx * tip, 50 + sy * (tip - sy * sy * 16 * (outward ? 1 : -1)));
            cairo_line_to(cr, 50 + sx * tip, 50 + sy * tip);
            cairo_line_to(cr, 50 + sx * (tip - 16 * (outward ? 1 : -1)), 50 + sy * tip);
            IconStroke(cr, 7);
        }
    };
    set.Add("maximize", 100, 100, M, [corners](cairo_t* cr) { corners(cr, true); });
    set.Add("minimize", 100, 100, M, [corners](cairo_t* cr) { corners(cr, false); });
}

}  // namespace tavix::baker
