#pragma once
// Where tests find the baked assets and the hand-written documents of this build, and a whole
// file read as bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavix::test {
inline std::filesystem::path BakedAssetsDir() {
    return TAVIX_TEST_ASSETS_DIR;
}
inline std::filesystem::path SourceAssetsDir() {
    return TAVIX_SOURCE_ASSETS_DIR;
}
// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace tavix::test
