#pragma once
// PNG files of every kind read, and 8-bit RGBA PNG files written, through libpng: what the
// quick page decoder (PngDecode) leaves alone (a palette, grey, 16-bit or interlaced pixels),
// the window's icon and screenshots.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/render/FPixelImage.h"

namespace tavix {

// The PNG in data as 32-bit ARGB (16-bit channels cut to their high byte, a palette or grey
// made colour, transparency made alpha); empty, with the reason in the problem, when it is not
// a PNG, is damaged, or a side exceeds maxSide pixels.
FPixelImage DecodeAnyPng(const uint8_t* data, size_t size, int maxSide, std::string& problem);

// Writes rows of 32-bit ARGB pixels (pitch bytes apart) as an 8-bit RGBA PNG; false, with the
// reason in the problem, when the file cannot be written.
bool WriteArgbPng(const std::filesystem::path& file, const uint32_t* pixels, int width, int height,
                  int pitch, std::string& problem);

}  // namespace tavix
