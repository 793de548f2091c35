#include "platform/render/FMipLevels.h"

#include <array>
#include <cstdint>

namespace tavix {

namespace {

// Division by a sum of four alphas (1 to 1020) as a multiplication: for every numerator below
// 2^19 (a channel's sum, 255 × 1020 at most, plus half the divisor), (n × RECIPROCAL[d]) >> 29
// equals n / d exactly (m = ceil(2^29 / d), and 2^29 ≥ 2^19 × d). Three divisions a pixel were
// most of the time a page's levels took.
constexpr int RECIPROCAL_SHIFT = 29;
const std::array<uint64_t, 1021>& Reciprocals() {
    static const std::array<uint64_t, 1021> table = [] {
        std::array<uint64_t, 1021> t{};
        for (uint64_t d = 1; d < t.size(); ++d)
            t[d] = ((uint64_t{1} << RECIPROCAL_SHIFT) + d - 1) / d;
        return t;
    }();
    return table;
}

inline uint32_t Divided(uint32_t n, uint64_t reciprocal) {
    return static_cast<uint32_t>((n * reciprocal) >> RECIPROCAL_SHIFT);
}

FPixelImage Halve(const FPixelImage& from) {
    const std::array<uint64_t, 1021>& reciprocals = Reciprocals();
    FPixelImage to(from.width / 2, from.height / 2);
    for (int y = 0; y < to.height; ++y) {
        const uint32_t* r0 = &from.pixels[static_cast<size_t>(2 * y) * from.width];
        const uint32_t* r1 = r0 + from.width;
        uint32_t* out = &to.pixels[static_cast<size_t>(y) * to.width];
        for (int x = 0; x < to.width; ++x) {
            const uint32_t four[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
            uint32_t alpha = 0, r = 0, g = 0, b = 0;
            for (uint32_t p : four) {
                const uint32_t a = p >> 24;
                alpha += a;
                r += ((p >> 16) & 255) * a;
                g += ((p >> 8) & 255) * a;
                b += (p & 255) * a;
            }
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            const uint32_t half = alpha / 2;
            const uint64_t by = reciprocals[alpha];
            out[x] = ((alpha + 2) / 4) << 24 | Divided(r + half, by) << 16 |
                     Divided(g + half, by) << 8 | Divided(b + half, by);
        }
    }
    return to;
}

}  // namespace

int MipLevelCount(int width, int height, int smallest) {
    int count = 0;
    while (width / 2 >= smallest && height / 2 >= smallest) {
        width /= 2;
        height /= 2;
        ++count;
    }
    return count;
}

std::vector<FPixelImage> MakeMipLevels(const FPixelImage& picture, int smallest) {
    std::vector<FPixelImage> levels;
    const FPixelImage* last = &picture;
    while (last->width / 2 >= smallest && last->height / 2 >= smallest) {
        levels.push_back(Halve(*last));
        last = &levels.back();
    }
    return levels;
}

}  // namespace tavix
