/*
 * Turns a string into positioned glyph rectangles once and replays them as quads on each draw.
 * Setters that affect placement mark the label dirty, and GetTextRect and DrawSelf run Layout
 * before they use its results. Layout works from const methods, so its results are mutable. Colour
 * and shader are read while drawing and need no new layout.
 */
#include "platform/scene/FLabel.h"

#include <algorithm>
#include <limits>

namespace tavix {

FLabel::FLabel(const std::string& fontName, const std::string& text)
    : _fontName(fontName), _font(FAtlasManager::Shared().GetFontWithName(fontName)), _text(text) {}

void FLabel::SetText(const std::string& text) {
    // Setting the same text again costs no layout.
    if (text == _text) return;
    _text = text;
    _dirty = true;
}

void FLabel::SetAnchorX(float a) {
    _anchorX = a;
    _dirty = true;
}

void FLabel::SetAnchorY(float a) {
    _anchorY = a;
    _dirty = true;
}

void FLabel::SetAnchor(float x, float y) {
    _anchorX = x;
    _anchorY = y;
    _dirty = true;
}

void FLabel::SetAlignment(FLabelAlignment alignment) {
    _alignment = alignment;
    _dirty = true;
}

FRect FLabel::GetTextRect() const {
    if (_dirty) Layout();
    return _textRect;
}

void FLabel::Layout() const {
    // Cleared before the early return, so a label without font or text is not laid out again on
    // each call.
    _dirty = false;
    _glyphs.clear();
    _textRect = {};
    if (!_font || _text.empty()) return;

    // FollowAnchor keeps this value; the other alignments replace it.
    float lineAlign = _anchorX;
    switch (_alignment) {
        case FLabelAlignment::Left:
            lineAlign = 0;
            break;
        case FLabelAlignment::Center:
            lineAlign = 0.5f;
            break;
        case FLabelAlignment::Right:
            lineAlign = 1;
            break;
        case FLabelAlignment::FollowAnchor:
            break;
    }

    // Lay out each line from a pen at x 0 and the line's top; remember each line's advance.
    float lineHeight = _font->LineHeight();
    float top = 0;
    struct Line {
        size_t first, last;
        float advance;
    };
    // Kept between layouts so that a label whose text changes every frame allocates nothing.
    static thread_local std::vector<Line> lines;
    lines.clear();
    size_t lineStart = 0;
    while (true) {
        size_t lineEnd = _text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = _text.size();
        size_t first = _glyphs.size();
        float pen = 0;
        int previous = -1;
        for (size_t i = lineStart; i < lineEnd; ++i) {
            // Each byte is one character code. Without the cast, bytes above 127 could turn
            // negative where char is signed, and negative means "no previous character" below.
            int code = static_cast<unsigned char>(_text[i]);
            const FFontChar* ch = _font->GetChar(code);
            if (!ch) continue;  // characters the font lacks are skipped
            // A skipped character leaves previous as it was, so kerning applies between the
            // neighbours on either side of it.
            if (previous >= 0) pen += _font->GetKerning(previous, code);
            // A character without a picture, such as a space, adds no glyph but still advances the
            // pen.
            if (ch->width > 0 && ch->height > 0) {
                float left = pen + ch->offsetX;
                // The font's offset runs down while y runs up, hence the subtraction; the
                // rectangle stores its bottom edge.
                float glyphTop = top - ch->offsetY;
                _glyphs.push_back({{left, glyphTop - ch->height, ch->width, ch->height}, ch});
            }
            pen += ch->advance;
            previous = code;
        }
        lines.push_back({first, _glyphs.size(), pen});
        top -= lineHeight;
        // A text ending in a line break goes round once more and records an empty last line.
        if (lineEnd == _text.size()) break;
        lineStart = lineEnd + 1;
    }

    // Lines are aligned within the widest one; the block then sits on the horizontal anchor.
    float blockWidth = 0;
    for (const auto& line : lines)
        blockWidth = std::max(blockWidth, line.advance);
    for (const auto& line : lines) {
        // With lines of 100 and 60, centred on anchor 0.5, the shorter moves by 40 * 0.5 - 50 =
        // -30 and spans -30 to 30. Under FollowAnchor the block width cancels out, leaving minus
        // the line's advance times the anchor.
        float shift = (blockWidth - line.advance) * lineAlign - blockWidth * _anchorX;
        for (size_t g = line.first; g < line.last; ++g)
            _glyphs[g].rect.x += shift;
    }
    // Text of spaces alone has no box to measure, so the rectangle stays empty.
    if (_glyphs.empty()) return;

    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& g : _glyphs) {
        minX = std::min(minX, g.rect.Left());
        maxX = std::max(maxX, g.rect.Right());
        minY = std::min(minY, g.rect.Bottom());
        maxY = std::max(maxY, g.rect.Top());
    }
    // Vertically the glyphs' own box sits on the anchor, so a bottom-anchored text stands on
    // its lowest pixel.
    float height = maxY - minY;
    // For glyphs from -30 to -10 and anchor 0.5 the offset is -(-30 + 10) = 20, which centres them
    // at -10 to 10.
    float offsetY = -(minY + _anchorY * height);
    for (auto& g : _glyphs)
        g.rect.y += offsetY;
    _textRect = {minX, minY + offsetY, maxX - minX, height};
}

void FLabel::DrawSelf(FDrawList& list, const FMatrix& m, float alpha) const {
    if (_dirty) Layout();
    FColor c{_color.r, _color.g, _color.b, _color.a * alpha};
    for (const auto& g : _glyphs) {
        FDrawQuad& q = list.quads.emplace_back();
        q.corners[0] = m.Transform({g.rect.Left(), g.rect.Top()});
        q.corners[1] = m.Transform({g.rect.Right(), g.rect.Top()});
        q.corners[2] = m.Transform({g.rect.Right(), g.rect.Bottom()});
        q.corners[3] = m.Transform({g.rect.Left(), g.rect.Bottom()});
        for (int i = 0; i < 4; ++i)
            q.uv[i] = g.ch->uv[i];
        q.color = c;
        q.shader = _shader;
        // The font is not null here, as Layout makes no glyphs without one.
        q.page = _font->PageIndex();
    }
}

}  // namespace tavix
