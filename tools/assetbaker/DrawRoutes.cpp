// The mark the board's routes are drawn with: a small white chevron pointing along the step
// (the game tints it and turns it), with a soft halo so it reads on light and dark boards.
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
}

}  // namespace tavix::baker
