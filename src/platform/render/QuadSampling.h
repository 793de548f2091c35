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
