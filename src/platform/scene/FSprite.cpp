/*
 * Draws one atlas element as a single tinted quad, placed so that trimming the picture does not
 * shift it. GetTextureRect sets the anchor from the untrimmed size, and DrawSelf insets the stored
 * frame within that rectangle.
 */
#include "platform/scene/FSprite.h"

namespace tavix {

FSprite::FSprite(const std::string& elementName)
    : _element(FAtlasManager::Shared().GetElementWithName(elementName)) {}

bool FSprite::SetElementByName(const std::string& name) {
    const FAtlasElement* e = FAtlasManager::Shared().GetElementWithName(name);
    if (!e) return false;
    _element = e;
    return true;
}

FRect FSprite::GetTextureRect() const {
    if (!_element) return {};
    float w = _element->sourceWidth, h = _element->sourceHeight;
    // The rectangle's origin is its bottom-left corner: 100 x 80 at anchor 0.5 starts at -50, -40.
    return {-_anchorX * w, -_anchorY * h, w, h};
}

void FSprite::DrawSelf(FDrawList& list, const FMatrix& m, float alpha) const {
    if (!_element) return;
    const FAtlasElement& e = *_element;
    // The trimmed part within the untrimmed rectangle; trim offsets are top-left based.
    FRect r = GetTextureRect();
    // Continuing that example, trims of 10 and 5 put the frame's left at -40 and its top at 40 - 5
    // = 35.
    float left = r.x + e.trimX;
    float top = r.Top() - e.trimY;
    float right = left + static_cast<float>(e.frameWidth);
    float bottom = top - static_cast<float>(e.frameHeight);
    FDrawQuad& q = list.quads.emplace_back();
    q.corners[0] = m.Transform({left, top});
    q.corners[1] = m.Transform({right, top});
    q.corners[2] = m.Transform({right, bottom});
    q.corners[3] = m.Transform({left, bottom});
    for (int i = 0; i < 4; ++i)
        q.uv[i] = e.uv[i];
    q.color = {_color.r, _color.g, _color.b, _color.a * alpha};
    q.shader = _shader;
    q.page = e.pageIndex;
}

}  // namespace tavix
