/*
 * Tries two candidate folders in order and stops at the first that exists; found stays empty when
 * neither does.
 */
#include "platform/sdl/AssetSearch.h"

#include <system_error>

namespace tavix {

AssetSearch FindDefaultAssets(const std::filesystem::path& programDir) {
    AssetSearch search;
    search.places = {(programDir / "assets").lexically_normal(),
                     (programDir / ".." / "share" / "tavix" / "assets").lexically_normal()};
    for (const auto& place : search.places) {
        std::error_code ec;
        // The error code keeps an unreadable place from throwing.
        if (std::filesystem::is_directory(place, ec)) {
            search.found = place;
            break;
        }
    }
    return search;
}

}  // namespace tavix
