#pragma once
// How a quad takes its texels from its page, judged the same way by every renderer that
// draws the draw list (the software one and WebGL's): the picture's own texel rectangle on
// the page (blending at its edges stays inside it), whether it is drawn at its own size
// (whole texels, one a pixel, even turned by right angles) and otherwise which smaller copy of
// the page (FMipLevels.h) has one to two texels a pixel.
#include <algorithm>
#include <cmath>

#include "platform/scene/FDrawList.h"

namespace tavix {

// A quad in the pixels of a target over which the stage (half size halfW × halfH, origin at its
// centre, y up) is stretched by sx and sy: its corners, and how s (0 to 1 along its top edge)
// and t (0 to 1 down its left edge) change from one pixel to the next.
struct FQuadPixels {
    double px[4], py[4];
    double dsdx, dsdy, dtdx, dtdy;

    // False when the quad is flat or not finite.
    bool Make(const FDrawQuad& q, float halfW, float halfH, float sx, float sy) {
        for (int i = 0; i < 4; ++i) {
            px[i] = (static_cast<double>(q.corners[i].x) + halfW) * sx;
            py[i] = (halfH - static_cast<double>(q.corners[i].y)) * sy;
        }
        // The parallelogram spanned at corner 0 by the top edge (s) and the left edge (t).
        const double e1x = px[1] - px[0], e1y = py[1] - py[0];
        const double e2x = px[3] - px[0], e2y = py[3] - py[0];
        const double det = e1x * e2y - e1y * e2x;
        if (!(std::abs(det) > 1e-9) || !std::isfinite(det)) return false;
        dsdx = e2y / det;
        dsdy = -e2x / det;
        dtdx = -e1y / det;
        dtdy = e1x / det;
        return true;
    }
};

struct FQuadSampling {
    int texMinX = 0, texMaxX = 0, texMinY = 0, texMaxY = 0;  // inclusive, on the page
    bool nearest = false;
    int level = 0;  // 0: the page itself

    // The texel rectangle of texture coordinates reaching over uv on a page of the given size.
    void SetTexels(const FExtent& uv, int pageWidth, int pageHeight) {
        constexpr double EDGE = 1e-3;
        auto texel = [](double at, int size) {
            return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(size - 1)));
        };
        const double pw = pageWidth, ph = pageHeight;
        texMinX = texel(std::floor(uv.minX * pw + EDGE), pageWidth);
        texMaxX = std::max(texMinX, texel(std::ceil(uv.maxX * pw - EDGE) - 1, pageWidth));
        texMinY = texel(std::floor(uv.minY * ph + EDGE), pageHeight);
        texMaxY = std::max(texMinY, texel(std::ceil(uv.maxY * ph - EDGE) - 1, pageHeight));
    }

    // From the texel position's change per pixel along a row (dudx, dvdx) and down a column
    // (dudy, dvdy).
    void SetFootprint(double dudx, double dvdx, double dudy, double dvdy) {
        auto unit = [](double a, double b) {
            constexpr double EPS = 1e-3;
            return std::abs(std::abs(a) - 1) < EPS && std::abs(b) < EPS;
        };
        nearest = (unit(dudx, dvdx) && unit(dvdy, dudy)) || (unit(dvdx, dudx) && unit(dudy, dvdy));
        const double texelsPerPixel = std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy));
        level = nearest || !(texelsPerPixel >= 2)
                    ? 0
                    : static_cast<int>(std::min(30.0, std::floor(std::log2(texelsPerPixel))));
    }
};

}  // namespace tavix
