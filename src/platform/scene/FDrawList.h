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
    constexpr bool operator==(const FDrawQuad&) const = default;
};

// How far four points (a quad's corners or texture coordinates) reach along each axis.
struct FExtent {
    float minX, maxX, minY, maxY;
};
inline FExtent ExtentOf(const FVector2 (&points)[4]) {
    FExtent e{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const FVector2& p : points) {
        e.minX = p.x < e.minX ? p.x : e.minX;
        e.maxX = p.x > e.maxX ? p.x : e.maxX;
        e.minY = p.y < e.minY ? p.y : e.minY;
        e.maxY = p.y > e.maxY ? p.y : e.maxY;
    }
    return e;
}

// Indices for quads 0, 1, … of a vertex list with four corners a quad, as two triangles each
// (corners 0-1-2 and 0-2-3), appended to out from quad `from` up to (not including) `to`.
template <typename Index>
void AppendQuadIndices(std::vector<Index>& out, size_t from, size_t to) {
    for (size_t q = from; q < to; ++q) {
        const Index b = static_cast<Index>(q * 4);
        for (Index corner : {0, 1, 2, 0, 2, 3})
            out.push_back(static_cast<Index>(b + corner));
    }
}

struct FDrawList {
    std::vector<FDrawQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace tavix
