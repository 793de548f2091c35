#pragma once
// Where tests find the baked assets and the hand-written documents of this build.
#include <filesystem>

namespace tavix::test {
inline std::filesystem::path BakedAssetsDir() {
    return TAVIX_TEST_ASSETS_DIR;
}
inline std::filesystem::path SourceAssetsDir() {
    return TAVIX_SOURCE_ASSETS_DIR;
}
}  // namespace tavix::test
