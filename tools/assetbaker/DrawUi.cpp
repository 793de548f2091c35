// Bars, buttons, panels, dialogs, stencils, sliders and the progress bar (the level buttons are
// drawn with the boards).
#include <cmath>
#include <string>

#include "Art.h"
#include "Families.h"
#include "PixelFont.h"

namespace tavix::baker {

namespace {

// The fill colours for the resting and the pressed or selected look, with components from 0 to 1.
const Rgb PANEL{0.04, 0.09, 0.15};
const Rgb PANEL_ACTIVE{0.07, 0.30, 0.42};

// Resting and active buttons share one outline and differ in fill, in opacity and in the inner
// glow, so the two can be swapped in place without a shift.
void Button(cairo_t* cr, double w, double h, bool active, double r = 8) {
    Panel(cr, 0, 0, w, h, r, active ? PANEL_ACTIVE : PANEL, active ? 0.95 : 0.88, palette::CYAN,
          active ? 1.0 : 0.75);
    if (active) {
        // Pressed: an inner glow.
        RoundedRect(cr, 4, 4, w - 8, h - 8, r - 2);
        // The gradient runs over the button's full height although the filled shape starts 4
        // pixels in. Its alpha falls evenly from 0.25 to 0.02, so halfway down it is 0.135.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0.95, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.95, 1, 0.02);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// The geometry is fixed for a picture of 480 x 48. Empty text ends the drawing after the flourish,
// which is how the score bar gets its plain background.
void TopBar(cairo_t* cr, const std::string& text, Rgb textColor, double fillAlpha = 0.9) {
    Panel(cr, 0, 0, 480, 48, 6, PANEL, fillAlpha, palette::CYAN, 0.8);
    // Circuit flourish along the bottom edge.
    SetColor(cr, palette::CYAN, 0.25);
    cairo_set_line_width(cr, 1);
    // Two mirrored lines, each x on the left matching 480 - x on the right: 60 and 420, 150 and
    // 330, 158 and 322. Both go into one path and are stroked together.
    cairo_move_to(cr, 60, 40);
    cairo_line_to(cr, 150, 40);
    cairo_line_to(cr, 158, 32);
    cairo_move_to(cr, 420, 40);
    cairo_line_to(cr, 330, 40);
    cairo_line_to(cr, 322, 32);
    cairo_stroke(cr);
    if (text.empty()) return;
    const PixelFont& font = PixelFont::Shared();
    // The dark copy goes first, 2 pixels right and down, so the coloured text covers all but its
    // shadow.
    SetColor(cr, Darken(textColor, 0.7), 0.9);
    font.FillTextCentered(cr, text, 242, 42, 5);
    SetColor(cr, textColor);
    font.FillTextCentered(cr, text, 240, 40, 5);
}

// The score bar's glass window, through which the wave strip scrolling under it shows.
void WaveStripWindow(cairo_t* cr) {
    cairo_save(cr);
    // SOURCE replaces the pixels instead of blending with them. With the default operator the
    // opaque bar underneath would stay opaque and nothing could show through the window.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 178, 4, 124, 40);
    cairo_set_source_rgba(cr, 0.02, 0.06, 0.09, 0.3);
    cairo_fill(cr);
    // Brings back the normal operator before the rim is stroked, so that the rim blends over the
    // bar instead of replacing its pixels.
    cairo_restore(cr);
    SetColor(cr, palette::CYAN, 0.45);
    cairo_set_line_width(cr, 1);
    // The half pixels put the centre of the 1 pixel line on the middle of a pixel, which keeps it
    // sharp. It runs just inside the window's edge, from 178 to 302.
    cairo_rectangle(cr, 178.5, 4.5, 123, 39);
    cairo_stroke(cr);
}

// An opaque piece of the score bar with the circuit flourish along its bottom edge, from one x
// to another and up at a third.
void BarPiece(cairo_t* cr, double width, double fromX, double toX, double bendX) {
    // Opacity 1.0, like the undivided score bar, so that a strip passing underneath shows only
    // where a window is cut.
    Panel(cr, 0, 0, width, 48, 6, PANEL, 1.0, palette::CYAN, 0.8);
    SetColor(cr, palette::CYAN, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, fromX, 40);
    cairo_line_to(cr, toX, 40);
    cairo_line_to(cr, bendX, 32);
    cairo_stroke(cr);
}

// Made for 320 x 64, with the text centred on x = 160 over its darker shadow.
void Banner(cairo_t* cr, const std::string& text, Rgb color) {
    Panel(cr, 0, 0, 320, 64, 10, PANEL, 0.92, color, 1);
    // A radius of 120 covers x from 40 to 280 and runs past the top and bottom, but doesn't reach
    // the rounded corners.
    Glow(cr, 160, 32, 120, color, 0.18);
    const PixelFont& font = PixelFont::Shared();
    SetColor(cr, Darken(color, 0.75));
    font.FillTextCentered(cr, text, 162, 48, 5);
    SetColor(cr, Lighten(color, 0.3));
    font.FillTextCentered(cr, text, 160, 46, 5);
}

// The bar with its first step cells lit, for step from 0 to 16.
void ProgressBar(cairo_t* cr, int step) {
    Panel(cr, 0, 0, 200, 24, 5, {0.02, 0.04, 0.07}, 0.9, palette::CYAN, 0.8);
    const double inner = 200 - 10;
    // Each of the 16 cells gets 190 / 16 = 11.875 pixels. 0.8 is left free on either side, so
    // 10.275 are drawn.
    const double w = inner / 16;
    for (int i = 0; i < 16; ++i) {
        cairo_rectangle(cr, 5 + i * w + 0.8, 6, w - 1.6, 12);
        bool on = i < step;
        // The colour depends on the cell's place and not on step, so a lit cell keeps its colour
        // as the bar fills. The last one, with i = 15, reaches the full green.
        SetColor(cr, on ? Mix(palette::CYAN, Hex(0x60ffb0), i / 15.0) : Hex(0x0e2a38),
                 on ? 1 : 0.8);
        cairo_fill(cr);
    }
    // A light strip along the top of the lit part, gaps included. At step 8 it is 95 pixels long.
    if (step > 0) {
        cairo_rectangle(cr, 5, 6, step * w, 3);
        SetColor(cr, {1, 1, 1}, 0.35);
        cairo_fill(cr);
    }
}

void Stencil(cairo_t* cr) {
    // Opaque frame, exactly transparent 320 × 400 window in the middle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // With the even-odd rule a point inside both rectangles counts as outside, so the inner one
    // becomes a hole. Both run the same way round, so the winding rule would fill it. The frame is
    // 10 pixels wide on every side.
    cairo_rectangle(cr, 0, 0, 340, 420);
    cairo_rectangle(cr, 10, 10, 320, 400);
    SetColor(cr, Hex(0x050a10));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // This 1 pixel line lies wholly on the frame, covering 9 to 10 and 330 to 331 across, so the
    // window keeps its exact size and stays transparent.
    cairo_rectangle(cr, 9.5, 9.5, 321, 401);
    SetColor(cr, palette::CYAN, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The same even-odd hole as in Stencil. It is centred, with 24 pixels left and right and 22 above
// and below, and its 16 x 20 has the proportions of the 320 x 400 window.
void OuterStencil(cairo_t* cr) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 64, 64);
    cairo_rectangle(cr, 24, 22, 16, 20);
    SetColor(cr, Hex(0x050a10));
    cairo_fill(cr);
}

void Paper(cairo_t* cr) {
    SetColor(cr, Hex(0x0b1620));
    cairo_paint(cr);
    // A fixed seed, so every bake scatters the fibres alike. Adding or reordering random draws in
    // the loop changes the whole pattern.
    Rng rng(31337);
    // Fine fibres and a faint ruled grid.
    for (int i = 0; i < 400; ++i) {
        double x = rng.Float(0, 256), y = rng.Float(0, 256);
        cairo_rectangle(cr, x, y, rng.Float(1, 4), 1);
        SetColor(cr, {0.5, 0.7, 0.8}, rng.Float(0.02, 0.06));
        cairo_fill(cr);
    }
    SetColor(cr, palette::CYAN, 0.04);
    cairo_set_line_width(cr, 1);
    for (int i = 16; i < 256; i += 16) {
        // The added half pixel keeps each 1 pixel line on a single row instead of smearing it over
        // two.
        cairo_move_to(cr, 0, i + 0.5);
        cairo_line_to(cr, 256, i + 0.5);
    }
    cairo_stroke(cr);
}

// The four pieces share a 32 x 24 picture and must line up vertically: the track covers y from 4
// to 20, the fill 8 to 16 within it, and the caps 3 to 21, just over the track's edges.
void Slider(cairo_t* cr, int part) {
    switch (part) {
        case 0:  // the track, stretched by the code to the bar's whole range: a groove with
                 // rims above and below the fill, nothing upright that stretching would smear
            cairo_rectangle(cr, 0, 4, 32, 16);
            SetColor(cr, {0.01, 0.03, 0.05}, 0.95);
            cairo_fill(cr);
            cairo_rectangle(cr, 0, 4, 32, 1.5);
            cairo_rectangle(cr, 0, 18.5, 32, 1.5);
            SetColor(cr, palette::CYAN, 0.7);
            cairo_fill(cr);
            // The groove's centre line, around y = 12, the middle of the picture.
            cairo_rectangle(cr, 0, 11.5, 32, 1);
            SetColor(cr, palette::CYAN, 0.25);
            cairo_fill(cr);
            break;
        case 1:  // the filled bar
            // The gradient below uses the same 8 to 16 as this rectangle, so both of its end
            // colours are reached exactly at the bar's edges.
            cairo_rectangle(cr, 0, 8, 32, 8);
            VerticalGradientFill(cr, 8, 16, Lighten(palette::CYAN, 0.4),
                                 Darken(palette::CYAN, 0.3));
            // Clears any path still there after the gradient fill, as no outline follows here.
            cairo_new_path(cr);
            break;
        case 2:  // left cap
            // The left cap runs to the picture's right edge and the right cap below starts at its
            // left edge, so each meets the bar without a gap and has its 4 free pixels on the
            // outer side.
            Panel(cr, 4, 3, 28, 18, 6, PANEL, 0.95, palette::CYAN);
            break;
        default:
            Panel(cr, 0, 3, 28, 18, 6, PANEL, 0.95, palette::CYAN);
            break;
    }
}

// Look 0 is the empty ring, 1 adds the dot, and 2 has the dot and the brighter fill as well.
void Radio(cairo_t* cr, int look) {
    CirclePath(cr, 32, 32, 22);
    SetColor(cr, look == 2 ? PANEL_ACTIVE : PANEL, 0.92);
    cairo_fill_preserve(cr);
    SetColor(cr, palette::CYAN, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (look >= 1) {
        Glow(cr, 32, 32, 18, palette::CYAN, 0.6);
        CirclePath(cr, 32, 32, 10);
        GlossFill(cr, 32, 32, 10, Lighten(palette::CYAN, 0.3));
    }
}

// The current page's dot is larger, 11 against 8, and glows. The glow is drawn first so that it
// lies behind the dot.
void PageDot(cairo_t* cr, bool current) {
    if (current) Glow(cr, 32, 32, 22, palette::CYAN, 0.6);
    CirclePath(cr, 32, 32, current ? 11 : 8);
    if (current) {
        GlossFill(cr, 32, 32, 11, Lighten(palette::CYAN, 0.2));
    } else {
        SetColor(cr, {0.5, 0.6, 0.7}, 0.55);
        // Keeps the circle, which the stroke after the branches still needs for the outline.
        cairo_fill_preserve(cr);
    }
    SetColor(cr, {0, 0, 0}, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void PageArrow(cairo_t* cr, bool next) {
    Panel(cr, 4, 4, 56, 56, 10, PANEL, 0.9, palette::CYAN);
    // The sign mirrors the triangle about x = 32: next goes from 24 to its tip at 42, previous
    // from 40 to its tip at 22.
    double s = next ? 1 : -1;
    cairo_move_to(cr, 32 - s * 8, 18);
    cairo_line_to(cr, 32 + s * 10, 32);
    cairo_line_to(cr, 32 - s * 8, 46);
    cairo_close_path(cr);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

// The sizes given to Add are repeated as plain numbers inside many of the drawing functions, such
// as 480 x 48 in TopBar, so the two have to be changed together.
void AddUiPictures(PictureSet& set) {
    const AtlasId M = AtlasId::Main, B = AtlasId::Background;
    // The bar has to come first: the window is cut into it, and a bar drawn afterwards would cover
    // the window again.
    set.Add("score_bar", 480, 48, M, [](cairo_t* cr) {
        // Opaque, so that the wave strip scrolling under it shows only through its window.
        TopBar(cr, "", {}, 1.0);
        // The glass window in the middle ends a few pixels short of the LIVES title, so the
        // strip's last slot is cut off before it rather than running into it.
        WaveStripWindow(cr);
    });
    // The same bar broken in two for a tall phone: the sound button, the score and the wave
    // strip's window, then the lives, the power and the pause button.
    set.Add("score_bar_first_row", 306, 48, M, [](cairo_t* cr) {
        // The same flourish as the left half of the whole bar, and the window keeps its place at
        // 178 to 302. The row ends 4 pixels after it, at 306.
        BarPiece(cr, 306, 60, 150, 158);
        WaveStripWindow(cr);
    });
    // This row is the whole bar from x = 302 on: 480 - 302 = 178 wide, with the right flourish's
    // 420, 330 and 322 moved to 118, 28 and 20.
    set.Add("score_bar_second_row", 178, 48, M,
            [](cairo_t* cr) { BarPiece(cr, 178, 118, 28, 20); });
    set.PackLast("score_bar_first_row");
    set.PackLast("score_bar_second_row");
    set.Add("title", 480, 48, M, [](cairo_t* cr) { TopBar(cr, "TAVIX", palette::CYAN); });
    set.Add("game_over", 480, 48, M, [](cairo_t* cr) { TopBar(cr, "GAME OVER", Hex(0xff5a4a)); });
    set.Add("level_won", 480, 48, M, [](cairo_t* cr) { TopBar(cr, "LEVEL WON", palette::GOLD); });
    set.Add("button_normal", 48, 48, M, [](cairo_t* cr) { Button(cr, 48, 48, false); });
    set.Add("button_active", 48, 48, M, [](cairo_t* cr) { Button(cr, 48, 48, true); });
    set.Add(
        "control_tower_bookend", 9, 72, M,
        [](cairo_t* cr) {
            // Set in by half a pixel on each side, so that the 1 pixel outline falls on whole
            // pixels and fits the 9 x 72 picture.
            RoundedRect(cr, 0.5, 0.5, 8, 71, 3);
            SetColor(cr, PANEL, 0.92);
            cairo_fill_preserve(cr);
            SetColor(cr, palette::CYAN, 0.75);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        },
        false);
    set.Add("control_tower_button", 66, 72, M, [](cairo_t* cr) { Button(cr, 66, 72, false, 6); });
    set.Add("control_tower_button_active", 66, 72, M,
            [](cairo_t* cr) { Button(cr, 66, 72, true, 6); });
    // Each entry yields two pictures of one size, the plain name and the same with "_active"
    // added.
    const struct {
        const char* name;
        int w, h;
    } controls[] = {{"control_button", 120, 72},
                    {"control_button_2", 240, 72},
                    {"control_button_3", 360, 72},
                    {"control_button_4", 450, 100}};
    for (const auto& c : controls) {
        // Local copies, so that the lambdas hold the numbers themselves and not a reference into
        // this function's array.
        int w = c.w, h = c.h;
        set.Add(c.name, w, h, M, [w, h](cairo_t* cr) { Button(cr, w, h, false, 10); });
        set.Add(std::string(c.name) + "_active", w, h, M,
                [w, h](cairo_t* cr) { Button(cr, w, h, true, 10); });
    }
    // These three have an empty drawing function; they register a name and a size and paint
    // nothing.
    set.Add(
        "blank_120x42", 120, 42, M, [](cairo_t*) {}, false);
    set.Add(
        "blank_200x200", 200, 200, M, [](cairo_t*) {}, false);
    set.Add(
        "blank_2x2", 2, 2, M, [](cairo_t*) {}, false);
    set.Add("select_wave_indicator", 120, 42, M, [](cairo_t* cr) {
        // Set in by 1 pixel, half the width of the outline, so the stroke reaches the picture's
        // edge without being cut.
        RoundedRect(cr, 1, 1, 118, 40, 8);
        SetColor(cr, palette::CYAN, 0.3);
        cairo_fill_preserve(cr);
        SetColor(cr, Lighten(palette::CYAN, 0.5), 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    set.Add("select_level_active", 200, 200, M, [](cairo_t* cr) {
        RoundedRect(cr, 7, 7, 186, 186, 15);
        SetColor(cr, Lighten(palette::CYAN, 0.5), 0.3);
        cairo_fill_preserve(cr);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    set.Add("box", 416, 416, B,
            [](cairo_t* cr) { Panel(cr, 0, 0, 416, 416, 16, PANEL, 0.9, palette::CYAN); });
    set.Add("victory", 320, 64, M, [](cairo_t* cr) { Banner(cr, "VICTORY", Hex(0x60ff90)); });
    set.Add("defeat", 320, 64, M, [](cairo_t* cr) { Banner(cr, "DEFEAT", Hex(0xff5a4a)); });
    set.Add("highscores", 320, 64, M, [](cairo_t* cr) { Banner(cr, "HIGHSCORES", palette::GOLD); });
    // The dialog panel, its taller twin for phones in portrait and its wider one for phones in
    // landscape.
    const struct {
        // The tall one has one and a half times the height of the plain dialog, 720 against 480,
        // and the wide one the same in width, 648 against 432.
        const char* name;
        int width, height;
    } panels[] = {{"dialog", 432, 480}, {"dialog_tall", 432, 720}, {"dialog_wide", 648, 480}};
    for (const auto& panel : panels) {
        const double w = panel.width, h = panel.height;
        set.Add(panel.name, panel.width, panel.height, B, [w, h](cairo_t* cr) {
            Panel(cr, 0, 0, w, h, 16, PANEL, 0.94, palette::CYAN);
            // Title strip.
            RoundedRect(cr, 8, 8, w - 16, 52, 10);
            // The gradient's 8 to 60 is the strip's own extent, 8 + 52. The stroke below then
            // outlines the same strip, so its path must outlive this fill.
            VerticalGradientFill(cr, 8, 60, Hex(0x15506a), Hex(0x0a2636), 0.95, 0.95);
            SetColor(cr, palette::CYAN, 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    }
    set.PackLast("dialog_wide");
    set.Add(
        "dialog_layer_background", 128, 128, B,
        [](cairo_t* cr) {
            // One flat colour with no detail, so it looks the same at whatever size it is
            // stretched to.
            cairo_set_source_rgba(cr, 0.0, 0.02, 0.04, 0.72);
            cairo_paint(cr);
        },
        false);
    set.Add("bg_stencil", 340, 420, B, Stencil, false);
    set.Add("bg_outer_stencil", 64, 64, B, OuterStencil, false);
    set.Add("toast", 360, 44, M, [](cairo_t* cr) {
        // A radius of 22 is half the height, which makes the ends full half circles.
        Panel(cr, 0, 0, 360, 44, 22, PANEL, 0.92, Lighten(palette::CYAN, 0.3));
    });
    // The keyboard focus: one corner of four (the code turns the others), white to be tinted.
    set.Add("focus_corner", 24, 24, M, [](cairo_t* cr) {
        cairo_move_to(cr, 4, 20);
        cairo_line_to(cr, 4, 4);
        cairo_line_to(cr, 20, 4);
        // Square caps lengthen each end by half the line width. For the dark stroke that is 3.5,
        // so it ends at 23.5, still within the 24 pixels.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        SetColor(cr, {0, 0, 0}, 0.6);
        cairo_set_line_width(cr, 7);
        // Keeps the path for the narrower white stroke on top, which leaves a dark edge of 1.75 on
        // either side.
        cairo_stroke_preserve(cr);
        SetColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    });
    // The small key cap beside a button that has a key.
    set.Add("key_cap", 28, 28, M, [](cairo_t* cr) {
        Panel(cr, 1, 1, 26, 26, 5, PANEL, 0.95, Lighten(palette::CYAN, 0.3));
        SetColor(cr, {1, 1, 1}, 0.12);
        cairo_rectangle(cr, 4, 4, 20, 3);
        cairo_fill(cr);
    });
    // The hover tooltip's panel, the dialogs' look in small.
    set.Add("tooltip", 240, 96, M,
            [](cairo_t* cr) { Panel(cr, 1, 1, 238, 94, 8, PANEL, 0.94, palette::CYAN, 0.9); });
    set.Add("tick", 64, 64, M, [](cairo_t* cr) {
        cairo_move_to(cr, 14, 34);
        cairo_line_to(cr, 27, 47);
        cairo_line_to(cr, 51, 18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, {0, 0, 0}, 0.6);
        cairo_set_line_width(cr, 11);
        // The same two passes as for the focus corner: 11 wide in dark, then 7 in green, leaving a
        // 2 pixel edge all round.
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0x60ff90));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    set.Add("cross", 64, 64, M, [](cairo_t* cr) {
        // Both arms are in one path and stroked at once, so the half transparent dark edge doesn't
        // get darker where they cross.
        cairo_move_to(cr, 18, 18);
        cairo_line_to(cr, 46, 46);
        cairo_move_to(cr, 46, 18);
        cairo_line_to(cr, 18, 46);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, {0, 0, 0}, 0.6);
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xff5a4a));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    set.Add("radio_button", 64, 64, M, [](cairo_t* cr) { Radio(cr, 0); });
    set.Add("radio_button_selected", 64, 64, M, [](cairo_t* cr) { Radio(cr, 1); });
    set.Add("radio_button_pressed", 64, 64, M, [](cairo_t* cr) { Radio(cr, 2); });
    set.Add("option_button", 400, 80, M, [](cairo_t* cr) { Button(cr, 400, 80, false, 12); });
    set.Add("page_previous", 64, 64, M, [](cairo_t* cr) { PageArrow(cr, false); });
    set.Add("page_next", 64, 64, M, [](cairo_t* cr) { PageArrow(cr, true); });
    set.Add("page_indicator", 64, 64, M, [](cairo_t* cr) { PageDot(cr, false); });
    set.Add("page_indicator_current", 64, 64, M, [](cairo_t* cr) { PageDot(cr, true); });
    set.Add(
        "slider_background", 32, 24, M, [](cairo_t* cr) { Slider(cr, 0); }, false);
    set.Add(
        "slider_bar", 32, 24, M, [](cairo_t* cr) { Slider(cr, 1); }, false);
    set.Add("slider_end_cap_left", 32, 24, M, [](cairo_t* cr) { Slider(cr, 2); });
    set.Add("slider_end_cap_right", 32, 24, M, [](cairo_t* cr) { Slider(cr, 3); });
    set.Add("paper", 256, 256, B, Paper, false);
    set.Add(
        "shine", 256, 256, B,
        [](cairo_t* cr) {
            // A horizontal band of white, the same in every row: clear at both sides, 0.9 in the
            // middle and 0.45 at x = 64.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 256, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        },
        false);
    set.Add(
        "shadow", 256, 256, B,
        [](cairo_t* cr) {
            // Black that grows from left to right, gently to 0.55 at x = 179, then more steeply to
            // 0.9 at the right edge.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 256, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.9);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        },
        false);
    // Both ends count, so there are 17 pictures from empty to full. The 16 must match the number
    // of cells in ProgressBar.
    for (int i = 0; i <= 16; ++i)
        set.Add("progress_bar_" + std::to_string(i), 200, 24, M,
                [i](cairo_t* cr) { ProgressBar(cr, i); });
}

}  // namespace tavix::baker
