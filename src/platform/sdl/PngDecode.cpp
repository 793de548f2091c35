#include "platform/sdl/PngDecode.h"

#include <SDL_endian.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavix {

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool IsType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

uint8_t PaethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

#if defined(__SSE2__)
// The Paeth filter on 4-byte pixels, a pixel's channels at once in 16-bit lanes: the pixel
// from the filtered bytes, given the pixel above (b) and those to its left (a) and above left
// (c), which move on to the next pixel.
inline __m128i PaethPixel(__m128i b, __m128i& a, __m128i& c, const uint8_t* filtered) {
    const __m128i zero = _mm_setzero_si128();
    __m128i pa = _mm_sub_epi16(b, c);  // p - a
    __m128i pb = _mm_sub_epi16(a, c);  // p - b
    __m128i pc = _mm_add_epi16(pa, pb);
    pa = _mm_max_epi16(pa, _mm_sub_epi16(zero, pa));
    pb = _mm_max_epi16(pb, _mm_sub_epi16(zero, pb));
    pc = _mm_max_epi16(pc, _mm_sub_epi16(zero, pc));
    const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    const __m128i takeA = _mm_cmpeq_epi16(least, pa);
    const __m128i takeB = _mm_andnot_si128(takeA, _mm_cmpeq_epi16(least, pb));
    const __m128i takeC = _mm_andnot_si128(_mm_or_si128(takeA, takeB), _mm_set1_epi16(-1));
    const __m128i predicted = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(takeA, a), _mm_and_si128(takeB, b)), _mm_and_si128(takeC, c));
    int32_t bytes;
    std::memcpy(&bytes, filtered, 4);
    const __m128i pixel =
        _mm_add_epi8(_mm_cvtsi32_si128(bytes), _mm_packus_epi16(predicted, predicted));
    a = _mm_unpacklo_epi8(pixel, zero);
    c = b;
    return pixel;
}

inline __m128i Widened(const uint8_t* pixel) {
    int32_t bytes;
    std::memcpy(&bytes, pixel, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), _mm_setzero_si128());
}

inline void Store(uint8_t* pixel, __m128i value) {
    const int32_t bytes = _mm_cvtsi128_si32(value);
    std::memcpy(pixel, &bytes, 4);
}

// One row; each pixel waits for the one to its left.
void PaethRow(uint8_t* row, const uint8_t* prior, size_t length) {
    __m128i a = _mm_setzero_si128(), c = a;
    for (size_t i = 0; i < length; i += 4)
        Store(row + i, PaethPixel(Widened(prior + i), a, c, row + i));
}

// Two rows in one pass, the lower a pixel behind the upper: two chains of waiting run side by
// side, nearly twice as fast as one row after the other.
void PaethRows(uint8_t* upper, uint8_t* lower, const uint8_t* prior, size_t length) {
    __m128i a0 = _mm_setzero_si128(), c0 = a0, a1 = a0, c1 = a0;
    Store(upper, PaethPixel(Widened(prior), a0, c0, upper));
    for (size_t i = 4; i < length; i += 4) {
        const __m128i top = PaethPixel(Widened(prior + i), a0, c0, upper + i);
        const __m128i below = PaethPixel(Widened(upper + i - 4), a1, c1, lower + i - 4);
        Store(upper + i, top);
        Store(lower + i - 4, below);
    }
    Store(lower + length - 4, PaethPixel(Widened(upper + length - 4), a1, c1, lower + length - 4));
}
#endif

// Undoes one row's filter in place; prior is the row above, already unfiltered (zeros for the
// first row), bpp the bytes of a pixel. False for a filter type PNG does not have.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t length, size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = bpp; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i)
                row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
            for (size_t i = bpp; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + prior[i]) >> 1));
            return true;
        case 4:
#if defined(__SSE2__)
            if (bpp == 4) {
                PaethRow(row, prior, length);
                return true;
            }
#endif
            for (size_t i = 0; i < bpp; ++i)
                row[i] = static_cast<uint8_t>(row[i] + prior[i]);
            for (size_t i = bpp; i < length; ++i)
                row[i] = static_cast<uint8_t>(
                    row[i] + PaethPredictor(row[i - bpp], prior[i], prior[i - bpp]));
            return true;
        default:
            return false;
    }
}

PngDecoded Fail(std::string& problem, const char* why) {
    problem = why;
    return PngDecoded::Broken;
}

}  // namespace

