#include "platform/render/FSoftRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavix {

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

// x / 255, rounded, for x up to 255 × 255.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

uint32_t ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN as well
    if (v >= 1) return 255;
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
}

struct Tint {
    uint32_t r, g, b, a;
    uint32_t rgb;  // r, g and b packed as a pixel's
};

// The texels a quad may take its colour from: its own picture's rectangle on the page, so that
// blending at its edges never reaches into a neighbour on the page.
struct Texels {
    const uint32_t* pixels;  // the page's
    int width;               // the page's
    int minX, maxX, minY, maxY;
    const uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * width; }
};

enum class Mode {
    White,    // the texel as it is, faded by the tint's alpha
    Tinted,   // the texel × the tint
    Additive  // the texel + the tint's colour, faded by the tint's alpha
};

// (c a + d (255 - a)) / 255 rounded for each colour channel: red and blue at once in two
// 16-bit lanes, green on its own.
[[gnu::always_inline]] inline uint32_t Mix(uint32_t c, uint32_t d, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t rb = (c & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia;
    const uint32_t g = ((c >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia;
    return (((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu) |
           (((g + 128 + (g >> 8)) >> 8) << 8);
}

// A + b per byte of the colour channels, held at 255.
[[gnu::always_inline]] inline uint32_t AddClamped(uint32_t a, uint32_t b) {
    uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    uint32_t g = (a & 0x0000FF00u) + (b & 0x0000FF00u);
    g |= 0x00010000u - ((g >> 8) & 0x00000100u);
    return (rb & 0x00FF00FFu) | (g & 0x0000FF00u);
}

// One texel laid over one pixel.
template <Mode M>
[[gnu::always_inline]] inline uint32_t Shade(uint32_t dst, uint32_t texel, const Tint& tint) {
    const uint32_t texelAlpha = texel >> 24;
    const uint32_t a = tint.a == 255 ? texelAlpha : Div255(texelAlpha * tint.a);
    if (M == Mode::White && a == 255) return texel;
    if (a == 0) return dst;
    uint32_t colour = texel;
    if constexpr (M == Mode::Tinted) {
        colour = Div255(((texel >> 16) & 255) * tint.r) << 16 |
                 Div255(((texel >> 8) & 255) * tint.g) << 8 | Div255((texel & 255) * tint.b);
    } else if constexpr (M == Mode::Additive) {
        colour = AddClamped(texel, tint.rgb);
    }
    return OPAQUE | Mix(colour, dst, a);
}

// How a texel position picks its colour: the texel it falls in (exact for pictures drawn at
// their own size, even turned by right angles) or the four nearest blended by distance (for
// everything scaled or turned otherwise, as a graphics device's linear filtering does).
enum class Filter { Nearest, Linear };

// Blends two pixels, w256 of 256 parts of the second.
[[gnu::always_inline]] inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w256) {
    const uint32_t keep = 256 - w256;
    const uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w256) >> 8;
    const uint32_t ag = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w256;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// The texel colour at a position in 16.16 fixed point (texel units), held to the page.
template <Filter F>
[[gnu::always_inline]] inline uint32_t Sample(const Texels& tex, int32_t u, int32_t v) {
    if constexpr (F == Filter::Nearest) {
        const int x = std::clamp(u >> 16, tex.minX, tex.maxX);
        return tex.Row(std::clamp(v >> 16, tex.minY, tex.maxY))[x];
    } else {
        // Texel centres lie at half positions.
        const int32_t cu = u - 0x8000, cv = v - 0x8000;
        const int x0 = std::clamp(cu >> 16, tex.minX, tex.maxX);
        const int y0 = std::clamp(cv >> 16, tex.minY, tex.maxY);
        const int x1 = std::min(x0 + 1, tex.maxX), y1 = std::min(y0 + 1, tex.maxY);
        const uint32_t fx = (static_cast<uint32_t>(cu) >> 8) & 0xFF;
        const uint32_t fy = (static_cast<uint32_t>(cv) >> 8) & 0xFF;
        const uint32_t* r0 = tex.Row(y0);
        const uint32_t* r1 = tex.Row(y1);
        if ((r0[x0] | r0[x1] | r1[x0] | r1[x1]) >> 24 == 0) return 0;
        return Lerp(Lerp(r0[x0], r0[x1], fx), Lerp(r1[x0], r1[x1], fx), fy);
    }
}

#if defined(__SSE2__)
// Four pixels at a time, each colour channel in a 16-bit lane: the same sums as the one-pixel
// code above, so both give the same picture.
namespace four {

struct TintLanes {
    __m128i colour;  // b, g, r, 255 of the tint, twice (two pixels' lanes)
    __m128i alpha;   // the tint's alpha in every lane
    __m128i added;   // the tint's colour as pixel bytes, alpha 0
};

inline TintLanes LanesOf(const Tint& t) {
    const auto b = static_cast<short>(t.b), g = static_cast<short>(t.g),
               r = static_cast<short>(t.r);
    return {_mm_setr_epi16(b, g, r, 255, b, g, r, 255), _mm_set1_epi16(static_cast<short>(t.a)),
            _mm_set1_epi32(static_cast<int>(t.rgb))};
}

// x / 255 rounded, as Div255.
[[gnu::always_inline]] inline __m128i Div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// (c a + d (255 - a)) / 255 rounded, as Mix.
[[gnu::always_inline]] inline __m128i Mix(__m128i c, __m128i d, __m128i a) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(c, a),
                                    _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied into its four lanes.
[[gnu::always_inline]] inline __m128i AlphaLanes(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
}

template <Mode M>
[[gnu::always_inline]] inline __m128i ShadeHalf(__m128i colour, __m128i dst, const Tint& tint,
                                                const TintLanes& lanes) {
    __m128i a = AlphaLanes(colour);
    if (tint.a != 255) a = Div255(_mm_mullo_epi16(a, lanes.alpha));
    if constexpr (M == Mode::Tinted) colour = Div255(_mm_mullo_epi16(colour, lanes.colour));
    return Mix(colour, dst, a);
}

// Four texels laid over four pixels.
template <Mode M>
[[gnu::always_inline]] inline void Shade(uint32_t* dst, __m128i texels, const Tint& tint,
                                         const TintLanes& lanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_srli_epi32(texels, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) return;
    __m128i colour = texels;
    if constexpr (M == Mode::Additive) colour = _mm_adds_epu8(texels, lanes.added);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i lo =
        ShadeHalf<M>(_mm_unpacklo_epi8(colour, zero), _mm_unpacklo_epi8(d, zero), tint, lanes);
    const __m128i hi =
        ShadeHalf<M>(_mm_unpackhi_epi8(colour, zero), _mm_unpackhi_epi8(d, zero), tint, lanes);
    const __m128i out =
        _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(OPAQUE)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

// a (256 - w) + b w, over 256, per 16-bit lane.
[[gnu::always_inline]] inline __m128i Lerp(__m128i a, __m128i b, __m128i w) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, w)), 8);
}

// Lerp of four pixel pairs as Lerp of packed pixels does it; w holds each pixel's weight.
[[gnu::always_inline]] inline __m128i LerpPixels(__m128i a, __m128i b, __m128i wLo, __m128i wHi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Lerp(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wLo);
    const __m128i hi = Lerp(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wHi);
    return _mm_packus_epi16(lo, hi);
}

// Leaves the pixels not yet shaded (fewer than four) to the one-pixel code; returns how many
// it shaded.
template <Mode M, Filter F>
int UprightRun(uint32_t* dst, int n, const Texels& tex, int32_t& u, int32_t v, int32_t du,
               const Tint& tint) {
    const TintLanes lanes = LanesOf(tint);
    int i = 0;
    if constexpr (F == Filter::Nearest) {
        const uint32_t* row = tex.Row(std::clamp(v >> 16, tex.minY, tex.maxY));
        for (; i + 4 <= n; i += 4, u += 4 * du) {
            const auto at = [&](int k) {
                return static_cast<int>(row[std::clamp((u + k * du) >> 16, tex.minX, tex.maxX)]);
            };
            Shade<M>(dst + i, _mm_setr_epi32(at(0), at(1), at(2), at(3)), tint, lanes);
        }
    } else {
        const int32_t cv = v - 0x8000;
        const int y0 = std::clamp(cv >> 16, tex.minY, tex.maxY), y1 = std::min(y0 + 1, tex.maxY);
        const auto fy = static_cast<short>((static_cast<uint32_t>(cv) >> 8) & 0xFF);
        const __m128i wy = _mm_set1_epi16(fy);
        const uint32_t* r0 = tex.Row(y0);
        const uint32_t* r1 = tex.Row(y1);
        for (; i + 4 <= n; i += 4, u += 4 * du) {
            int x0[4], x1[4];
            short fx[4];
            for (int k = 0; k < 4; ++k) {
                const int32_t cu = u + k * du - 0x8000;
                x0[k] = std::clamp(cu >> 16, tex.minX, tex.maxX);
                x1[k] = std::min(x0[k] + 1, tex.maxX);
                fx[k] = static_cast<short>((static_cast<uint32_t>(cu) >> 8) & 0xFF);
            }
            const auto gather = [](const uint32_t* row, const int* x) {
                return _mm_setr_epi32(static_cast<int>(row[x[0]]), static_cast<int>(row[x[1]]),
                                      static_cast<int>(row[x[2]]), static_cast<int>(row[x[3]]));
            };
            const __m128i a = gather(r0, x0), b = gather(r0, x1);
            const __m128i c = gather(r1, x0), d = gather(r1, x1);
            const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(any, 24), _mm_setzero_si128())) ==
                0xFFFF)
                continue;
            // Down each column first, as the one-pixel code does, then across.
            const __m128i left = fy == 0 ? a : LerpPixels(a, c, wy, wy);
            const __m128i right = fy == 0 ? b : LerpPixels(b, d, wy, wy);
            const __m128i wLo =
                _mm_setr_epi16(fx[0], fx[0], fx[0], fx[0], fx[1], fx[1], fx[1], fx[1]);
            const __m128i wHi =
                _mm_setr_epi16(fx[2], fx[2], fx[2], fx[2], fx[3], fx[3], fx[3], fx[3]);
            Shade<M>(dst + i, LerpPixels(left, right, wLo, wHi), tint, lanes);
        }
    }
    return i;
}

}  // namespace four
#endif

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
// it): each position is worked out afresh and held to the page's edge first.
template <Mode M, Filter F>
void ShadeRunFar(uint32_t* dst, int n, const Texels& tex, double u, double v, double du, double dv,
                 const Tint& tint) {
    const double minU = tex.minX, maxU = tex.maxX + 1, minV = tex.minY, maxV = tex.maxY + 1;
    for (int i = 0; i < n; ++i) {
        const double pu = std::clamp(u + du * i, minU, maxU) * 65536.0;
        const double pv = std::clamp(v + dv * i, minV, maxV) * 65536.0;
        const uint32_t texel = Sample<F>(tex, static_cast<int32_t>(pu), static_cast<int32_t>(pv));
        if ((texel >> 24) == 0) continue;
        dst[i] = Shade<M>(dst[i], texel, tint);
    }
}

