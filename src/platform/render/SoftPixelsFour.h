#pragma once
// The software renderer's sums on four pixels at a time with SSE2, where the processor has it.
// Used by FSoftRenderer only.
#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/render/SoftPixels.h"

namespace tavix::soft {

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

}  // namespace tavix::soft
#endif