PngDecoded DecodePng(const uint8_t* data, size_t size, int maxSide, FPixelImage& image,
                     std::string& problem) {
    image = FPixelImage();
    problem.clear();
    if (size < sizeof SIGNATURE || std::memcmp(data, SIGNATURE, sizeof SIGNATURE) != 0)
        return Fail(problem, "not a PNG file");
    uint32_t width = 0, height = 0;
    size_t bpp = 0;
    std::vector<uint8_t> compressed;
    compressed.reserve(size);
    bool ended = false;
    for (size_t at = sizeof SIGNATURE; !ended;) {
        if (size - at < 12) return Fail(problem, "the PNG file ends inside a chunk");
        const uint32_t length = BigEndian(data + at);
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        if (length > size - at - 12) return Fail(problem, "a PNG chunk runs past the file's end");
        if (libdeflate_crc32(0, type, length + size_t{4}) != BigEndian(body + length))
            return Fail(problem, "a PNG chunk is damaged (its checksum is wrong)");
        const bool first = at == sizeof SIGNATURE;
        at += size_t{length} + 12;
        if (first != IsType(type, "IHDR")) return Fail(problem, "the PNG header is not first");
        if (first) {
            if (length != 13) return Fail(problem, "the PNG header has the wrong length");
            width = BigEndian(body);
            height = BigEndian(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            if (width == 0 || height == 0) return Fail(problem, "the PNG picture has no pixels");
            if (body[10] != 0 || body[11] != 0)
                return Fail(problem, "the PNG file uses an unknown compression or filter method");
            if (depth != 8 || (colour != 2 && colour != 6) || body[12] != 0)
                return PngDecoded::Unsupported;
            if (width > static_cast<uint32_t>(maxSide) || height > static_cast<uint32_t>(maxSide))
                return Fail(problem, "the PNG picture is too large");
            bpp = colour == 6 ? 4 : 3;
        } else if (IsType(type, "IDAT")) {
            compressed.insert(compressed.end(), body, body + length);
        } else if (IsType(type, "IEND")) {
            ended = true;
        } else if (IsType(type, "tRNS") || IsType(type, "PLTE")) {
            // A transparent colour key (or a suggested palette): left to the general decoder.
            return PngDecoded::Unsupported;
        } else if ((type[0] & 0x20) == 0) {
            return PngDecoded::Unsupported;  // a critical chunk this decoder does not know
        }
    }
    if (compressed.empty()) return Fail(problem, "the PNG file has no picture data");

    const size_t stride = width * bpp;
    const size_t rawSize = (stride + 1) * height;
    // Not zeroed first: the decompressor fills every byte or fails.
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawSize]);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return Fail(problem, "no memory to decode the PNG file");
    const libdeflate_result inflated = libdeflate_zlib_decompress(
        inflater, compressed.data(), compressed.size(), raw.get(), rawSize, nullptr);
    libdeflate_free_decompressor(inflater);
    if (inflated != LIBDEFLATE_SUCCESS)
        return Fail(problem, "the PNG picture data is damaged or of the wrong size");

    FPixelImage decoded(static_cast<int>(width), static_cast<int>(height));
    std::vector<uint8_t> zeros(stride, 0);
    const uint8_t* prior = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* line = raw.get() + y * (stride + 1);
        uint8_t* row = line + 1;
#if defined(__SSE2__)
        // Most rows of a baked page use the Paeth filter; two in a row go together.
        uint8_t* next = line + stride + 1;
        if (bpp == 4 && line[0] == 4 && y + 1 < height && next[0] == 4) {
            PaethRows(row, next + 1, prior, stride);
            line[0] = next[0] = 0;  // done: what remains is to copy them out
        }
#endif
        if (!Unfilter(line[0], row, prior, stride, bpp))
            return Fail(problem, "the PNG picture data names an unknown row filter");
        uint32_t* out = decoded.pixels.data() + size_t{y} * width;
        if (bpp == 4) {
            // Bytes R, G, B, A read as one number and red and blue swapped: 0xAARRGGBB.
            for (uint32_t x = 0; x < width; ++x) {
                uint32_t v;
                std::memcpy(&v, row + x * 4, 4);
                v = SDL_SwapLE32(v);
                out[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            }
        } else {
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t* p = row + x * 3;
                out[x] = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            }
        }
        prior = row;
    }
    image = std::move(decoded);
    return PngDecoded::Done;
}

}  // namespace tavix
