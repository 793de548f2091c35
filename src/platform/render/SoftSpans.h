#pragma once
// The software renderer's runs of pixels along rows and the quads they make up: a quad worked
// out in target pixels once, then drawn row by row within a band of rows. Used by
// FSoftRenderer only.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/FPixelImage.h"
#include "platform/render/QuadSampling.h"
#include "platform/render/SoftPixels.h"
#include "platform/render/SoftPixelsFour.h"
#include "platform/scene/FDrawList.h"

namespace tavix::soft {

// A run of pixels along one row of an upright picture: the texel row (or the pair of them)
// stays the same, only the column steps.
template <Mode M, Filter F>
void ShadeUprightRun(uint32_t* dst, int n, const Texels& tex, int32_t u, int32_t v, int32_t du,
                     const Tint& tint) {
#if defined(__SSE2__)
    const int done = four::UprightRun<M, F>(dst, n, tex, u, v, du, tint);
    dst += done;
    n -= done;
#endif
    if constexpr (F == Filter::Nearest) {
        const uint32_t* row = tex.Row(std::clamp(v >> 16, tex.minY, tex.maxY));
        for (int i = 0; i < n; ++i, u += du) {
            const uint32_t texel = row[std::clamp(u >> 16, tex.minX, tex.maxX)];
            if ((texel >> 24) == 0) continue;
            dst[i] = Shade<M>(dst[i], texel, tint);
        }
    } else {
        const int32_t cv = v - 0x8000;
        const int y0 = std::clamp(cv >> 16, tex.minY, tex.maxY), y1 = std::min(y0 + 1, tex.maxY);
        const uint32_t fy = (static_cast<uint32_t>(cv) >> 8) & 0xFF;
        const uint32_t* r0 = tex.Row(y0);
        const uint32_t* r1 = tex.Row(y1);
        // Each texel column blended down once: stepping on by one column, the right one of
        // the last pair is the left one of the next.
        auto column = [&](int x) { return fy == 0 ? r0[x] : Lerp(r0[x], r1[x], fy); };
        int pairAt = -2;
        uint32_t left = 0, right = 0;
        for (int i = 0; i < n; ++i, u += du) {
            const int32_t cu = u - 0x8000;
            const int x0 = std::clamp(cu >> 16, tex.minX, tex.maxX);
            if (x0 != pairAt) {
                const int x1 = std::min(x0 + 1, tex.maxX);
                left = x0 == pairAt + 1 ? right : column(x0);
                right = column(x1);
                pairAt = x0;
            }
            if (((left | right) >> 24) == 0) continue;
            const uint32_t fx = (static_cast<uint32_t>(cu) >> 8) & 0xFF;
            dst[i] = Shade<M>(dst[i], Lerp(left, right, fx), tint);
        }
    }
}

// A run of pixels along one row, the texel position stepping in 16.16 fixed point; the caller
// has made sure the steps stay near the page.
template <Mode M, Filter F>
void ShadeRun(uint32_t* dst, int n, const Texels& tex, int32_t u, int32_t v, int32_t du, int32_t dv,
              const Tint& tint) {
    if (dv == 0) return ShadeUprightRun<M, F>(dst, n, tex, u, v, du, tint);
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        const uint32_t texel = Sample<F>(tex, u, v);
        if ((texel >> 24) == 0) continue;
        dst[i] = Shade<M>(dst[i], texel, tint);
    }
}

// The same where the texel position may wander far off the page (texture coordinates outside
// it): each position is worked out afresh and held to the page's edge first. Pixels before
// `from` are left alone.
template <Mode M, Filter F>
void ShadeRunFar(uint32_t* dst, int from, int n, const Texels& tex, double u, double v, double du,
                 double dv, const Tint& tint) {
    const double minU = tex.minX, maxU = tex.maxX + 1, minV = tex.minY, maxV = tex.maxY + 1;
    for (int i = from; i < n; ++i) {
        // Comparisons that also send a position that is not a number to the edge.
        const double au = u + du * i, av = v + dv * i;
        const double pu = (au >= minU ? (au <= maxU ? au : maxU) : minU) * 65536.0;
        const double pv = (av >= minV ? (av <= maxV ? av : maxV) : minV) * 65536.0;
        const uint32_t texel = Sample<F>(tex, static_cast<int32_t>(pu), static_cast<int32_t>(pv));
        if ((texel >> 24) == 0) continue;
        dst[i] = Shade<M>(dst[i], texel, tint);
    }
}

