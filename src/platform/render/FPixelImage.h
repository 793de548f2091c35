#pragma once
// A picture in memory: rows of 32-bit pixels 0xAARRGGBB, straight (not premultiplied) alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavix {

struct FPixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width × height, row after row

    FPixelImage() = default;
    FPixelImage(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Pixels someone else owns (a surface, a window's buffer), drawn into in place.
struct FPixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // pixels from one row's start to the next's
};

// A rectangle of a picture's pixels: columns [left, right), rows [top, bottom), row 0 at the
// top.
struct FPixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool operator==(const FPixelRect&) const = default;
};

}  // namespace tavix
