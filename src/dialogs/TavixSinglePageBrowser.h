#pragma once
// The single-page browser with the game's looks: tighter lines, and small page buttons and dots
// in one row along the bottom edge.
#include "browser/SinglePageBrowser.h"

namespace tavix {

class TavixSinglePageBrowser : public SinglePageBrowser {
  public:
    // Page buttons and dots are drawn at this fraction of the indicator band.
    static constexpr float PAGE_CONTROL_SHRINK = 0.35f;

    explicit TavixSinglePageBrowser(const Style& style) : SinglePageBrowser(style) {}

    void CalculateLineBreakSize() override;
    void SetUpPageIndicators() override;
};

}  // namespace tavix
