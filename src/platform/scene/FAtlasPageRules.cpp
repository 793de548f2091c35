/*
 * Decides from a picture file's first bytes, without decoding it, whether it can serve as an atlas
 * page. ReadPageFile loads the file and passes its bytes to CheckPageHeader, which picks the
 * parser for the format, bounds the declared size and leaves the comparison with the atlas to
 * CheckPageSize. The parsers answer a mismatch with an empty optional, which CheckPageHeader turns
 * into a message. The checks write the message only on refusal, so an earlier text survives a
 * success.
 */
#include "platform/scene/FAtlasPageRules.h"

#include <cstring>

#include "platform/storage/FileRead.h"

namespace tavix {

namespace {
uint32_t BigEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, as a byte of 0x80 or more moved up 24 bits would not
    // fit a signed int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t LittleEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    // Starts at the last, most significant byte: 57 02 00 (hex) becomes 0x257, or 599, which a
    // "less one" field means as 600.
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

std::string SizeText(uint64_t width, uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}
}  // namespace

std::optional<FPngSize> ReadPngSize(const uint8_t* data, size_t size) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so the reads below, which end at byte 23, stay inside the data.
    if (size < PNG_HEADER_BYTES || std::memcmp(data, SIGNATURE, sizeof SIGNATURE) != 0)
        return std::nullopt;
    // The first chunk is always IHDR, 13 bytes long, starting with the width and height.
    if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    return FPngSize{BigEndian32(data + 16), BigEndian32(data + 20)};
}

std::optional<FPngSize> ReadWebpSize(const uint8_t* data, size_t size) {
    // Twenty bytes cover the 12-byte RIFF header and the first chunk's tag and length; each branch
    // then tests for the further bytes it reads.
    if (size < 20 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0)
        return std::nullopt;
    const uint8_t* chunk = data + 12;
    const uint8_t* body = data + 20;
    if (std::memcmp(chunk, "VP8X", 4) == 0) {
        // Flags, three reserved bytes, then the canvas's width and height less one, 24 bits each.
        if (size < 30) return std::nullopt;
        return FPngSize{LittleEndian(body + 4, 3) + 1, LittleEndian(body + 7, 3) + 1};
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        // A signature byte, then 14 bits each of width and height less one.
        if (size < 25 || body[0] != 0x2f) return std::nullopt;
        // Width less one fills the low 14 bits and height less one the next 14, so 512 x 256 is
        // stored as 511 | 255 << 14.
        const uint32_t bits = LittleEndian(body + 1, 4);
        return FPngSize{(bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1};
    }
    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        // A key frame's tag and start code, then 14 bits each of width and height (and a scale).
        if (size < 30 || body[3] != 0x9d || body[4] != 0x01 || body[5] != 0x2a) return std::nullopt;
        // The mask drops the two scale bits above each size. Nothing is added here, so a zero can
        // come out, and CheckPageHeader refuses it.
        return FPngSize{LittleEndian(body + 6, 2) & 0x3fff, LittleEndian(body + 8, 2) & 0x3fff};
    }
    return std::nullopt;
}

bool CheckPageHeader(const FAtlasPage& page, const uint8_t* data, size_t size,
                     std::string& message) {
    return CheckPageHeader(page, data, size, FPageFormat::Png, message);
}

bool CheckPageHeader(const FAtlasPage& page, const uint8_t* data, size_t size, FPageFormat format,
                     std::string& message) {
    const std::string file = page.imageFile.string();
    const bool webp = format == FPageFormat::WebP;
    const auto png = webp ? ReadWebpSize(data, size) : ReadPngSize(data, size);
    if (!png) {
        message =
            "Atlas page " + file + (webp ? " is not a WebP picture" : " is not a PNG picture");
        return false;
    }
    // Must come before the casts to int below, since a header can declare values up to 4294967295.
    if (png->width == 0 || png->height == 0 || png->width > MAX_PAGE_SIDE ||
        png->height > MAX_PAGE_SIDE) {
        message = "Atlas page " + file + " declares " + SizeText(png->width, png->height) +
                  " pixels; a page may have at most " + std::to_string(MAX_PAGE_SIDE) + " a side";
        return false;
    }
    return CheckPageSize(page, static_cast<int>(png->width), static_cast<int>(png->height),
                         message);
}

bool CheckPageSize(const FAtlasPage& page, int width, int height, std::string& message) {
    if (width == page.width && height == page.height) return true;
    message = "Atlas page " + page.imageFile.string() + " is " + SizeText(width, height) +
              ", its atlas says " + SizeText(page.width, page.height);
    return false;
}

std::vector<uint8_t> ReadPageFile(const FAtlasPage& page, std::string& message) {
    // A successful check leaves the message alone, so it is emptied here to keep an earlier
    // failure's text from lingering.
    message.clear();
    const FileReadResult read = ReadWholeFile(page.imageFile, MAX_PAGE_FILE_BYTES);
    if (!read.Ok()) {
        message = "Unable to load atlas page " + page.imageFile.string() + ": it " + read.problem;
        return {};
    }
    const auto* data = reinterpret_cast<const uint8_t*>(read.bytes.data());
    if (!CheckPageHeader(page, data, read.bytes.size(), message)) return {};
    return std::vector<uint8_t>(data, data + read.bytes.size());
}

}  // namespace tavix
