#pragma once
// The smaller copies of a page that pictures drawn much smaller than their own size are taken
// from: each level half the width and height of the one before, every texel the average of
// the four it stands for (colours weighted by their alpha, so clear texels add no dark edge).
// Without them a picture shrunk to a fifth skips whole strokes of its texels.
#include <cstdint>
#include <vector>

#include "platform/render/FPixelImage.h"

namespace tavix {

// Levels 1, 2, … of the picture, down to the first whose smaller side is under `smallest`.
std::vector<FPixelImage> MakeMipLevels(const FPixelImage& picture, int smallest = 8);

// How many levels MakeMipLevels makes for a picture of this size.
int MipLevelCount(int width, int height, int smallest = 8);

// One row of the next level (`width` texels) from the two rows above it, for a picture that is
// not held whole. Alpha is the top byte of each texel; the other three are treated alike, so
// 0xAARRGGBB texels and R, G, B, A bytes in memory both work.
void HalveRows(const uint32_t* row0, const uint32_t* row1, uint32_t* out, int width);

}  // namespace tavix
