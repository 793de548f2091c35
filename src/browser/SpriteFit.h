#pragma once
// Scales a sprite to a size in browser units from its element's untrimmed source size.
#include "platform/scene/FSprite.h"

namespace tavix {

class SpriteFit {
  public:
    // Scales the sprite to width × height; an axis whose source size is unknown keeps its scale.
    static void Stretch(FSprite& sprite, float width, float height);
    // The x scale that makes the sprite width wide (1 when its source width is unknown).
    static float ScaleXFor(const FSprite& sprite, float width);
};

}  // namespace tavix
