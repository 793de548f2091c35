/*
 * Builds a table of glyphs for codes 32 to 126 once, in the constructor, and serves the rest from
 * it. Each glyph gets its ink box, its advance and its place on the sheet there. DrawSheet and
 * Descriptor both read those values, so the picture and the text that describes it agree.
 * TextWidth and FillText walk the same advances, which is what makes centred text come out
 * centred.
 */
#include "PixelFont.h"

#include <algorithm>
#include <sstream>

#include "PixelGlyphs.h"

namespace tavix::baker {

namespace {
constexpr int SHEET_MARGIN = 2;
constexpr int CELL_GAP = 4;  // keeps neighbours apart when a label is drawn scaled down
constexpr int CELLS_PER_ROW = 16;
constexpr int SPACE_ADVANCE = 4;
constexpr int DIGIT_ADVANCE = PixelFont::COLUMNS + 1;
// 32 / 4 - 7 gives one empty font row between the top of the line and the top of the cell.
constexpr int TOP_GAP_ROWS = (PixelFont::BASE / PixelFont::SCALE) - PixelFont::ROWS_ABOVE_BASE;
}  // namespace

bool PixelFont::Glyph::On(int col, int row) const {
    // A glyph without a bitmap has null rows and reads as blank.
    if (!rows || row < 0 || row >= ROWS || col < 0 || col >= COLUMNS) return false;
    const char* r = rows[row];
    return r && r[col] == '#';
}

const PixelFont& PixelFont::Shared() {
    static const PixelFont font;
    return font;
}

PixelFont::PixelFont() {
    int count = 0;
    const GlyphBitmap* bitmaps = GlyphBitmaps(count);
    const int cellW = COLUMNS * SCALE + CELL_GAP, cellH = ROWS * SCALE + CELL_GAP;
    for (int id = 32; id <= 126; ++id) {
        Glyph g;
        g.id = id;
        for (int i = 0; i < count; ++i)
            if (bitmaps[i].ch == id) g.rows = bitmaps[i].rows;
        // The box starts inside out, so a glyph with no ink keeps right below left and is caught
        // after the loops.
        int left = COLUMNS, right = 0, top = ROWS, bottom = 0;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                if (g.On(c, r)) {
                    left = std::min(left, c);
                    right = std::max(right, c + 1);
                    top = std::min(top, r);
                    bottom = std::max(bottom, r + 1);
                }
        if (right <= left) {
            g.left = g.right = g.top = g.bottom = 0;
            g.advance = SPACE_ADVANCE;
        } else {
            g.left = left;
            g.right = right;
            g.top = top;
            g.bottom = bottom;
            const bool digit = id >= '0' && id <= '9';
            // Other glyphs advance by their ink width plus one column of space. Digits all advance
            // by six, so a changing number keeps its width.
            g.advance = digit ? DIGIT_ADVANCE : (right - left) + 1;
        }
        int index = id - 32;
        // 'A' is 65, so its index is 33, which is column 1 of row 2. With cells of 24 x 40 its
        // cell starts at 26, 82.
        int cellX = SHEET_MARGIN + (index % CELLS_PER_ROW) * cellW;
        int cellY = SHEET_MARGIN + (index / CELLS_PER_ROW) * cellH;
        g.sheetX = cellX + g.left * SCALE;
        g.sheetY = cellY + g.top * SCALE;
        _glyphs.push_back(g);
    }
    // 95 glyphs at 16 per row round up to 6 rows. The gap after the last column and row is taken
    // off again, which gives a sheet of 384 x 240.
    const int rowsOfCells = (95 + CELLS_PER_ROW - 1) / CELLS_PER_ROW;
    _sheetWidth = 2 * SHEET_MARGIN + CELLS_PER_ROW * cellW - CELL_GAP;
    _sheetHeight = 2 * SHEET_MARGIN + rowsOfCells * cellH - CELL_GAP;
}

const PixelFont::Glyph* PixelFont::Find(int id) const {
    if (id < 32 || id > 126) return nullptr;
    // Works because the constructor adds the glyphs in code order without leaving any out.
    return &_glyphs[static_cast<size_t>(id - 32)];
}

void PixelFont::DrawSheet(cairo_t* cr) const {
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (const Glyph& g : _glyphs)
        for (int r = g.top; r < g.bottom; ++r)
            for (int c = g.left; c < g.right; ++c)
                if (g.On(c, r))
                    cairo_rectangle(cr, g.sheetX + (c - g.left) * SCALE,
                                    g.sheetY + (r - g.top) * SCALE, SCALE, SCALE);
    cairo_fill(cr);
}

std::string PixelFont::Descriptor() const {
    std::ostringstream out;
    out << "info face=\"visitor2\" size=" << LINE_HEIGHT
        << " bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=0 aa=1 "
           "padding=0,0,0,0 spacing=4,4\n";
    out << "common lineHeight=" << LINE_HEIGHT << " base=" << BASE << " scaleW=" << _sheetWidth
        << " scaleH=" << _sheetHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"visitor2.png\"\n";
    out << "chars count=" << _glyphs.size() << "\n";
    for (const Glyph& g : _glyphs) {
        const bool digit = g.id >= '0' && g.id <= '9';
        // A digit keeps its place within the fixed cell, so one whose ink starts at column 1 gets
        // an offset of 4. Others start right at the pen.
        int xoffset = digit ? g.left * SCALE : 0;
        int width = (g.right - g.left) * SCALE, height = (g.bottom - g.top) * SCALE;
        int yoffset = width > 0 ? (TOP_GAP_ROWS + g.top) * SCALE : 0;
        out << "char id=" << g.id << " x=" << (width > 0 ? g.sheetX : 0)
            << " y=" << (width > 0 ? g.sheetY : 0) << " width=" << width << " height=" << height
            << " xoffset=" << xoffset << " yoffset=" << yoffset << " xadvance=" << g.advance * SCALE
            << " page=0 chnl=15\n";
    }
    return out.str();
}

int PixelFont::TextWidth(const std::string& text) const {
    int w = 0;
    for (char ch : text) {
        const Glyph* g = Find(static_cast<unsigned char>(ch));
        if (g) w += g->advance;
    }
    // The last advance includes a column of space that shows no ink, and counting it would push
    // centred text to the left.
    return w > 0 ? w - 1 : 0;
}

void PixelFont::FillText(cairo_t* cr, const std::string& text, double x, double baselineY,
                         double px) const {
    double pen = x;
    for (char ch : text) {
        const Glyph* g = Find(static_cast<unsigned char>(ch));
        if (!g) continue;
        const bool digit = g->id >= '0' && g->id <= '9';
        // Follows the same rule as xoffset in Descriptor, so drawn words are spaced like text set
        // from the sheet.
        const int shift = digit ? 0 : g->left;
        for (int r = g->top; r < g->bottom; ++r)
            for (int c = g->left; c < g->right; ++c)
                if (g->On(c, r))
                    cairo_rectangle(cr, pen + (c - shift) * px,
                                    baselineY + (r - ROWS_ABOVE_BASE) * px, px, px);
        pen += g->advance * px;
    }
    cairo_fill(cr);
}

void PixelFont::FillTextCentered(cairo_t* cr, const std::string& text, double cx, double baselineY,
                                 double px) const {
    FillText(cr, text, cx - TextWidth(text) * px / 2, baselineY, px);
}

}  // namespace tavix::baker
