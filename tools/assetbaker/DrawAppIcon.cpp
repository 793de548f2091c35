#include "DrawAppIcon.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Art.h"
#include "PictureSet.h"

namespace tavix::baker {

namespace {

// The first level's board colours, so the icon looks like the game's own board.
constexpr Rgb BOARD{0x0a / 255.0, 0x32 / 255.0, 0x34 / 255.0};
constexpr Rgb COPPER{0xc9 / 255.0, 0x8a / 255.0, 0x45 / 255.0};
constexpr Rgb SILK{0xcf / 255.0, 0xe8 / 255.0, 0xe0 / 255.0};

constexpr double DESIGN = 512;  // the icon is drawn in 512 units and scaled to its size

// Below about 100 pixels fine lines would smear: a bigger chip with fewer, bolder parts.
struct Detail {
    bool bold;
    double halfChip;  // half the package's width
    int pins;         // per side
    double pinLength, pinWidth;
    double traceWidth, padRadius;
};

Detail DetailFor(int size) {
    if (size < 100) return {true, 112, 4, 30, 24, 26, 22};
    return {false, 100, 6, 26, 14, 16, 15};
}

// Where pin i of a side sits, from the middle of the side.
double PinOffset(const Detail& d, int i) {
    const double span = 2 * d.halfChip - 44;
    return -span / 2 + span * i / (d.pins - 1);
}

// A copper pad with its drilled hole.
void Via(cairo_t* cr, double x, double y, double r) {
    CirclePath(cr, x, y, r);
    SetColor(cr, Lighten(COPPER, 0.15));
    cairo_fill(cr);
    CirclePath(cr, x, y, r * 0.45);
    SetColor(cr, Darken(BOARD, 0.65));
    cairo_fill(cr);
}

// The traces leaving one side of the chip, drawn for the top side with the chip centred at the
// origin; the other sides are the same turned by quarter turns, which makes a pinwheel.
void SideTraces(cairo_t* cr, const Detail& d) {
    struct Trace {
        int pin;
        double bendY;  // where it turns 45 degrees (0: it runs straight)
        double endX, endY;
    };
    const Trace fine[] = {{0, -150, -52, -202}, {3, 0, 0, -208}, {5, -162, 40, -200}};
    const Trace coarse[] = {{0, -158, -46, -204}, {2, 0, 0, -206}};
    const Trace* traces = d.bold ? coarse : fine;
    const int count = d.bold ? 2 : 3;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) {
            const Trace& t = traces[i];
            const double x = PinOffset(d, t.pin);
            cairo_new_path(cr);
            cairo_move_to(cr, x, -d.halfChip);
            if (t.bendY != 0) cairo_line_to(cr, x, t.bendY);
            // The end is given relative to the pin, so a trace keeps its shape at any pin count.
            cairo_line_to(cr, x + t.endX, t.endY);
            // A dark bed under the copper keeps the traces apart from the board.
            SetColor(cr, pass == 0 ? Darken(BOARD, 0.55) : COPPER, pass == 0 ? 0.8 : 1);
            cairo_set_line_width(cr, pass == 0 ? d.traceWidth + 10 : d.traceWidth);
            cairo_stroke(cr);
            if (pass == 1) Via(cr, x + t.endX, t.endY, d.padRadius);
        }
    if (!d.bold) {
        // A few small vias between the traces, the board's usual clutter.
        for (double x : {-160.0, -20.0, 150.0})
            Via(cr, x, -180 + std::abs(x) * 0.1, 9);
    }
}

void Board(cairo_t* cr, const Detail& d) {
    const bool bold = d.bold;
    const double inset = 14, radius = 92;
    RoundedRect(cr, inset, inset, DESIGN - 2 * inset, DESIGN - 2 * inset, radius);
    VerticalGradientFill(cr, inset, DESIGN - inset, Lighten(BOARD, 0.12), Darken(BOARD, 0.35));
    cairo_save(cr);
    cairo_clip(cr);
    // Mottled solder mask, as on the level boards.
    Rng rng(2718);
    for (int i = 0; i < 10; ++i)
        Glow(cr, rng.Float(40, 470), rng.Float(40, 470), rng.Float(80, 180), Lighten(BOARD, 0.14),
             0.35);
    if (!bold) {
        // Faint tile grid.
        SetColor(cr, SILK, 0.05);
        cairo_set_line_width(cr, 2);
        for (double p = 64; p < DESIGN; p += 64) {
            cairo_move_to(cr, p, 0);
            cairo_line_to(cr, p, DESIGN);
            cairo_move_to(cr, 0, p);
            cairo_line_to(cr, DESIGN, p);
        }
        cairo_stroke(cr);
    }
    for (int side = 0; side < 4; ++side) {
        cairo_save(cr);
        cairo_translate(cr, DESIGN / 2, DESIGN / 2);
        cairo_rotate(cr, side * PI / 2);
        SideTraces(cr, d);
        cairo_restore(cr);
    }
    // A vignette draws the eye to the chip.
    Vignette(cr, DESIGN / 2, DESIGN / 2, 150, 380, 0.4);
    cairo_restore(cr);
    // The cyan bevel of the game's panels: a bright rim and a softer line inside it.
    RoundedRect(cr, inset, inset, DESIGN - 2 * inset, DESIGN - 2 * inset, radius);
    SetColor(cr, palette::CYAN, 0.95);
    cairo_set_line_width(cr, bold ? 16 : 9);
    cairo_stroke(cr);
    if (!bold) {
        RoundedRect(cr, inset + 14, inset + 14, DESIGN - 2 * inset - 28, DESIGN - 2 * inset - 28,
                    radius - 12);
        SetColor(cr, Lighten(palette::CYAN, 0.5), 0.25);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void Chip(cairo_t* cr, const Detail& detail) {
    const bool bold = detail.bold;
    const double c = DESIGN / 2, h = detail.halfChip;
    // Pins on all four sides.
    const double pinLength = detail.pinLength, pinWidth = detail.pinWidth;
    SetColor(cr, palette::GOLD);
    for (int i = 0; i < detail.pins; ++i) {
        const double p = c + PinOffset(detail, i);
        cairo_rectangle(cr, p - pinWidth / 2, c - h - pinLength, pinWidth, pinLength);
        cairo_rectangle(cr, p - pinWidth / 2, c + h, pinWidth, pinLength);
        cairo_rectangle(cr, c - h - pinLength, p - pinWidth / 2, pinLength, pinWidth);
        cairo_rectangle(cr, c + h, p - pinWidth / 2, pinLength, pinWidth);
    }
    cairo_fill(cr);
    // The package, dark and slightly lit from the top left.
    RoundedRect(cr, c - h, c - h, 2 * h, 2 * h, 16);
    LinearGradientFill(cr, c - h, c - h, c + h, c + h, {0.22, 0.25, 0.29}, {0.06, 0.07, 0.09});
    SetColor(cr, {0, 0, 0});
    cairo_set_line_width(cr, bold ? 8 : 5);
    cairo_stroke(cr);
    // The die window glows cyan like the CPU on the board.
    const double d = h / 2;
    Glow(cr, c, c, d * 1.9, palette::CYAN, 0.55);
    RoundedRect(cr, c - d, c - d, 2 * d, 2 * d, 10);
    SetColor(cr, {0.02, 0.05, 0.07});
    cairo_fill(cr);
    Glow(cr, c, c, d * 1.3, palette::CYAN, 0.95);
    cairo_save(cr);
    RoundedRect(cr, c - d + 5, c - d + 5, 2 * d - 10, 2 * d - 10, 7);
    cairo_clip(cr);
    SetColor(cr, Lighten(palette::CYAN, 0.3), 0.9);
    const int lines = bold ? 2 : 4;
    cairo_set_line_width(cr, bold ? 9 : 5);
    for (int i = 1; i <= lines; ++i) {
        const double p = c - d + 2 * d * i / (lines + 1);
        cairo_move_to(cr, p, c - d);
        cairo_line_to(cr, p, c + d);
        cairo_move_to(cr, c - d, p);
        cairo_line_to(cr, c + d, p);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Pin-one mark and a sheen across the package.
    CirclePath(cr, c - h + 22, c - h + 22, bold ? 9 : 7);
    SetColor(cr, SILK, 0.55);
    cairo_fill(cr);
    Shine(cr, c - h * 0.35, c - h * 0.55, h * 0.7, h * 0.3, 0.12);
}

SurfacePtr Render(int size) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, size / DESIGN, size / DESIGN);
    const Detail detail = DetailFor(size);
    Board(cr, detail);
    Chip(cr, detail);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cannot draw the app icon: ") +
                                 cairo_status_to_string(status));
    cairo_surface_flush(surface.get());
    return surface;
}

void Save(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(surface, file.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

const std::vector<int>& AppIcon::Sizes() {
    static const std::vector<int> sizes{48, 64, 128, 192, 256, 512};
    return sizes;
}

void AppIcon::WriteWindowIcon(const std::filesystem::path& assetDir) {
    Save(Render(WINDOW_ICON_SIZE).get(), assetDir / "window_icon.png");
}

void AppIcon::Write(const std::filesystem::path& dir, const std::filesystem::path& sheetDir) {
    std::filesystem::create_directories(dir);
    std::vector<SurfacePtr> icons;
    for (int size : Sizes()) {
        icons.push_back(Render(size));
        Save(icons.back().get(), dir / ("tavix-" + std::to_string(size) + ".png"));
    }
    // The review page: every size at its own pixels, on a dark and on a light desktop.
    const int gap = 24;
    int width = gap;
    for (int size : Sizes())
        width += size + gap;
    const int height = 2 * (Sizes().back() + 2 * gap);
    SurfacePtr page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(page.get());
    for (int row = 0; row < 2; ++row) {
        const double top = row * height / 2.0;
        cairo_rectangle(cr, 0, top, width, height / 2.0);
        if (row == 0)
            cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
        else
            cairo_set_source_rgb(cr, 0.92, 0.92, 0.90);
        cairo_fill(cr);
        double x = gap;
        for (size_t i = 0; i < icons.size(); ++i) {
            const int size = Sizes()[i];
            cairo_set_source_surface(cr, icons[i].get(), x, top + gap);
            cairo_paint(cr);
            x += size + gap;
        }
    }
    cairo_destroy(cr);
    Save(page.get(), sheetDir / "contact_sheet_app_icon.png");
}

}  // namespace tavix::baker
