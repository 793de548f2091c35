#pragma once
// One word of flowed text (or the single space between two words) with its font and size.
#include <string>

#include "browser/BrowserFont.h"
#include "platform/util/FMath.h"

namespace tavix {

class Word {
  public:
    // Opaque black means "use the style's colour", so plain opaque black cannot be asked for.
    static constexpr FColor NO_COLOR_SPECIFIED{0, 0, 0, 1};

    Word() = default;
    explicit Word(std::string text_) : text(std::move(text_)) {}

    void SetFont(const std::string& name, bool bold, bool italic) {
        font.name = name;
        SetFontStyle(bold, italic);
    }
    void SetFontStyle(bool bold, bool italic) { font.style = BrowserFont::StyleFor(bold, italic); }

    std::string text;
    BrowserFont font;
    float scalingFactor = 1;
    FColor color = NO_COLOR_SPECIFIED;
};

}  // namespace tavix