// Narrows [first, end) of pixel columns to those with 0 <= a + b x < 1, where a is the value
// at the centre of column 0 and b its change per column.
void NarrowColumns(double a, double b, int& first, int& end) {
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
    int texMinX, texMaxX, texMinY, texMaxY;  // the picture's texels on the page
    bool nearest;                            // drawn at its own size: texels map to pixels 1:1

    // False when the quad is flat, not finite, or covers no row of the target.
    bool Make(const FDrawQuad& q, const FPixelImage& page, const FPixelTarget& target, float halfW,
              float halfH, float sx, float sy) {
        double px[4], py[4];
        for (int i = 0; i < 4; ++i) {
            px[i] = (static_cast<double>(q.corners[i].x) + halfW) * sx;
            py[i] = (halfH - static_cast<double>(q.corners[i].y)) * sy;
        }
        // The parallelogram spanned at corner 0 by the top edge (s) and the left edge (t).
        const double e1x = px[1] - px[0], e1y = py[1] - py[0];
        const double e2x = px[3] - px[0], e2y = py[3] - py[0];
        const double det = e1x * e2y - e1y * e2x;
        if (!(std::abs(det) > 1e-9) || !std::isfinite(det)) return false;
        const double top = std::min({py[0], py[1], py[2], py[3]});
        const double bottom = std::max({py[0], py[1], py[2], py[3]});
        firstRow = static_cast<int>(std::max(0.0, std::floor(top)));
        endRow = static_cast<int>(std::min<double>(target.height, std::ceil(bottom)));
        if (firstRow >= endRow) return false;
        px0 = px[0];
        py0 = py[0];
        dsdx = e2y / det;
        dsdy = -e2x / det;
        dtdx = -e1y / det;
        dtdy = e1x / det;
        const double pw = page.width, ph = page.height;
        double uMin = q.uv[0].x, uMax = uMin, vMin = q.uv[0].y, vMax = vMin;
        for (const FVector2& uv : q.uv) {
            uMin = std::min<double>(uMin, uv.x);
            uMax = std::max<double>(uMax, uv.x);
            vMin = std::min<double>(vMin, uv.y);
            vMax = std::max<double>(vMax, uv.y);
        }
        constexpr double EDGE = 1e-3;
        auto texel = [](double at, int size) {
            return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(size - 1)));
        };
        texMinX = texel(std::floor(uMin * pw + EDGE), page.width);
        texMaxX = std::max(texMinX, texel(std::ceil(uMax * pw - EDGE) - 1, page.width));
        texMinY = texel(std::floor(vMin * ph + EDGE), page.height);
        texMaxY = std::max(texMinY, texel(std::ceil(vMax * ph - EDGE) - 1, page.height));
        u0 = q.uv[0].x * pw;
        v0 = q.uv[0].y * ph;
        uds = (q.uv[1].x - q.uv[0].x) * pw;
        vds = (q.uv[1].y - q.uv[0].y) * ph;
        udt = (q.uv[3].x - q.uv[0].x) * pw;
        vdt = (q.uv[3].y - q.uv[0].y) * ph;
        dudx = uds * dsdx + udt * dtdx;
        dvdx = vds * dsdx + vdt * dtdx;
        const double dudy = uds * dsdy + udt * dtdy, dvdy = vds * dsdy + vdt * dtdy;
        auto unit = [](double a, double b) {
            constexpr double EPS = 1e-3;
            return (std::abs(std::abs(a) - 1) < EPS && std::abs(b) < EPS);
        };
        nearest = (unit(dudx, dvdx) && unit(dvdy, dudy)) || (unit(dvdx, dudx) && unit(dudy, dvdy));
        if (nearest) {
            // Texel edges that fall exactly on pixel centres are taken the same way everywhere.
            u0 += 1.0 / 512;
            v0 += 1.0 / 512;
        }
        return true;
    }
};