// Narrows [first, end) of pixel columns to those with 0 <= a + b x < 1, where a is the value
// at the centre of column 0 and b its change per column.
inline void NarrowColumns(double a, double b, int& first, int& end) {
    if (b == 0) {
        if (!(a >= 0 && a < 1)) end = first;
        return;
    }
    const double at0 = -a / b, at1 = (1 - a) / b;
    if (b > 0) {
        // at0 <= x < at1
        first = std::max(first, static_cast<int>(std::max(-1e9, std::ceil(at0))));
        end = std::min(end, static_cast<int>(std::min(1e9, std::ceil(at1))));
    } else {
        // at1 < x <= at0
        first = std::max(first, static_cast<int>(std::max(-1e9, std::floor(at1) + 1)));
        end = std::min(end, static_cast<int>(std::min(1e9, std::floor(at0) + 1)));
    }
}

// A quad in target pixels, worked out once: which rows it covers, where along each row it lies
// (through s and t, its position across the top and down the left edge, both from 0 to 1),
// and the texel position in texels at any pixel.
struct QuadGeometry {
    double px0, py0;                    // corner 0 in pixels
    double dsdx, dsdy, dtdx, dtdy;      // s and t per pixel
    double u0, v0, uds, vds, udt, vdt;  // texel position of corner 0, per unit s and t
    double dudx, dvdx;                  // texel position per pixel along a row
    int firstRow, endRow;
    int firstColumn, endColumn;              // the columns it may reach, held to the target
    int texMinX, texMaxX, texMinY, texMaxY;  // the picture's texels on the page
    bool nearest;                            // drawn at its own size: texels map to pixels 1:1
    int level;  // the smaller copy of the page that has between one and two texels a pixel

    // False when the quad is flat, not finite, or covers no row of the target.
    bool Make(const FDrawQuad& q, const FPixelImage& page, const FPixelTarget& target, float halfW,
              float halfH, float sx, float sy) {
        FQuadPixels pixels;
        if (!pixels.Make(q, halfW, halfH, sx, sy)) return false;
        double* px = pixels.px;
        double* py = pixels.py;
        // The fourth corner as the other three make it: quads are parallelograms.
        py[2] = py[1] + py[3] - py[0];
        const double top = std::min({py[0], py[1], py[2], py[3]});
        const double bottom = std::max({py[0], py[1], py[2], py[3]});
        const double rows = target.height;
        firstRow = static_cast<int>(std::clamp(std::floor(top), 0.0, rows));
        endRow = static_cast<int>(std::clamp(std::ceil(bottom), 0.0, rows));
        if (firstRow >= endRow) return false;
        const double px2 = px[1] + px[3] - px[0];
        const double left = std::min({px[0], px[1], px2, px[3]});
        const double right = std::max({px[0], px[1], px2, px[3]});
        const double columns = target.width;
        firstColumn = static_cast<int>(std::clamp(std::floor(left), 0.0, columns));
        endColumn = static_cast<int>(std::clamp(std::ceil(right), 0.0, columns));
        px0 = px[0];
        py0 = py[0];
        dsdx = pixels.dsdx;
        dsdy = pixels.dsdy;
        dtdx = pixels.dtdx;
        dtdy = pixels.dtdy;
        const double pw = page.width, ph = page.height;
        // Texture coordinates that are not numbers say nothing about what to draw.
        for (const FVector2& uv : q.uv) {
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
        }
        FQuadSampling sampling;
        sampling.SetTexels(ExtentOf(q.uv), page.width, page.height);
        texMinX = sampling.texMinX;
        texMaxX = sampling.texMaxX;
        texMinY = sampling.texMinY;
        texMaxY = sampling.texMaxY;
        u0 = q.uv[0].x * pw;
        v0 = q.uv[0].y * ph;
        uds = (q.uv[1].x - q.uv[0].x) * pw;
        vds = (q.uv[1].y - q.uv[0].y) * ph;
        udt = (q.uv[3].x - q.uv[0].x) * pw;
        vdt = (q.uv[3].y - q.uv[0].y) * ph;
        dudx = uds * dsdx + udt * dtdx;
        dvdx = vds * dsdx + vdt * dtdx;
        const double dudy = uds * dsdy + udt * dtdy, dvdy = vds * dsdy + vdt * dtdy;
        sampling.SetFootprint(dudx, dvdx, dudy, dvdy);
        nearest = sampling.nearest;
        level = sampling.level;
        if (nearest) {
            // Texel edges that fall exactly on pixel centres are taken the same way everywhere.
            u0 += 1.0 / 512;
            v0 += 1.0 / 512;
        }
        return true;
    }

