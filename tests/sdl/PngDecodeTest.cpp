// The page decoder against SDL_image on PNGs made here with every row filter, and on damaged
// and other kinds of PNG files; the general decoder against SDL_image on those other kinds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/LibpngCodec.h"
#include "platform/sdl/PngDecode.h"
#include "platform/sdl/SdlPagePicture.h"

namespace tavix {
namespace {

using Bytes = std::vector<uint8_t>;

// The most significant byte comes first, as PNG stores its numbers: 37 becomes 0, 0, 0, 37.
void PutBigEndian(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Appends one PNG chunk: length, four-letter type, body, checksum. The length counts the body
// alone, while the checksum covers type and body, which is why those two are joined first. An
// empty body is fine, as IEND has.
void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBigEndian(out, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// Picks whichever of left, up and up-left is nearest to a + b - c. With a = 10, b = 20, c = 15 the
// distances are 5, 5 and 0, so 15 is returned. Ties go to a, then b; encoder and decoder must
// agree on that order, or the rows come out wrong.
int Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Keeps the source pixels beside the encoded file, so that a decoded picture can be checked
// without trusting another decoder.
struct Png {
    int width = 0, height = 0, bpp = 4;
    Bytes pixels;  // rows of R, G, B (, A)
    Bytes file;
};

// A PNG of random pixels whose rows use every filter, the Paeth filter also in runs of three
// (the decoder takes two such rows at once), written as a PNG encoder would (the image data
// split over several IDAT chunks). Optional hooks spoil the raw rows or
// the finished file.
Png MakePng(int width, int height, int bpp, unsigned seed,
            const std::function<void(Bytes&)>& spoilRaw = {}) {
    Png png{width, height, bpp, {}, {}};
    // A fixed seed gives the same pixels for the same arguments within a run, so a spoiled picture
    // differs from the good one only by its damage.
    std::srand(seed);
    const size_t stride = static_cast<size_t>(width) * bpp;
    // Smooth-ish pixels, so that prediction matters, with noise so that every branch is taken.
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < stride; ++i)
            png.pixels.push_back(static_cast<uint8_t>((i * 7 + y * 5) / 3 + std::rand() % 40));
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        // Rows 0 to 7 get the filters 4, 4, 4, 3, 4, 0, 1, 2, so eight rows are enough to meet all
        // five.
        const int filter = y % 8 < 3 ? 4 : y % 5;
        raw.push_back(static_cast<uint8_t>(filter));
        const uint8_t* row = &png.pixels[y * stride];
        // The first row has nothing above it; PNG counts those bytes as 0.
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel one pixel back, so bpp bytes and not one; for
            // the first pixel it counts as 0.
            const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= static_cast<size_t>(bpp) ? up[i - bpp] : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : 0;
            // The difference wraps modulo 256: a byte 3 predicted as 250 is stored as 9, and the
            // decoder gets 250 + 9 = 259, which is 3 again.
            raw.push_back(static_cast<uint8_t>(row[i] - predicted));
        }
    }
    // Done before compressing, so that the zlib and chunk checksums fit the spoiled rows and only
    // the row data itself is wrong.
    if (spoilRaw) spoilRaw(raw);
    libdeflate_compressor* deflater = libdeflate_alloc_compressor(6);
    // Sized for the worst case first, then cut to the length the compressor returns.
    Bytes compressed(libdeflate_zlib_compress_bound(deflater, raw.size()));
    compressed.resize(libdeflate_zlib_compress(deflater, raw.data(), raw.size(), compressed.data(),
                                               compressed.size()));
    libdeflate_free_compressor(deflater);
    png.file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then compression, filter method and
    // interlacing, all 0.
    for (uint8_t b : {uint8_t{8}, uint8_t(bpp == 4 ? 6 : 2), uint8_t{0}, uint8_t{0}, uint8_t{0}})
        header.push_back(b);
    PutChunk(png.file, "IHDR", header);
    // An optional chunk with no bearing on the pixels, which a decoder has to step over.
    PutChunk(png.file, "tEXt", Bytes{'a', 0, 'b'});
    // The pieces are cut at any byte of the stream: 2500 bytes give chunks of 1000, 1000 and 500.
    // A decoder has to join them before or while inflating.
    for (size_t at = 0; at < compressed.size(); at += 1000)
        PutChunk(png.file, "IDAT",
                 Bytes(compressed.begin() + at,
                       compressed.begin() + std::min(compressed.size(), at + 1000)));
    PutChunk(png.file, "IEND", {});
    return png;
}

// The source pixel packed as 0xAARRGGBB, the layout FPixelImage::At is compared in; RGB pictures
// count as opaque.
uint32_t Argb(const Png& png, int x, int y) {
    const uint8_t* p = &png.pixels[(static_cast<size_t>(y) * png.width + x) * png.bpp];
    const uint32_t alpha = png.bpp == 4 ? p[3] : 255;
    return (alpha << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// Decodes with SDL_image as the reference. The result is an empty image if loading or converting
// fails, so callers compare the sizes before they look at pixels. The 1 passed to IMG_LoadTyped_RW
// hands it the stream to close.
FPixelImage WithSdlImage(const Bytes& file) {
    SDL_Surface* s =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, "PNG");
    // Grey and palette pictures come as 8-bit surfaces with a palette.
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // The conversion made a surface of its own, so the loaded one is freed whether or not that
    // worked.
    if (s) SDL_FreeSurface(s);
    if (!argb) return {};
    std::string message;
    FPixelImage image = ToPixelImage(argb, message);
    SDL_FreeSurface(argb);
    return image;
}

TEST(PngDecode, EveryRowFilterDecodesToThePixelsAsSdlImageSeesThem) {
    // Widths that are and are not a multiple of anything, RGBA and RGB.
    for (const auto& [w, h, bpp] : {std::tuple{37, 23, 4}, std::tuple{64, 15, 4},
                                    std::tuple{29, 11, 3}, std::tuple{1, 6, 4}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(bpp) +
                     " bytes a pixel");
        const Png png = MakePng(w, h, bpp, static_cast<unsigned>(w * h));
        FPixelImage image;
        std::string problem;
        ASSERT_EQ(DecodePng(png.file.data(), png.file.size(), 8192, image, problem),
                  PngDecoded::Done)
            << problem;
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        const FPixelImage reference = WithSdlImage(png.file);
        // Asserted before the loop, because an empty reference must fail here rather than be read
        // out of range.
        ASSERT_EQ(reference.pixels.size(), image.pixels.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Checked against the source pixels as well as SDL_image, so an error shared by
                // both decoders would still show.
                ASSERT_EQ(image.At(x, y), Argb(png, x, y)) << "at " << x << ", " << y;
                ASSERT_EQ(image.At(x, y), reference.At(x, y)) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(PngDecode, DamagedFilesAreRefusedAndOtherKindsLeftToTheGeneralDecoder) {
    const Png good = MakePng(20, 10, 4, 1);
    const size_t ihdrBody = 16;  // signature, length, type
    struct Case {
        const char* what;
        Bytes file;
        PngDecoded want;
    };
    // Works on a copy, so the damage of one case never reaches the next.
    auto spoiled = [&](const std::function<void(Bytes&)>& spoil) {
        Bytes file = good.file;
        spoil(file);
        return file;
    };
    // Changes one byte of the header's 13: 0 to 3 are the width, 4 to 7 the height, 8 the bit
    // depth, 9 the colour type and 12 the interlacing.
    auto withHeader = [&](size_t byte, uint8_t value) {
        Bytes file = good.file;
        file[ihdrBody + byte] = value;
        // The header's checksum made right again: only the value is wrong.
        const uint32_t crc = libdeflate_crc32(0, &file[12], 17);
        for (int i = 0; i < 4; ++i)
            file[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        return file;
    };
    // The width is 20, in the header's byte 3, so clearing that leaves 0 across; a 1 in byte 1
    // makes it 65536 + 20, far over the limit of 1000 used below. The first raw byte is row 0's
    // filter, and 5 is one past the last that PNG defines. The full raw data is 10 * (1 + 80) =
    // 810 bytes, so the short case has 809.
    const Case cases[] = {
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, PngDecoded::Broken},
        {"cut short", Bytes(good.file.begin(), good.file.end() - 200), PngDecoded::Broken},
        {"a changed byte of picture data", spoiled([](Bytes& f) { f[f.size() / 2] ^= 0x10; }),
         PngDecoded::Broken},
        {"a chunk length past the end", spoiled([](Bytes& f) { f[8] = 0x7F; }), PngDecoded::Broken},
        {"no pixels across", withHeader(3, 0), PngDecoded::Broken},
        {"larger than allowed", withHeader(1, 0x01), PngDecoded::Broken},
        {"an unknown row filter", MakePng(20, 10, 4, 1, [](Bytes& raw) { raw[0] = 5; }).file,
         PngDecoded::Broken},
        {"less picture data than the size needs",
         MakePng(20, 10, 4, 1, [](Bytes& raw) { raw.resize(raw.size() - 1); }).file,
         PngDecoded::Broken},
        {"16-bit channels", withHeader(8, 16), PngDecoded::Unsupported},
        {"a palette", withHeader(9, 3), PngDecoded::Unsupported},
        {"grey", withHeader(9, 0), PngDecoded::Unsupported},
        {"interlaced", withHeader(12, 1), PngDecoded::Unsupported},
    };
    for (const Case& c : cases) {
        FPixelImage image;
        std::string problem;
        EXPECT_EQ(DecodePng(c.file.data(), c.file.size(), 1000, image, problem), c.want) << c.what;
        EXPECT_TRUE(image.Empty()) << c.what;
        // Only a broken file comes with a reason; an unsupported one is no error, as another
        // decoder may still take it.
        EXPECT_EQ(problem.empty(), c.want != PngDecoded::Broken) << c.what << ": " << problem;
    }
}

// A PNG of another kind than the baked pages: the given header fields, rows of random bytes
// (filter 0) and the chunks given before the picture data.
Bytes MakeOtherPng(int width, int height, uint8_t depth, uint8_t colourType, int rowBytes,
                   const std::vector<std::pair<const char*, Bytes>>& chunks, unsigned seed) {
    std::srand(seed);
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        // Filter 0 stores the bytes as they are, so the random bytes are the samples themselves.
        raw.push_back(0);
        for (int i = 0; i < rowBytes; ++i)
            raw.push_back(static_cast<uint8_t>(std::rand()));
    }
    libdeflate_compressor* deflater = libdeflate_alloc_compressor(6);
    Bytes compressed(libdeflate_zlib_compress_bound(deflater, raw.size()));
    compressed.resize(libdeflate_zlib_compress(deflater, raw.data(), raw.size(), compressed.data(),
                                               compressed.size()));
    libdeflate_free_compressor(deflater);
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    for (uint8_t b : {depth, colourType, uint8_t{0}, uint8_t{0}, uint8_t{0}})
        header.push_back(b);
    PutChunk(file, "IHDR", header);
    // Written ahead of IDAT, since PNG wants a palette and its transparency known before the
    // picture data.
    for (const auto& [type, body] : chunks)
        PutChunk(file, type, body);
    PutChunk(file, "IDAT", compressed);
    PutChunk(file, "IEND", {});
    return file;
}

TEST(PngDecode, OtherKindsDecodeThroughLibpngAsSdlImageSeesThem) {
    Bytes palette;
    // Entry k starts with 111 * k modulo 256; as 111 is odd, no two of the 256 entries are the
    // same colour, and a wrong index shows.
    for (int i = 0; i < 256 * 3; ++i)
        palette.push_back(static_cast<uint8_t>(i * 37));
    // Alpha values for the first four palette entries; PNG treats the entries beyond the list as
    // opaque.
    const Bytes someTransparent = {0, 80, 255, 3};
    // An odd width leaves the packed rows ending inside a byte: 13 pixels of 2 bits are 26 bits in
    // 4 bytes, and of 4 bits 52 bits in 7 bytes.
    const int w = 13, h = 7;
    struct Case {
        const char* what;
        Bytes file;
    };
    // Random bytes must be valid samples in every kind. That is why the 8-bit palette has all 256
    // entries and the 4-bit one 16: no index can point past the end.
    const Case cases[] = {
        {"grey", MakeOtherPng(w, h, 8, 0, w, {}, 1)},
        {"grey with alpha", MakeOtherPng(w, h, 8, 4, 2 * w, {}, 2)},
        {"2-bit grey", MakeOtherPng(w, h, 2, 0, (2 * w + 7) / 8, {}, 3)},
        {"a palette with transparency",
         MakeOtherPng(w, h, 8, 3, w, {{"PLTE", palette}, {"tRNS", someTransparent}}, 4)},
        {"a 4-bit palette",
         MakeOtherPng(w, h, 4, 3, (4 * w + 7) / 8,
                      {{"PLTE", Bytes(palette.begin(), palette.begin() + 16 * 3)}}, 5)},
        {"16-bit RGBA", MakeOtherPng(w, h, 16, 6, 8 * w, {}, 6)},
        {"16-bit RGB", MakeOtherPng(w, h, 16, 2, 6 * w, {}, 7)},
    };
    for (const Case& c : cases) {
        FPixelImage ours;
        std::string problem;
        // The page decoder has to decline first, with Unsupported and not Broken; the same bytes
        // then go to the general decoder.
        EXPECT_EQ(DecodePng(c.file.data(), c.file.size(), 1000, ours, problem),
                  PngDecoded::Unsupported)
            << c.what;
        ours = DecodeAnyPng(c.file.data(), c.file.size(), 1000, problem);
        ASSERT_FALSE(ours.Empty()) << c.what << ": " << problem;
        const FPixelImage reference = WithSdlImage(c.file);
        ASSERT_EQ(ours.width, w) << c.what;
        ASSERT_EQ(ours.height, h) << c.what;
        ASSERT_EQ(reference.pixels.size(), ours.pixels.size()) << c.what;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(ours.At(x, y), reference.At(x, y)) << c.what << " at " << x << ", " << y;
    }
    // Damaged, or larger than allowed: refused with a reason.
    const Bytes grey = cases[0].file;
    std::string problem;
    // The 30 bytes cut off are the whole IEND chunk (12 bytes), the checksum of IDAT and the last
    // 14 bytes of its data.
    EXPECT_TRUE(DecodeAnyPng(grey.data(), grey.size() - 30, 1000, problem).Empty());
    EXPECT_FALSE(problem.empty());
    // The picture is 13 pixels wide, so a limit of 12 is just too small for it.
    EXPECT_TRUE(DecodeAnyPng(grey.data(), grey.size(), 12, problem).Empty());
    EXPECT_FALSE(problem.empty());
    // Five bytes do not even hold the 8-byte signature.
    EXPECT_TRUE(DecodeAnyPng(grey.data(), 5, 1000, problem).Empty());
    EXPECT_FALSE(problem.empty());
}

}  // namespace
}  // namespace tavix
