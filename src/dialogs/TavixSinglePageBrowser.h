#pragma once
// The single-page browser with the game's looks: tighter lines, a page that starts below the
// dialog's title strip by the gap its paragraphs keep, and small page buttons and dots in one row
// along the bottom edge.
#include "browser/SinglePageBrowser.h"

namespace tavix {

class TavixSinglePageBrowser : public SinglePageBrowser {
  public:
    // Page buttons and dots are drawn at this fraction of the indicator band.
    static constexpr float PAGE_CONTROL_SHRINK = 0.35f;

    explicit TavixSinglePageBrowser(const Style& style) : SinglePageBrowser(style) {}

    using SinglePageBrowser::SetSize;
    void SetSize(float width, float height, float leftMarginFraction, float topMarginFraction,
                 float rightMarginFraction, float bottomMarginFraction) override;
    void CalculateLineBreakSize() override;
    void SetUpPageIndicators() override;

  private:
    float _frameTopMargin = 0;  // the top margin the size gives, before the paragraph gap
};

}  // namespace tavix
