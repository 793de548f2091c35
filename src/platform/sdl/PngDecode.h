#pragma once
// A quick decoder for the kind of PNG the atlas pages are baked as: 8-bit RGB or RGBA, not
// interlaced, no palette. It inflates the image data in one go with libdeflate and undoes the
// row filters straight into 32-bit ARGB, with no intermediate picture: about three times as
// fast as libpng with zlib on a 2048 × 2048 page. Any other kind of PNG is left to a general
// decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/FPixelImage.h"

namespace tavix {

enum class PngDecoded {
    Done,         // the picture is in the image
    Unsupported,  // a valid-looking PNG of another kind: decode it some other way
    Broken,       // not a PNG, or a damaged one (the problem says how)
};

// Decodes the PNG in data; neither side may exceed maxSide pixels. The image is left empty
// unless the result is Done.
PngDecoded DecodePng(const uint8_t* data, size_t size, int maxSide, FPixelImage& image,
                     std::string& problem);

}  // namespace tavix
