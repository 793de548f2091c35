/*
 * Checks what a page image must satisfy before it is decoded: its first bytes must be of the
 * expected format, neither side may be zero or above 8192, and the declared size must match the
 * one its atlas gives. Small builders write PNG and WebP headers byte by byte, so a case can
 * declare a huge size without any picture behind it. Two tables of cases pass those bytes to
 * CheckPageHeader and look for a fragment of the refusal message. The last test takes the same
 * rules through ReadPageFile with a real file in a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/scene/FAtlasPageRules.h"

namespace tavix {
namespace {

// The first bytes of a PNG file declaring the size (the rest of the file does not matter to
// the rules).
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint32_t chunkLength = 13,
                               const char* chunk = "IHDR") {
    // After these eight signature bytes come the chunk length at offset 8, its type at 12, the
    // width at 16 and the height at 20.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // PNG integers are big-endian, so the highest byte goes first: 2048 becomes 00 00 08 00.
    auto put = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(v >> shift));
    };
    put(chunkLength);
    // Copies exactly four characters and no terminating null, so the chunk name must have at least
    // four.
    bytes.insert(bytes.end(), chunk, chunk + 4);
    put(width);
    put(height);
    // The CRC is zero whatever the size, so the accepted cases also require that the check does
    // not depend on it.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, …, CRC
    return bytes;
}

// The first bytes of a WebP file of each kind: its RIFF header, then a lossless bitstream's
// header, a lossy key frame's, or the extended canvas chunk (a lossy page with alpha).
enum class WebpKind { Lossless, Lossy, Extended };
std::vector<uint8_t> WebpHeader(WebpKind kind, uint32_t width, uint32_t height) {
    // The RIFF length is a fixed 65536, unrelated to the real size of the buffer. The first
    // chunk's name lands at offset 12 and its payload at offset 20.
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 1, 0, 'W', 'E', 'B', 'P'};
    // Unlike PNG, RIFF is little-endian: put(1000, 4) writes e8 03 00 00.
    auto put = [&](uint32_t v, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    switch (kind) {
        case WebpKind::Lossless:
            bytes.insert(bytes.end(), {'V', 'P', '8', 'L'});
            put(1000, 4);
            bytes.push_back(0x2f);
            // One 32-bit word holds width - 1 in bits 0 to 13, height - 1 in bits 14 to 27 and the
            // alpha flag in bit 28. For 2048 × 1024 that is 0x7ff | 0x3ff << 14 | 1 << 28 =
            // 0x10ffc7ff.
            put(((height - 1) & 0x3fff) << 14 | ((width - 1) & 0x3fff) | 1u << 28, 4);
            break;
        case WebpKind::Lossy:
            bytes.insert(bytes.end(), {'V', 'P', '8', ' '});
            put(1000, 4);
            // A three-byte frame tag, whose clear lowest bit marks a key frame, then the start
            // code 9d 01 2a at offsets 23 to 25. The sides follow as they are, not reduced by one.
            bytes.insert(bytes.end(), {0x50, 0x2a, 0x00, 0x9d, 0x01, 0x2a});
            put(width, 2);
            put(height, 2);
            break;
        case WebpKind::Extended:
            bytes.insert(bytes.end(), {'V', 'P', '8', 'X'});
            put(10, 4);
            bytes.insert(bytes.end(), {0x10, 0, 0, 0});  // alpha
            // Sides are stored less one in three bytes, so 1 << 24 is the largest that fits,
            // written as ff ff ff.
            put(width - 1, 3);
            put(height - 1, 3);
            break;
    }
    // Zeros in place of picture data, so the buffer does not end right at the size fields.
    bytes.resize(bytes.size() + 8, 0);
    return bytes;
}

// The atlas's side of the comparison; the PNG table expects this file name in its refusals.
FAtlasPage Page(int width, int height) {
    FAtlasPage page;
    page.imageFile = "Atlases/1_main.png";
    page.width = width;
    page.height = height;
    return page;
}

TEST(AtlasPageRules, AHeaderIsCheckedAgainstTheLimitAndItsAtlasBeforeDecoding) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FAtlasPage page;
        const char* refusal;  // part of the message; null where the page may be decoded
    };
    // Its first 20 bytes, used below, hold everything up to the width but lack the height.
    const std::vector<uint8_t> whole = PngHeader(4, 4);
    // 24 bytes, enough to reach the end of a PNG's height field, so length alone is no reason to
    // refuse it.
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0,
                                         0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0};
    // The limit is reported ahead of a mismatch: widths 0 and 0x80000000 come with a 4 × 4 page,
    // yet the message must mention 8192. The second would turn negative as an int and slip under a
    // plain upper bound. The 8193 and 20000 cases agree with their page, so only the limit can
    // refuse them.
    const Case cases[] = {
        {"as its atlas says", PngHeader(2048, 1024), Page(2048, 1024), nullptr},
        {"at the limit", PngHeader(8192, 8192), Page(8192, 8192), nullptr},
        {"one past the limit", PngHeader(8193, 16), Page(8193, 16), "8192"},
        {"a huge declaration", PngHeader(20000, 20000), Page(20000, 20000), "20000x20000"},
        {"wider than a signed int", PngHeader(0x80000000u, 4), Page(4, 4), "8192"},
        {"empty", PngHeader(0, 4), Page(4, 4), "8192"},
        {"another size than its atlas", PngHeader(1024, 1024), Page(2048, 1024), "2048x1024"},
        {"its sides swapped", PngHeader(1024, 2048), Page(2048, 1024), "1024x2048"},
        {"not a PNG", notPng, Page(4, 4), "not a PNG"},
        {"cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 20), Page(4, 4),
         "not a PNG"},
        {"another first chunk", PngHeader(4, 4, 13, "IDAT"), Page(4, 4), "not a PNG"},
        {"an IHDR of another length", PngHeader(4, 4, 12), Page(4, 4), "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        const bool ok = CheckPageHeader(c.page, c.bytes.data(), c.bytes.size(), message);
        EXPECT_EQ(ok, c.refusal == nullptr) << message;
        if (c.refusal) {
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
            EXPECT_NE(message.find("Atlases/1_main.png"), std::string::npos) << message;
        }
    }
}

TEST(AtlasPageRules, TheBrowsersPagesAreWebpsOfEachKindCheckedTheSameWay) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FAtlasPage page;
        const char* refusal;  // part of the message; null where the page may be decoded
    };
    const std::vector<uint8_t> lossless = WebpHeader(WebpKind::Lossless, 2048, 1024);
    // Each variant spoils one byte of a good header: offset 8 is the first letter of "WEBP", 20
    // the lossless signature, 24 the middle of the lossy start code and 15 the last letter of the
    // chunk name.
    std::vector<uint8_t> notWebp = lossless;
    notWebp[8] = 'A';
    std::vector<uint8_t> badSignature = lossless;
    badSignature[20] = 0x2e;
    std::vector<uint8_t> noStartCode = WebpHeader(WebpKind::Lossy, 64, 64);
    noStartCode[24] = 0;
    std::vector<uint8_t> otherChunk = lossless;
    otherChunk[15] = 'Z';
    // The two mismatch cases look for different halves of the message: 64x64 is the atlas's size,
    // 1024x2048 the file's. Cutting at 22 bytes keeps the lossless signature but only one of the
    // four size bytes.
    const Case cases[] = {
        {"lossless", lossless, Page(2048, 1024), nullptr},
        {"lossless at the limit", WebpHeader(WebpKind::Lossless, 8192, 8192), Page(8192, 8192),
         nullptr},
        {"lossy", WebpHeader(WebpKind::Lossy, 1984, 2044), Page(1984, 2044), nullptr},
        {"extended (lossy with alpha)", WebpHeader(WebpKind::Extended, 1984, 2044),
         Page(1984, 2044), nullptr},
        {"extended past the limit", WebpHeader(WebpKind::Extended, 9000, 16), Page(9000, 16),
         "8192"},
        {"a huge extended canvas", WebpHeader(WebpKind::Extended, 1u << 24, 1u << 24), Page(4, 4),
         "16777216x16777216"},
        {"lossy, another size than its atlas", WebpHeader(WebpKind::Lossy, 64, 32), Page(64, 64),
         "64x64"},
        {"lossless, sides swapped", WebpHeader(WebpKind::Lossless, 1024, 2048), Page(2048, 1024),
         "1024x2048"},
        {"a RIFF file of another kind", notWebp, Page(2048, 1024), "not a WebP"},
        {"a lossless header without its signature", badSignature, Page(2048, 1024), "not a WebP"},
        {"a lossy frame without its start code", noStartCode, Page(64, 64), "not a WebP"},
        {"an unknown first chunk", otherChunk, Page(2048, 1024), "not a WebP"},
        {"cut short", std::vector<uint8_t>(lossless.begin(), lossless.begin() + 22),
         Page(2048, 1024), "not a WebP"},
        {"a PNG", PngHeader(2048, 1024), Page(2048, 1024), "not a WebP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        const bool ok =
            CheckPageHeader(c.page, c.bytes.data(), c.bytes.size(), FPageFormat::WebP, message);
        EXPECT_EQ(ok, c.refusal == nullptr) << message;
        if (c.refusal) {
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
        }
    }
    // The desktop's pages stay PNGs.
    std::string message;
    // The overload without a format expects a PNG, so a WebP that passed above is refused here.
    EXPECT_FALSE(CheckPageHeader(Page(2048, 1024), lossless.data(), lossless.size(), message));
    EXPECT_NE(message.find("not a PNG"), std::string::npos) << message;
}

TEST(AtlasPageRules, AFileIsReadWholeOnlyWhenItsHeaderPasses) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tavix-page-rules-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    FAtlasPage page = Page(64, 32);
    page.imageFile = dir / "page.png";
    std::vector<uint8_t> bytes = PngHeader(64, 32);
    bytes.resize(100000, 7);  // stands in for the picture data
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // ReadPageFile opens the file.
    std::ofstream(page.imageFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::string message;
    EXPECT_EQ(ReadPageFile(page, message), bytes);
    EXPECT_TRUE(message.empty()) << message;

    // The file still declares 64 × 32; only the atlas's claim changes. An empty result is the sign
    // of failure, and the message gives the reason.
    page.width = 65;
    EXPECT_TRUE(ReadPageFile(page, message).empty());
    EXPECT_NE(message.find("its atlas says 65x32"), std::string::npos) << message;

    page.imageFile = dir / "missing.png";
    EXPECT_TRUE(ReadPageFile(page, message).empty());
    EXPECT_NE(message.find("missing.png"), std::string::npos) << message;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavix
