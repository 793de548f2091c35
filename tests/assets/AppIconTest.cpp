// The application icon comes in every size the desktop and the web manifest name, and as the
// game window's own icon in the asset root, each file really that many pixels square (an icon
// theme files it by the size it claims).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace tavix {
namespace {

struct PngHeader {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int colourType = -1;
};

// The signature and the IHDR chunk, which a PNG must start with.
PngHeader ReadPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 26> b{};
    if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return {};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {};
    auto be32 = [&](size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
               uint32_t(b[at + 3]);
    };
    return {true, be32(16), be32(20), b[25]};
}

TEST(AppIcon, EverySizeIsASquarePngOfThatSizeWithTransparency) {
    struct Icon {
        std::filesystem::path file;
        uint32_t size;
    };
    std::vector<Icon> icons{{test::BakedAssetsDir() / "window_icon.png", 64}};
    for (uint32_t size : {48u, 64u, 128u, 192u, 256u, 512u})
        icons.push_back({std::filesystem::path(TAVIX_TEST_ICONS_DIR) /
                             ("tavix-" + std::to_string(size) + ".png"),
                         size});
    for (const auto& [file, size] : icons) {
        const PngHeader h = ReadPngHeader(file);
        ASSERT_TRUE(h.ok) << file << " is not a PNG";
        EXPECT_EQ(h.width, size) << file;
        EXPECT_EQ(h.height, size) << file;
        EXPECT_EQ(h.colourType, 6) << file << " has no alpha channel for its rounded corners";
    }
}

}  // namespace
}  // namespace tavix
