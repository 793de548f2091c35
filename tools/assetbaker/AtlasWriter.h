#pragma once
// Trims, packs and writes one atlas: PNG pages with extruded edges plus their TexturePacker
// JSON-hash descriptors.
#include <filesystem>
#include <string>
#include <vector>

#include "PictureSet.h"

namespace tavix::baker {

struct AtlasPageInfo {
    std::string imageFile;
    int width = 0;
    int height = 0;
    int elements = 0;
};

class AtlasWriter {
  public:
    static constexpr int MAX_PAGE_SIZE = 2048;
    static constexpr int PADDING = 2;  // clear pixels between two extruded frames
    static constexpr int EXTRUDE = 1;  // edge pixels repeated around each frame

    // Writes "<dir>/<baseName>.json" (+ ".png") and further pages "<baseName>_2.json" ...;
    // throws on failure.
    static std::vector<AtlasPageInfo> Write(const PictureSet& pictures, AtlasId atlas,
                                            const std::filesystem::path& dir,
                                            const std::string& baseName);
};

}  // namespace tavix::baker
