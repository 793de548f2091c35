#pragma once
// The browser's copies of the baked atlas pages: each PNG page as a WebP (exact, or for the
// board backgrounds' page a high-quality lossy copy), a fraction of the download, beside its
// descriptor naming the new file. The desktop keeps its PNG pages.
#include <filesystem>

namespace tavix::baker {

// Writes the WebP copy of every page described by the JSON files in `atlases` (a baked
// "Atlases" folder) into `out`, with the descriptors and every other file of the folder;
// prints each page's sizes. Throws on failure, including an exact copy that decodes to other
// pixels than its PNG's.
void WriteWebPages(const std::filesystem::path& atlases, const std::filesystem::path& out);

}  // namespace tavix::baker
