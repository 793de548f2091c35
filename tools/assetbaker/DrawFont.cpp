#include "Families.h"
#include "PixelFont.h"

namespace tavix::baker {

void AddFontPicture(PictureSet& set) {
    const PixelFont& font = PixelFont::Shared();
    // Untrimmed: the descriptor's glyph positions are relative to the whole sheet.
    set.Add(
        "visitor2", font.SheetWidth(), font.SheetHeight(), AtlasId::Main,
        [](cairo_t* cr) { PixelFont::Shared().DrawSheet(cr); }, false);
}

}  // namespace tavix::baker
