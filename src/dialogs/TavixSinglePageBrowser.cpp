/*
 * Lays out a paged text view whose coordinates have their origin at the centre, which is why
 * positions subtract half the width or height. Sizing and line-break calculation both derive the
 * page's top margin from one stored frame margin plus the paragraph gap. The page controls are
 * placed in one band along the bottom edge and shrunk afterwards.
 */
#include "dialogs/TavixSinglePageBrowser.h"

#include "widgets/Button.h"

namespace tavix {

void TavixSinglePageBrowser::SetSize(float width, float height, float l, float t, float r,
                                     float b) {
    SinglePageBrowser::SetSize(width, height, l, t, r, b);
    _frameTopMargin = _defaultTopMargin;
    // Built from the stored frame margin, so a later line-break recalculation replaces the gap
    // instead of adding a second one.
    _defaultTopMargin = _frameTopMargin + _defaultParagraphBreakSize;
}

void TavixSinglePageBrowser::CalculateLineBreakSize() {
    SinglePageBrowser::CalculateLineBreakSize();
    _defaultLineBreakSize *= 0.85f;
    _defaultParagraphBreakSize *= 0.5f;
    // A heading at the top of a page would otherwise touch the title strip above it.
    _defaultTopMargin = _frameTopMargin + _defaultParagraphBreakSize;
}

void TavixSinglePageBrowser::SetUpPageIndicators() {
    const int n = GetPageCount();
    // Leaving here for a single page also keeps the division by n - 1 below from dividing by zero.
    if (n <= 1) {
        _previousPageButton->SetVisible(false);
        _nextPageButton->SetVisible(false);
        RemovePageIndicatorButtons();
        return;
    }
    const float a = _pageIndicatorAreaHeight;
    const float w = _width;
    const float y0 = a / 2 - _height / 2;
    ScaleButtonToHeight(*_previousPageButton, a);
    ScaleButtonToHeight(*_nextPageButton, a);
    _previousPageButton->SetPosition(0.3f * a - w / 2, y0);
    _nextPageButton->SetPosition(w / 2 - 0.3f * a, y0);
    RemovePageIndicatorButtons();
    // Dots run from 0.7a inside the left edge to 0.7a inside the right. With w = 400, a = 40 and n
    // = 3 the spacing would be 172, so it is capped at 20 and the dots land at x = -20, 0 and 20.
    float spacing = (w - 1.4f * a) / static_cast<float>(n - 1);
    float offset = 0.7f * a;
    if (spacing > 0.5f * a) {
        // A few dots stand together in the middle rather than spread over the width.
        spacing = 0.5f * a;
        offset = (w - 0.5f * a * static_cast<float>(n - 1)) / 2;
    }
    for (int i = 0; i < n; ++i) {
        auto dot = CreatePageIndicatorButton(i);
        dot->SetPosition(offset - w / 2 + spacing * static_cast<float>(i), y0);
        dot->SignalRelease.Connect([this](Button& b) { HandleIndicatorButtonSignalRelease(b); });
        _pageIndicatorButtons.push_back(dot);
        _pageIndicatorLayer->AddChild(dot);
    }
    UpdatePageIndicators();
    ShowPageIndicators();

    // The shrink multiplies the scale that the height fit gave, so it has to come after that fit.
    _previousPageButton->SetScale(_previousPageButton->GetScaleX() * PAGE_CONTROL_SHRINK);
    _nextPageButton->SetScale(_nextPageButton->GetScaleX() * PAGE_CONTROL_SHRINK);
    for (auto& dot : _pageIndicatorButtons) {
        if (const auto& face = dot->GetBackgroundSprite()) {
            face->SetScale(face->GetScaleX() * PAGE_CONTROL_SHRINK);
        }
    }
}

}  // namespace tavix
