#pragma once
// Text in a bitmap font, with "\n" line breaks, a colour and an anchor. Lines are aligned by
// the horizontal anchor unless an alignment is set; the text rectangle is the tight box of
// the glyphs, so descenders and commas make it taller.
#include <string>
#include <vector>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FNode.h"

namespace tavix {

enum class FLabelAlignment { FollowAnchor, Left, Center, Right };

class FLabel : public FNode {
  public:
    // A font name not loaded logs one line; the label then draws nothing and measures empty.
    FLabel(const std::string& fontName, const std::string& text);

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    const std::string& GetFontName() const { return _fontName; }

    const FColor& GetColor() const { return _color; }
    void SetColor(const FColor& color) { _color = color; }
    FShader GetShader() const { return _shader; }
    void SetShader(FShader shader) { _shader = shader; }

    float GetAnchorX() const { return _anchorX; }
    float GetAnchorY() const { return _anchorY; }
    void SetAnchorX(float a);
    void SetAnchorY(float a);
    void SetAnchor(float x, float y);
    void SetAlignment(FLabelAlignment alignment);

    // The glyphs' box in local units (before this node's own scale).
    FRect GetTextRect() const;

  protected:
    void DrawSelf(FDrawList& list, const FMatrix& matrix, float alpha) const override;

  private:
    struct Glyph {
        FRect rect;  // local, y up
        const FFontChar* ch;
    };
    void Layout() const;

    std::string _fontName;
    FFont* _font = nullptr;
    std::string _text;
    FColor _color;
    FShader _shader = FShader::Normal;
    float _anchorX = 0.5f;
    float _anchorY = 0.5f;
    FLabelAlignment _alignment = FLabelAlignment::FollowAnchor;
    mutable bool _dirty = true;
    mutable std::vector<Glyph> _glyphs;
    mutable FRect _textRect;
};

}  // namespace tavix
