#pragma once
// Packs rectangles onto as few pages as it can with the max-rects method (best short side
// fit), opening a new page when one is full.
#include <vector>

namespace tavix::baker {

struct PackSize {
    int width = 0;
    int height = 0;
    // After every size without it, whatever its size.
    bool last = false;
};

struct PackPlacement {
    int page = -1;
    int x = 0;
    int y = 0;
};

class MaxRectsPacker {
  public:
    MaxRectsPacker(int pageWidth, int pageHeight)
        : _pageWidth(pageWidth), _pageHeight(pageHeight) {}
    // Placements in the order of sizes; false if a rectangle is larger than a page.
    bool Pack(const std::vector<PackSize>& sizes, std::vector<PackPlacement>& out) const;

  private:
    int _pageWidth;
    int _pageHeight;
};

}  // namespace tavix::baker
