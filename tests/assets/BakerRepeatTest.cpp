// Running the baker again gives byte-identical files, so builds are reproducible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/TestPaths.h"

namespace tavix {
namespace {

#ifdef TAVIX_ASSETBAKER_EXE
// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under fresh is byte for byte the one under baked; returns how many were compared.
size_t CompareTree(const std::filesystem::path& fresh, const std::filesystem::path& baked) {
    size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(entry.path(), fresh);
        // Checked separately, because an empty fresh file would compare equal to a missing baked
        // one.
        EXPECT_TRUE(std::filesystem::exists(baked / rel)) << rel;
        // Compared inside EXPECT_TRUE so that a failure does not print both binaries.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(baked / rel)) << rel << " differs";
        ++compared;
    }
    return compared;
}

TEST(BakerRepeat, SecondRunWritesTheSameBytes) {
    // The process id keeps test processes running side by side out of each other's directory.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("tavix_rebake_" + std::to_string(::getpid()));
    // Beside the first directory, not in it, or the walk through that one would take in the icons.
    const std::filesystem::path icons = out.string() + "_icons";
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(icons);
    const std::string command = std::string("\"") + TAVIX_ASSETBAKER_EXE + "\" \"" + out.string() +
                                "\" \"" + icons.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The counts keep a run that wrote nothing from passing: CompareTree finds no difference in an
    // empty directory.
    EXPECT_GT(CompareTree(out, test::BakedAssetsDir()), 20u);
    EXPECT_EQ(CompareTree(icons, TAVIX_TEST_ICONS_DIR), 6u);
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(icons);
}
#endif

}  // namespace
}  // namespace tavix
