#pragma once
// The application icon: a CPU chip on a teal circuit board, drawn at the sizes desktops and
// web app manifests ask for.
#include <filesystem>
#include <vector>

namespace tavix::baker {

class AppIcon {
  public:
    // The pixel sizes written, smallest first.
    static const std::vector<int>& Sizes();
    // The pixel size of the game window's own icon.
    static constexpr int WINDOW_ICON_SIZE = 64;
    // Writes the game window's icon, window_icon.png, into the asset root.
    static void WriteWindowIcon(const std::filesystem::path& assetDir);
    // Writes tavix-<N>.png for every size into dir, and a review page of all of them,
    // contact_sheet_app_icon.png, into sheetDir.
    static void Write(const std::filesystem::path& dir, const std::filesystem::path& sheetDir);
};

}  // namespace tavix::baker