template <Mode M, Filter F>
void DrawRows(const QuadGeometry& g, const FPixelImage& page, const FPixelTarget& target,
              const Tint& tint, int bandFirst, int bandEnd) {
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
        if (onPage) {
            ShadeRun<M, F>(dst, n, tex, static_cast<int32_t>(u * FIXED),
                           static_cast<int32_t>(v * FIXED), du, dv, tint);
        } else {
            ShadeRunFar<M, F>(dst, n, tex, u, v, g.dudx, g.dvdx, tint);
        }
    }
}

}  // namespace

// A quad ready to be drawn band by band.
struct FSoftRenderer::PreparedQuad {
    QuadGeometry geometry;
    Tint tint;
    Mode mode;
    const FPixelImage* page;
};

namespace {

template <Mode M>
void DrawBand(const QuadGeometry& g, const FPixelImage& page, const FPixelTarget& target,
              const Tint& tint, int bandFirst, int bandEnd) {
    if (g.nearest) {
        DrawRows<M, Filter::Nearest>(g, page, target, tint, bandFirst, bandEnd);
    } else {
        DrawRows<M, Filter::Linear>(g, page, target, tint, bandFirst, bandEnd);
    }
}

// Whether the quad lies along the axes and reaches past every edge of the target.
bool CoversTarget(const FDrawQuad& q, const FPixelTarget& target, float halfW, float halfH,
                  float sx, float sy) {
    const FVector2 e1 = q.corners[1] - q.corners[0], e2 = q.corners[3] - q.corners[0];
    const bool alongAxes = (e1.y == 0 && e2.x == 0) || (e1.x == 0 && e2.y == 0);
    if (!alongAxes) return false;
    float left = q.corners[0].x, right = left, bottom = q.corners[0].y, top = bottom;
    for (const FVector2& c : q.corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return (left + halfW) * sx <= 0 && (right + halfW) * sx >= target.width &&
           (halfH - top) * sy <= 0 && (halfH - bottom) * sy >= target.height;
}

}  // namespace

FSoftRenderer::FSoftRenderer(int workerThreads)
    : _workers(workerThreads), _drawBand([this](int band) { DrawBandOfRows(band); }) {}

FSoftRenderer::~FSoftRenderer() = default;

void FSoftRenderer::SetPage(int index, FPixelImage picture) {
    if (index < 0) return;
    if (_pages.size() <= static_cast<size_t>(index)) _pages.resize(static_cast<size_t>(index) + 1);
    _pages[static_cast<size_t>(index)] = std::move(picture);
    _opaque.clear();
}

const FPixelImage* FSoftRenderer::Page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _pages.size()) return nullptr;
    const FPixelImage& page = _pages[static_cast<size_t>(index)];
    return page.Empty() ? nullptr : &page;
}

