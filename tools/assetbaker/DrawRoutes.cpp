// The mark the board's routes are drawn with: a small white chevron pointing along the step
// (the game tints it and turns it), with a soft halo so it reads on light and dark boards; and
// the double chevron of a step the tower being placed would add.
#include "Art.h"
#include "Families.h"

namespace tavix::baker {

void AddRoutePictures(PictureSet& set) {
    set.Add("route_dot", 16, 16, AtlasId::Main, [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        auto chevron = [cr] {
            cairo_move_to(cr, 5, 3);
            cairo_line_to(cr, 11, 8);
            cairo_line_to(cr, 5, 13);
        };
        chevron();
        SetColor(cr, {0, 0, 0}, 0.7);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
        chevron();
        SetColor(cr, palette::WHITE, 1);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    });
    // A step only the tower being placed would make: a double chevron, so that a new route
    // reads apart from the current ones by its shape as well as by its colour.
    set.Add("route_dot_new", 16, 16, AtlasId::Main, [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        auto chevrons = [cr] {
            for (double x : {2.5, 8.0}) {
                cairo_move_to(cr, x, 3);
                cairo_line_to(cr, x + 5.5, 8);
                cairo_line_to(cr, x, 13);
            }
        };
        chevrons();
        SetColor(cr, {0, 0, 0}, 0.35);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        chevrons();
        SetColor(cr, palette::WHITE, 1);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    });
}

}  // namespace tavix::baker