    // The same quad on the given smaller copy of its page, 2^level times smaller.
    void UseLevel(int smaller, const FPixelImage& image) {
        level = smaller;
        if (smaller == 0) return;
        const double k = 1.0 / static_cast<double>(1 << smaller);
        for (double* d : {&u0, &v0, &uds, &vds, &udt, &vdt, &dudx, &dvdx})
            *d *= k;
        texMinX = std::min(texMinX >> smaller, image.width - 1);
        texMaxX = std::min(texMaxX >> smaller, image.width - 1);
        texMinY = std::min(texMinY >> smaller, image.height - 1);
        texMaxY = std::min(texMaxY >> smaller, image.height - 1);
    }
};

// The quad's rows [bandFirst, bandEnd) within the columns [columnFirst, columnEnd), each pixel
// exactly as a run over the whole row would draw it.
template <Mode M, Filter F>
void DrawRows(const QuadGeometry& g, const FPixelImage& page, const FPixelTarget& target,
              const Tint& tint, int bandFirst, int bandEnd, int columnFirst, int columnEnd) {
    constexpr double FIXED = 65536.0;
    const double pw = page.width, ph = page.height;
    const Texels tex{page.pixels.data(), page.width, g.texMinX, g.texMaxX, g.texMinY, g.texMaxY};
    const bool fixedSteps = std::abs(g.dudx) < pw && std::abs(g.dvdx) < ph;
    const int32_t du = fixedSteps ? static_cast<int32_t>(std::llround(g.dudx * FIXED)) : 0;
    const int32_t dv = fixedSteps ? static_cast<int32_t>(std::llround(g.dvdx * FIXED)) : 0;
    const int firstRow = std::max(g.firstRow, bandFirst), endRow = std::min(g.endRow, bandEnd);
    // Where s (or t) does not change down the rows, as for upright pictures, the columns it
    // allows are the same on every row.
    const bool sSameOnRows = g.dsdy == 0, tSameOnRows = g.dtdy == 0;
    int sFirst = 0, sEnd = target.width, tFirst = 0, tEnd = target.width;
    if (sSameOnRows) NarrowColumns((0.5 - g.px0) * g.dsdx, g.dsdx, sFirst, sEnd);
    if (tSameOnRows) NarrowColumns((0.5 - g.px0) * g.dtdx, g.dtdx, tFirst, tEnd);
    for (int row = firstRow; row < endRow; ++row) {
        const double yc = row + 0.5 - g.py0;
        // s and t at column centre x + 0.5 = 0.
        const double s0 = (0.5 - g.px0) * g.dsdx + yc * g.dsdy;
        const double t0 = (0.5 - g.px0) * g.dtdx + yc * g.dtdy;
        int first = std::max(sFirst, tFirst), end = std::min(sEnd, tEnd);
        if (!sSameOnRows) NarrowColumns(s0, g.dsdx, first, end);
        if (!tSameOnRows) NarrowColumns(t0, g.dtdx, first, end);
        if (first >= end) continue;
        const double s = s0 + g.dsdx * first, t = t0 + g.dtdx * first;
        const double u = g.u0 + g.uds * s + g.udt * t, v = g.v0 + g.vds * s + g.vdt * t;
        const int n = end - first;
        const double lastU = u + g.dudx * (n - 1), lastV = v + g.dvdx * (n - 1);
        uint32_t* dst = target.pixels + static_cast<size_t>(row) * target.pitch + first;
        const bool onPage = fixedSteps && u >= 0 && u <= pw && lastU >= 0 && lastU <= pw &&
                            v >= 0 && v <= ph && lastV >= 0 && lastV <= ph;
        // The run keeps its own start and steps, whatever part of it is drawn.
        const int skip = std::max(0, columnFirst - first);
        const int drawn = std::min(end, columnEnd) - first;
        if (skip >= drawn) continue;
        if (onPage) {
            const int32_t u0 = static_cast<int32_t>(u * FIXED) + skip * du;
            const int32_t v0 = static_cast<int32_t>(v * FIXED) + skip * dv;
            ShadeRun<M, F>(dst + skip, drawn - skip, tex, u0, v0, du, dv, tint);
        } else {
            ShadeRunFar<M, F>(dst, skip, drawn, tex, u, v, g.dudx, g.dvdx, tint);
        }
    }
}

}  // namespace tavix::soft
