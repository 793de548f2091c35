#pragma once
// The software renderer's sums on one pixel: a tint, a texel picked or blended from its page,
// and the texel laid over what is already there. Used by FSoftRenderer only.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tavix::soft {

constexpr uint32_t OPAQUE = 0xFF000000u;

// x / 255, rounded, for x up to 255 × 255.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t ToByte(float v) {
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

}  // namespace tavix::soft
