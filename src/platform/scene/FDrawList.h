#pragma once
// The flat list of textured quads a frame draws, in drawing order. Backends only submit it.
#include <vector>

#include "platform/util/FMath.h"

namespace tavix {

// How a quad mixes with what lies below it.
enum class FShader {
    Normal,         // picture × tint, alpha blended
    AdditiveColor,  // the tint's colour added to the picture, alpha blended
};

struct FDrawQuad {
    // Corners in stage coordinates (origin at the screen centre, y up): the picture's top-left,
    // top-right, bottom-right and bottom-left.
    FVector2 corners[4];
    FVector2 uv[4];
    FColor color;  // straight (not premultiplied); alpha already multiplied down the tree
    FShader shader = FShader::Normal;
    int page = 0;
};

struct FDrawList {
    std::vector<FDrawQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace tavix
