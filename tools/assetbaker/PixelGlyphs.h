#pragma once
// The bitmaps of the pixel font: one 5 × 9 cell per printable ASCII character.
namespace tavix::baker {

struct GlyphBitmap {
    char ch;
    // Rows top to bottom; rows 0-6 stand on the baseline, 7-8 hang below it. A missing row is
    // empty.
    const char* rows[9];
};

// Printable ASCII from '!' to '~' (the space has no bitmap).
const GlyphBitmap* GlyphBitmaps(int& count);

}  // namespace tavix::baker
