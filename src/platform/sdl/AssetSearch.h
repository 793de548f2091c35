#pragma once
// Where the desktop program finds its baked assets when it is not told: beside the program, as
// in a build tree, else in the share folder of the prefix it is installed in.
#include <filesystem>
#include <optional>
#include <vector>

namespace tavix {

struct AssetSearch {
    std::vector<std::filesystem::path> places;   // in the order they are tried
    std::optional<std::filesystem::path> found;  // the first of them that is a directory
};

// programDir/assets, then programDir/../share/tavix/assets. The second is relative to the
// program, so a prefix that was moved elsewhere still finds its own assets.
AssetSearch FindDefaultAssets(const std::filesystem::path& programDir);

}  // namespace tavix
