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
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BakerRepeat, SecondRunWritesTheSameBytes) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("tavix_rebake_" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string command =
        std::string("\"") + TAVIX_ASSETBAKER_EXE + "\" \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(entry.path(), out);
        const auto baked = test::BakedAssetsDir() / rel;
        ASSERT_TRUE(std::filesystem::exists(baked)) << rel;
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(baked)) << rel << " differs";
        ++compared;
    }
    EXPECT_GT(compared, 20u);
    std::filesystem::remove_all(out);
}
#endif

}  // namespace
}  // namespace tavix
