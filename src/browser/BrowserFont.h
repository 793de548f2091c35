#pragma once
// A font reference of a word: a name and a style; the browser picks its bitmap font by style.
#include <string>

namespace tavix {

enum class BrowserFontStyle { NORMAL = 0, BOLD = 1, ITALIC = 2, BOLDITALIC = 3 };

struct BrowserFont {
    std::string name;
    BrowserFontStyle style = BrowserFontStyle::NORMAL;

    static BrowserFontStyle StyleFor(bool bold, bool italic) {
        if (bold && italic) return BrowserFontStyle::BOLDITALIC;
        if (bold) return BrowserFontStyle::BOLD;
        if (italic) return BrowserFontStyle::ITALIC;
        return BrowserFontStyle::NORMAL;
    }
};

}  // namespace tavix
