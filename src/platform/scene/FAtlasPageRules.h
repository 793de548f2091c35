#pragma once
// What an atlas page's picture must be before a backend decodes it: a PNG (the browser's pages:
// a WebP) of at most MAX_PAGE_SIDE pixels a side, of exactly the size its atlas gives. The header
// is read first, so a small file that declares a huge picture is refused before any memory is spent
// on it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/FAtlasManager.h"

namespace tavix {

constexpr int MAX_PAGE_SIDE = 8192;
// A PNG's signature and its IHDR chunk up to the height.
constexpr size_t PNG_HEADER_BYTES = 24;
// A WebP's RIFF header and its first chunk up to the canvas's height.
constexpr size_t WEBP_HEADER_BYTES = 30;
// What the checks need of a file, of either kind.
constexpr size_t PAGE_HEADER_BYTES = WEBP_HEADER_BYTES;
// Twice the pixels of the largest page: no PNG of one needs more.
constexpr size_t MAX_PAGE_FILE_BYTES = size_t{MAX_PAGE_SIDE} * MAX_PAGE_SIDE * 4 * 2;

struct FPngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

enum class FPageFormat { Png, WebP };

// The width and height a PNG's header declares; none when the bytes do not begin a PNG.
std::optional<FPngSize> ReadPngSize(const uint8_t* data, size_t size);
// The canvas size a WebP's header declares (a lossy, lossless or extended file); none when the
// bytes do not begin a WebP.
std::optional<FPngSize> ReadWebpSize(const uint8_t* data, size_t size);

// Whether a page picture whose file begins with these bytes may be decoded; when not, the
// reason, naming the page's file, is in the message. The desktop's pages are PNGs.
bool CheckPageHeader(const FAtlasPage& page, const uint8_t* data, size_t size,
                     std::string& message);
bool CheckPageHeader(const FAtlasPage& page, const uint8_t* data, size_t size, FPageFormat format,
                     std::string& message);

// Whether a decoded picture has the size the page's atlas gives (else the message says why).
bool CheckPageSize(const FAtlasPage& page, int width, int height, std::string& message);

// Reads the page's picture file whole once its header passes CheckPageHeader; empty, with the
// reason in the message, otherwise. Checking and decoding the same bytes leaves no gap for the
// file to change between the two.
std::vector<uint8_t> ReadPageFile(const FAtlasPage& page, std::string& message);

}  // namespace tavix
