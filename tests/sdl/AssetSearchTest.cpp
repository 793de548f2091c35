// The program finds its assets beside itself (a build tree) before the share folder of its
// prefix (an installation), and names both places when neither is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/sdl/AssetSearch.h"

namespace tavix {
namespace {

TEST(AssetSearch, BesideTheProgramFirstThenThePrefixShareFolder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("tavix_asset_search_" + std::to_string(::getpid()));
    const auto bin = root / "bin";
    const auto beside = bin / "assets";
    const auto shared = root / "share" / "tavix" / "assets";
    struct Case {
        bool hasBeside, hasShared;
        std::filesystem::path expected;  // empty: none found
    };
    for (const Case& c : {Case{true, true, beside}, Case{false, true, shared},
                          Case{true, false, beside}, Case{false, false, {}}}) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(bin);
        if (c.hasBeside) std::filesystem::create_directories(beside);
        if (c.hasShared) std::filesystem::create_directories(shared);
        // SDL reports the program's folder with a trailing slash.
        const AssetSearch search = FindDefaultAssets(bin.string() + "/");
        ASSERT_EQ(search.places.size(), 2u);
        EXPECT_EQ(search.places[0], beside);
        EXPECT_EQ(search.places[1], shared);
        EXPECT_EQ(search.found.value_or(""), c.expected)
            << "beside " << c.hasBeside << ", shared " << c.hasShared;
    }
    // A file where the folder should be is not an asset root.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(shared.parent_path());
    std::filesystem::create_directories(bin);
    { std::ofstream(beside) << "not a folder"; }
    std::filesystem::create_directories(shared);
    EXPECT_EQ(FindDefaultAssets(bin).found.value_or(""), shared);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tavix
