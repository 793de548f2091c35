#pragma once
// The game's pixel font "visitor2": glyph bitmaps of our own design, its glyph sheet, its
// BMFont text descriptor, and block-drawn text for pictures that carry words.
#include <cairo.h>

#include <string>
#include <vector>

namespace tavix::baker {

class PixelFont {
  public:
    // Font pixels per glyph cell: five columns; seven rows above the baseline, two below.
    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 9;
    static constexpr int ROWS_ABOVE_BASE = 7;
    // Sheet pixels per font pixel, and the font's native line layout in sheet pixels.
    static constexpr int SCALE = 4;
    static constexpr int LINE_HEIGHT = 40;
    static constexpr int BASE = 32;

    struct Glyph {
        int id = 0;
        // Ink box in font pixels within the cell (empty for the space).
        int left = 0, top = 0, right = 0, bottom = 0;  // right/bottom exclusive
        int advance = 0;                               // font pixels
        int sheetX = 0, sheetY = 0;                    // where the ink box sits on the sheet
        bool On(int col, int row) const;
        const char* const* rows = nullptr;
    };

    static const PixelFont& Shared();

    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    const Glyph* Find(int id) const;
    int SheetWidth() const { return _sheetWidth; }
    int SheetHeight() const { return _sheetHeight; }

    // Draws the glyph sheet at the origin of cr (white blocks on transparent).
    void DrawSheet(cairo_t* cr) const;
    // The BMFont text descriptor for the sheet.
    std::string Descriptor() const;

    // Width in font pixels of a line of text.
    int TextWidth(const std::string& text) const;
    // Fills blocks for text with the baseline at y, starting at x; px is the block size.
    void FillText(cairo_t* cr, const std::string& text, double x, double baselineY,
                  double px) const;
    // Same, centred on cx.
    void FillTextCentered(cairo_t* cr, const std::string& text, double cx, double baselineY,
                          double px) const;

  private:
    PixelFont();
    std::vector<Glyph> _glyphs;
    int _sheetWidth = 0;
    int _sheetHeight = 0;
};

}  // namespace tavix::baker
