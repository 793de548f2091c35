#pragma once
// The smaller copies of a page that pictures drawn much smaller than their own size are taken
// from: each level half the width and height of the one before, every texel the average of
// the four it stands for (colours weighted by their alpha, so clear texels add no dark edge).
// Without them a picture shrunk to a fifth skips whole strokes of its texels.
#include <vector>

#include "platform/render/FPixelImage.h"

namespace tavix {

// Levels 1, 2, … of the picture, down to the first whose smaller side is under `smallest`.
std::vector<FPixelImage> MakeMipLevels(const FPixelImage& picture, int smallest = 8);

// How many levels MakeMipLevels makes for a picture of this size (for a device that makes them
// itself, by the same rule).
int MipLevelCount(int width, int height, int smallest = 8);

}  // namespace tavix
