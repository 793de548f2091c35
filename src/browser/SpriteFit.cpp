/*
 * Divides the wanted size by the element's untrimmed source size, so 200 from a source 50 wide
 * gives scale 4, and avoids dividing by zero.
 */
#include "browser/SpriteFit.h"

namespace tavix {

void SpriteFit::Stretch(FSprite& sprite, float width, float height) {
    const FAtlasElement* e = sprite.GetElement();
    if (!e) return;
    if (e->sourceWidth > 0) sprite.SetScaleX(width / e->sourceWidth);
    if (e->sourceHeight > 0) sprite.SetScaleY(height / e->sourceHeight);
}

float SpriteFit::ScaleXFor(const FSprite& sprite, float width) {
    const FAtlasElement* e = sprite.GetElement();
    return e && e->sourceWidth > 0 ? width / e->sourceWidth : 1;
}

}  // namespace tavix
