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
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto put = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(v >> shift));
    };
    put(chunkLength);
    bytes.insert(bytes.end(), chunk, chunk + 4);
    put(width);
    put(height);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, …, CRC
    return bytes;
}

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
    const std::vector<uint8_t> whole = PngHeader(4, 4);
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0,
                                         0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0};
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

TEST(AtlasPageRules, AFileIsReadWholeOnlyWhenItsHeaderPasses) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tavix-page-rules-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    FAtlasPage page = Page(64, 32);
    page.imageFile = dir / "page.png";
    std::vector<uint8_t> bytes = PngHeader(64, 32);
    bytes.resize(100000, 7);  // stands in for the picture data
    std::ofstream(page.imageFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::string message;
    EXPECT_EQ(ReadPageFile(page, message), bytes);
    EXPECT_TRUE(message.empty()) << message;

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
