/*
 * Lays all pictures out in a labelled grid, then adds a page for the font and a mock-up of the
 * play screen. Each grid page is drawn and saved on its own thread; the threads share the pictures
 * and the font for reading and one flag that reports a failed write. They are joined before that
 * flag is checked, and the last two pages follow on the calling thread, numbered after the grid
 * pages.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Art.h"
#include "PixelFont.h"

namespace tavix::baker {

namespace {

constexpr int PAGE_W = 1600;
constexpr int CELL_W = 200;
constexpr int CELL_H = 200;
constexpr int PICTURE_BOX = 160;
// 1600 / 200 gives 8 columns, so a full page holds 8 × 5 = 40 pictures.
constexpr int COLUMNS = PAGE_W / CELL_W;
constexpr int ROWS_PER_PAGE = 5;

// The clip trims squares that stick out: a height of 20 needs rows at 0, 8 and 16, and the last is
// cut after 4 pixels. The lighter squares are gathered into one path and filled together.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.42, 0.42, 0.42);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i)
            if ((i + j) % 2) cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Save(cairo_surface_t* s, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(s, file.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

// The first page has no number, so index 1 becomes contact_sheet_2.png.
std::string PageName(int page) {
    return page == 0 ? "contact_sheet.png" : "contact_sheet_" + std::to_string(page + 1) + ".png";
}

// Paints a picture centred on (x, y) at the scale the game uses, as a review of how it reads.
void Place(cairo_t* cr, const PictureSet& set, const std::string& name, double x, double y,
           double scale, double rotationDegrees = 0) {
    const Picture* p = set.Find(name);
    // An unknown name is skipped without an error, so a renamed picture simply vanishes from the
    // mock-up.
    if (!p) return;
    cairo_save(cr);
    // Cairo applies the latest transform first: the picture is scaled and turned about its own
    // centre, then moved to (x, y). Another order would swing it around the page's origin.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rotationDegrees * PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, p->surface.get(), -p->width / 2.0, -p->height / 2.0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A mock-up of the play screen at game scale: 24 px tiles, towers two tiles wide.
void ScenePreview(cairo_t* cr, const PictureSet& set) {
    const double tile = 24, ox = 20, oy = 70;
    Place(cr, set, "title", ox + 240, 30, 1);
    Place(cr, set, "button_normal", ox + 24, 30, 1);
    Place(cr, set, "button_icon_help", ox + 24, 30, 0.75);
    Place(cr, set, "button_normal", ox + 456, 30, 1);
    Place(cr, set, "button_icon_gears", ox + 456, 30, 0.75);
    // The background has 25.6 pixels to a tile, so its 512 pixels shrink to 480, which is 20 tiles
    // of 24.
    Place(cr, set, "board_background_1", ox + 240, oy + 240, tile / 25.6);
    // Converts tile coordinates to page pixels: (10, 10) becomes (260, 310).
    auto at = [&](double tx, double ty) {
        return std::pair<double, double>{ox + tx * tile, oy + ty * tile};
    };
    auto cpu = at(10, 10);
    Place(cr, set, "cpu_damage_3", cpu.first, cpu.second, tile * 3 / 160);
    const double tower = 2 * tile / 100;
    for (int gun = 1; gun <= 8; ++gun) {
        auto p = at(2.0 + (gun - 1) * 2.2, 3);
        // Levels run 0 to 5 and start over, so gun 6 stands on the max-level base and gun 7 is
        // back at level 0.
        int level = (gun - 1) % 6;
        Place(cr, set, level == 5 ? "tower_base_max_level" : "tower_base", p.first, p.second,
              tower);
        Place(cr, set, "turret_gun" + std::to_string(gun) + "_level" + std::to_string(level),
              p.first, p.second, tower, gun * 25.0);
    }
    for (int gun = 1; gun <= 8; ++gun) {
        auto p = at(2.0 + (gun - 1) * 2.2, 16);
        Place(cr, set, "tower_base", p.first, p.second, tower);
        Place(cr, set, "turret_gun" + std::to_string(gun) + "_level5", p.first, p.second, tower);
    }
    // A radius of 5 tiles is 240 pixels across, scaled from a 256-pixel source and centred on gun
    // 2 of the lower row.
    Place(cr, set, "range", at(4.2, 16).first, at(4.2, 16).second, 5 * tile * 2 / 256);
    // The x of 8.6 is gun 4's place in the lower row (2 + 3 × 2.2), so the shot appears straight
    // above its turret.
    Place(cr, set, "turret_gun4_firing_3", at(8.6, 13.3).first, at(8.6, 13.3).second,
          tile * 4 / 128);
    const char* bodies[] = {"creep1", "creep2", "creep4_1", "creep4_7", "creep5", "creep5_2_3"};
    for (int i = 0; i < 6; ++i) {
        auto p = at(3.0 + i * 2.5, 7.5);
        const double s = tile / 100 * 1.3;
        Place(cr, set, bodies[i], p.first, p.second, s);
        // The remainder is taken before the 1 is added, giving faces 1, 3, 5, 7, 9 and 1 again.
        // The health bars below step down from 20 to 5 in threes.
        Place(cr, set, "face_" + std::to_string(1 + i * 2 % 10) + "_1", p.first, p.second, s);
        Place(cr, set, "health_bar_" + std::to_string(20 - i * 3), p.first, p.second - tile * 0.6,
              tile / 100 * 3);
    }
    Place(cr, set, "turret_gun8_shockwave", at(15, 12).first, at(15, 12).second, 0.6);
    Place(cr, set, "pop3", at(5, 12).first, at(5, 12).second, 0.6);
    Place(cr, set, "control_button", ox + 60, oy + 520, 1);
    Place(cr, set, "shoppingcart_icon", ox + 60, oy + 520, 0.5);
    Place(cr, set, "control_button_active", ox + 180, oy + 520, 1);
    Place(cr, set, "upgrade_icon", ox + 180, oy + 520, 0.5);
    Place(cr, set, "control_button_2", ox + 360, oy + 520, 1);
    Place(cr, set, "progress_bar_9", ox + 360, oy + 520, 0.8);
    // The same creeps at a quarter of their source size, the smallest they appear.
    for (int i = 0; i < 6; ++i) {
        // The board ends at x = 500, so the samples from 560 on stand clear of it.
        Place(cr, set, bodies[i], 560 + i * 40, 120, 0.25);
        Place(cr, set, "face_" + std::to_string(1 + i * 2 % 10) + "_1", 560 + i * 40, 120, 0.25);
    }
    // Label sizes as the game draws them.
    const PixelFont& font = PixelFont::Shared();
    cairo_set_source_rgb(cr, 1, 1, 1);
    font.FillText(cr, "SCORE 001250  POWER 75", 560, 200, 4 * 0.5);
    font.FillText(cr, "Wave 3 of 20: trojan horses", 560, 230, 4 * 0.35);
    font.FillText(cr, "tiny label at 0.27 scale, quite legible", 560, 250, 4 * 0.27);
}

}  // namespace

int ContactSheet::Write(const PictureSet& pictures, const std::filesystem::path& dir) {
    const PixelFont& font = PixelFont::Shared();
    const auto& all = pictures.All();
    const size_t perPage = static_cast<size_t>(COLUMNS * ROWS_PER_PAGE);
    int pages = 0;
    // Pages are independent; compressing them is most of the work, so each gets a thread.
    std::vector<std::thread> workers;
    // An exception leaving a thread would end the program, so a worker records a failed write here
    // and the calling thread throws later.
    std::atomic<bool> failed{false};
    // The loop changes first and pages while the threads run, so each thread takes its own copies.
    // With 85 pictures the pages start at 0, 40 and 80; with none, no thread starts and the font
    // page becomes contact_sheet.png.
    for (size_t first = 0; first < all.size(); first += perPage, ++pages)
        workers.emplace_back([&, first, pageIndex = pages] {
            const size_t count = std::min(perPage, all.size() - first);
            // Rounds up, so the last page is only as tall as it needs to be: 5 pictures take one
            // row, 9 take two.
            const int rows = static_cast<int>((count + COLUMNS - 1) / COLUMNS);
            SurfacePtr page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, PAGE_W, rows * CELL_H));
            cairo_t* cr = cairo_create(page.get());
            cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
            cairo_paint(cr);
            for (size_t k = 0; k < count; ++k) {
                const Picture& p = all[first + k];
                const double cx = static_cast<double>(k % COLUMNS) * CELL_W;
                const double cy = static_cast<double>(k / COLUMNS) * CELL_H;
                // Large pictures shrink to fit the box, 320x80 becoming 160x40, and others keep
                // their size. Those of at most 40 pixels are tripled below, which reaches 120 and
                // still fits.
                double scale =
                    std::min(1.0, PICTURE_BOX / static_cast<double>(std::max(p.width, p.height)));
                if (std::max(p.width, p.height) <= 40) scale = 3;  // tiny pictures shown enlarged
                double w = p.width * scale, h = p.height * scale;
                // Only the height changes here, which is why the picture is later scaled
                // separately in x and y.
                if (h < 4) h = 60;  // beam cross-sections are stretched like the game does
                // The box ends 168 pixels down the cell, leaving 32 for the label.
                double x = cx + (CELL_W - w) / 2, y = cy + 8 + (PICTURE_BOX - h) / 2;
                Checkerboard(cr, x, y, w, h);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, w / p.width, h / p.height);
                cairo_set_source_surface(cr, p.surface.get(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                std::string label =
                    p.name + " " + std::to_string(p.width) + "x" + std::to_string(p.height);
                const double px = 1;
                cairo_set_source_rgb(cr, 0.9, 0.95, 1.0);
                // A label too wide for the cell is split, with the name above and the size 10
                // pixels below.
                if (font.TextWidth(label) > CELL_W - 6) {
                    font.FillTextCentered(cr, p.name, cx + CELL_W / 2.0, cy + CELL_H - 16, px);
                    font.FillTextCentered(cr,
                                          std::to_string(p.width) + "x" + std::to_string(p.height),
                                          cx + CELL_W / 2.0, cy + CELL_H - 6, px);
                } else {
                    font.FillTextCentered(cr, label, cx + CELL_W / 2.0, cy + CELL_H - 10, px);
                }
            }
            cairo_destroy(cr);
            // Save would throw on failure, so the file is written directly here.
            if (cairo_surface_write_to_png(page.get(),
                                           (dir / PageName(pageIndex)).string().c_str()) !=
                CAIRO_STATUS_SUCCESS)
                failed = true;
        });
    // Every thread must be joined before the throw below: destroying a running one ends the
    // program, and the workers still refer to this function's locals.
    for (auto& w : workers)
        w.join();
    if (failed) throw std::runtime_error("cannot write the contact sheet into " + dir.string());
    // The font page: the character set at native size and a sample at the smallest scale used.
    {
        SurfacePtr page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, PAGE_W, 420));
        cairo_t* cr = cairo_create(page.get());
        cairo_set_source_rgb(cr, 0.06, 0.09, 0.14);
        cairo_paint(cr);
        std::string line;
        double y = 50;
        for (int id = 32; id <= 126; ++id) {
            line += static_cast<char>(id);
            // The 95 characters fall into lines of 32, 32 and 31; the test for 126 writes out the
            // last, shorter one.
            if (line.size() == 32 || id == 126) {
                cairo_set_source_rgb(cr, 1, 1, 1);
                font.FillText(cr, line, 20, y, PixelFont::SCALE);
                cairo_set_source_rgba(cr, 1, 0.3, 0.3, 0.6);
                // The thin red line marks the y passed to FillText, showing how the glyphs sit
                // against it.
                cairo_rectangle(cr, 10, y, PAGE_W - 20, 1);
                cairo_fill(cr);
                y += PixelFont::LINE_HEIGHT + 10;
                line.clear();
            }
        }
        cairo_set_source_rgb(cr, 0.5, 1, 0.6);
        font.FillText(cr, "Wave 12 of 40  Score 0123456789  Lives 7/10  jumpy, quirky glyphs.", 20,
                      y + 20, 2);
        font.FillText(cr, "The quick brown fox jumps over the lazy dog. 1010 == 1010", 20, y + 50,
                      1);
        cairo_destroy(cr);
        // By now pages is the next free index: after three grid pages the font goes to
        // contact_sheet_4.png and the mock-up to contact_sheet_5.png, and 5 is returned.
        Save(page.get(), dir / PageName(pages));
        ++pages;
    }
    {
        SurfacePtr page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 680));
        cairo_t* cr = cairo_create(page.get());
        cairo_set_source_rgb(cr, 0.05, 0.06, 0.08);
        cairo_paint(cr);
        ScenePreview(cr, pictures);
        cairo_destroy(cr);
        Save(page.get(), dir / PageName(pages));
        ++pages;
    }
    return pages;
}

}  // namespace tavix::baker