bool FSoftRenderer::IsOpaque(int pageIndex, const FDrawQuad& q) {
    const FPixelImage* page = Page(pageIndex);
    if (!page) return false;
    float u0 = q.uv[0].x, u1 = u0, v0 = q.uv[0].y, v1 = v0;
    for (const FVector2& uv : q.uv) {
        u0 = std::min(u0, uv.x);
        u1 = std::max(u1, uv.x);
        v0 = std::min(v0, uv.y);
        v1 = std::max(v1, uv.y);
    }
    // The texel rectangle: blending at its edges stays inside it.
    const int x0 = std::clamp(static_cast<int>(std::floor(u0 * page->width)), 0, page->width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * page->width)), 0, page->width);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0 * page->height)), 0, page->height);
    const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * page->height)), 0, page->height);
    const std::array<int, 5> key{pageIndex, x0, y0, x1, y1};
    if (auto known = _opaque.find(key); known != _opaque.end()) return known->second;
    bool opaque = x0 < x1 && y0 < y1;
    for (int y = y0; y < y1 && opaque; ++y) {
        for (int x = x0; x < x1 && opaque; ++x)
            opaque = (page->At(x, y) >> 24) == 255;
    }
    _opaque.emplace(key, opaque);
    return opaque;
}

void FSoftRenderer::Render(const FDrawList& list, const FPixelTarget& target, float stageWidth,
                           float stageHeight) {
    _drawn = 0;
    _prepared.clear();
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    const bool stageOk = stageWidth > 0 && stageHeight > 0;
    const float sx = stageOk ? target.width / stageWidth : 0;
    const float sy = stageOk ? target.height / stageHeight : 0;
    const float halfW = stageWidth / 2, halfH = stageHeight / 2;
    for (size_t i = 0; stageOk && i < list.quads.size(); ++i) {
        const FDrawQuad& q = list.quads[i];
        PreparedQuad p;
        p.tint = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a), 0};
        p.tint.rgb = p.tint.r << 16 | p.tint.g << 8 | p.tint.b;
        p.page = Page(q.page);
        if (p.tint.a == 0 || !p.page) continue;
        if (!p.geometry.Make(q, *p.page, target, halfW, halfH, sx, sy)) continue;
        p.mode = q.shader == FShader::AdditiveColor                      ? Mode::Additive
                 : p.tint.r == 255 && p.tint.g == 255 && p.tint.b == 255 ? Mode::White
                                                                         : Mode::Tinted;
        // An opaque picture over the whole target hides everything drawn before it.
        if (p.tint.a == 255 && CoversTarget(q, target, halfW, halfH, sx, sy) && IsOpaque(q.page, q))
            _prepared.clear();
        _prepared.push_back(p);
    }
    _drawn = static_cast<int>(_prepared.size());

    // Bands of rows, each cleared and drawn on its own: every pixel still sees the quads in
    // list order, whichever thread draws its band.
    _target = target;
    _workers.Run((target.height + BAND_ROWS - 1) / BAND_ROWS, _drawBand);
}

void FSoftRenderer::DrawBandOfRows(int band) {
    const FPixelTarget& target = _target;
    const int first = band * BAND_ROWS, end = std::min(target.height, first + BAND_ROWS);
    for (int row = first; row < end; ++row) {
        uint32_t* line = target.pixels + static_cast<size_t>(row) * target.pitch;
        std::fill(line, line + target.width, OPAQUE);
    }
    for (const PreparedQuad& p : _prepared) {
        if (p.geometry.endRow <= first || p.geometry.firstRow >= end) continue;
        switch (p.mode) {
            case Mode::White:
                DrawBand<Mode::White>(p.geometry, *p.page, target, p.tint, first, end);
                break;
            case Mode::Tinted:
                DrawBand<Mode::Tinted>(p.geometry, *p.page, target, p.tint, first, end);
                break;
            case Mode::Additive:
                DrawBand<Mode::Additive>(p.geometry, *p.page, target, p.tint, first, end);
                break;
        }
    }
}

}  // namespace tavix
