#pragma once
// A picture from an atlas, tinted, drawn with the normal or the additive-colour shader,
// placed by its anchor (0 = left/bottom edge, 1 = right/top edge).
#include <string>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FNode.h"

namespace tavix {

class FSprite : public FNode {
  public:
    FSprite() = default;
    explicit FSprite(const FAtlasElement* element) : _element(element) {}
    // Looks the element up in the shared atlas manager; a missing name logs one line and the
    // sprite draws nothing.
    explicit FSprite(const std::string& elementName);

    const FAtlasElement* GetElement() const { return _element; }
    void SetElement(const FAtlasElement* element) { _element = element; }
    // Returns false (with one log line) and keeps the current picture when the name is unknown.
    bool SetElementByName(const std::string& name);

    const FColor& GetColor() const { return _color; }
    void SetColor(const FColor& color) { _color = color; }
    FShader GetShader() const { return _shader; }
    void SetShader(FShader shader) { _shader = shader; }

    float GetAnchorX() const { return _anchorX; }
    float GetAnchorY() const { return _anchorY; }
    void SetAnchorX(float a) { _anchorX = a; }
    void SetAnchorY(float a) { _anchorY = a; }
    void SetAnchor(float x, float y) {
        _anchorX = x;
        _anchorY = y;
    }

    // The untrimmed picture's rectangle in local units (before this node's own scale).
    FRect GetTextureRect() const;
    // The picture's size on its parent: source size × scale.
    float GetWidth() const { return (_element ? _element->sourceWidth : 0) * GetScaleX(); }
    float GetHeight() const { return (_element ? _element->sourceHeight : 0) * GetScaleY(); }

  protected:
    void DrawSelf(FDrawList& list, const FMatrix& matrix, float alpha) const override;

  private:
    const FAtlasElement* _element = nullptr;
    FColor _color;
    FShader _shader = FShader::Normal;
    float _anchorX = 0.5f;
    float _anchorY = 0.5f;
};

}  // namespace tavix
