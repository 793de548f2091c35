/*
 * Shows the pages of the flow as spreads, two half-width pages side by side. A layout clears both
 * page layers, prepares the backgrounds, builds the pages, pads them to an even count and then
 * shows the pair that starts at page 0. Paging moves in steps of two, so the current page index
 * names the left page, and half of it is the index of the dot to highlight. With a single spread
 * there are no dots and both arrows are hidden.
 */
#include "browser/DoublePageBrowser.h"

#include "browser/MultiLayerFContainer.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"
#include "widgets/Button.h"

namespace tavix {

DoublePageBrowser::DoublePageBrowser(const Style& style) : SinglePageBrowser(style) {
    _leftPageLayer = std::make_shared<FContainer>();
    _rightPageLayer = std::make_shared<FContainer>();
    _pageLayer->AddChild(_leftPageLayer);
    _pageLayer->AddChild(_rightPageLayer);
}

void DoublePageBrowser::SetSize(float width, float height, float l, float t, float r, float b) {
    FContainerBrowser::SetSize(width, height, l, t, r, b);
    // Margins are fractions of the width, or of twice the width in portrait. The right margin is
    // an edge position on a half-width page: 1000 by 600 with r = 0.05 gives 500 - 50 = 450,
    // replacing the full-width value set by the base call.
    const float base = height > width ? 2 * width : width;
    _defaultRightMargin = width / 2 - base * r;
    _defaultImagePadding = l * 0.5f;
    _leftPageLayer->SetX(-width / 4);
    _rightPageLayer->SetX(width / 4);
}

void DoublePageBrowser::ClearLayout() {
    _backgroundLayer->RemoveAllChildren();
    _leftPageLayer->RemoveAllChildren();
    _rightPageLayer->RemoveAllChildren();
}

std::shared_ptr<FContainer> DoublePageBrowser::MakePageBackground(const std::string& elementName,
                                                                  float rotation) const {
    auto container = std::make_shared<FContainer>();
    const FAtlasElement* element = FAtlasManager::Shared().FindElement(elementName);
    if (!element) {
        Log::Write("no background element '" + elementName + "'");
        return container;
    }
    auto sprite = std::make_shared<FSprite>(element);
    // An axis whose source size is zero is left unscaled, which avoids a division by zero.
    if (element->sourceWidth > 0) sprite->SetScaleX(_halfWidth / element->sourceWidth);
    if (element->sourceHeight > 0) sprite->SetScaleY(_height / element->sourceHeight);
    sprite->SetRotation(rotation);
    container->AddChild(sprite);
    return container;
}

void DoublePageBrowser::CreateBackgroundContainers() {
    _leftBackgroundContainer = nullptr;
    _rightBackgroundContainer = nullptr;
    if (!_document->rightBackground) return;
    _rightBackgroundContainer = MakePageBackground(*_document->rightBackground, 0);
    // Without a left element the right one is reused, turned by 180 degrees so that its right edge
    // ends up on the left.
    _leftBackgroundContainer = _document->leftBackground
                                   ? MakePageBackground(*_document->leftBackground, 0)
                                   : MakePageBackground(*_document->rightBackground, 180);
    _leftBackgroundContainer->SetX(-_quarterWidth);
    _rightBackgroundContainer->SetX(_quarterWidth);
}

void DoublePageBrowser::BuildPages() {
    SinglePageBrowser::BuildPages();
    if (GetPageCount() % 2 == 1)
        _pageContainers.push_back(std::make_shared<MultiLayerFContainer>());
}

bool DoublePageBrowser::DisplayPage(int pageIndex) {
    // Page pageIndex + 1 must exist too, so the last index is refused: with 6 pages, 0 to 4 pass.
    if (pageIndex < 0 || pageIndex >= GetPageCount() - 1) return false;
    // The pages of the old spread have to go first, or they would stay in the layers beside the
    // new ones.
    for (auto& page : _pageContainers)
        page->RemoveFromContainer();
    _leftPageLayer->AddChild(_pageContainers[static_cast<size_t>(pageIndex)]);
    _rightPageLayer->AddChild(_pageContainers[static_cast<size_t>(pageIndex) + 1]);
    _currentPageIndex = pageIndex;
    UpdatePageIndicators();
    return true;
}

void DoublePageBrowser::NextPage() {
    if (_isPagingLocked) return;
    // With 6 pages, page 2 leads to 4 because 4 < 5, while page 4 stays because 6 is past the end.
    if (_currentPageIndex + 2 < GetPageCount() - 1) DisplayPage(_currentPageIndex + 2);
}

void DoublePageBrowser::PreviousPage() {
    if (_isPagingLocked) return;
    if (_currentPageIndex >= 2) DisplayPage(_currentPageIndex - 2);
}

// Only an odd number of spreads has a middle dot: for 5 spreads it is index 2, for 4 there is
// none.
bool DoublePageBrowser::IsCentreDot(int index) const {
    const int spreads = GetSpreadCount();
    return spreads % 2 == 1 && index == spreads / 2;
}

void DoublePageBrowser::SetUpPageIndicators() {
    const int spreads = GetSpreadCount();
    if (spreads <= 1) {
        _previousPageButton->SetVisible(false);
        _nextPageButton->SetVisible(false);
        RemovePageIndicatorButtons();
        return;
    }
    const float a = _pageIndicatorAreaHeight;
    // Dots may run from 1.5 a to the width minus 1.5 a, which leaves the ends to the arrows. The
    // gap is capped at a: width 1000, a = 100 and 5 spreads give 700 / 4 = 175, cut to 100, with
    // x0 = (1000 - 400) / 2 = 300 to centre the row.
    float spacing = (_width - 3 * a) / static_cast<float>(spreads - 1);
    float x0 = 1.5f * a;
    if (a < spacing) {
        spacing = a;
        x0 = (_width - a * static_cast<float>(spreads - 1)) / 2;
    }
    PlacePageIndicators(spreads, x0, spacing);
    UpdatePageIndicators();
    ShowPageIndicators();
}

void DoublePageBrowser::UpdatePageIndicators() {
    if (GetSpreadCount() <= 1) return;
    for (int i = 0; i < static_cast<int>(_pageIndicatorButtons.size()); ++i) {
        SwitchPageIndicatorButton(i);
    }
    ShowPageIndicators();
}

void DoublePageBrowser::SwitchPageIndicatorButton(int index) {
    if (index < 0 || index >= static_cast<int>(_pageIndicatorButtons.size())) return;
    Button& button = *_pageIndicatorButtons[static_cast<size_t>(index)];
    const bool current = index == _currentPageIndex / 2;
    if (IsCentreDot(index)) {
        if (current) {
            SetButtonElements(button, _style.browserPageIndicatorCentreCurrentElementName,
                              _style.browserPageIndicatorCentreCurrentPressedElementName);
        } else {
            SetButtonElements(button, _style.browserPageIndicatorCentreElementName,
                              _style.browserPageIndicatorCentrePressedElementName);
        }
    } else if (current) {
        SetButtonElements(button, _style.browserPageIndicatorCurrentElementName,
                          _style.browserPageIndicatorCurrentPressedElementName);
    } else {
        SetButtonElements(button, _style.browserPageIndicatorElementName,
                          _style.browserPageIndicatorPressedElementName);
    }
}

void DoublePageBrowser::ShowPageIndicators() {
    if (GetSpreadCount() <= 1) return;
    for (auto& button : _pageIndicatorButtons)
        button->SetVisible(true);
    _previousPageButton->SetVisible(_currentPageIndex >= 2);
    // On the last spread the left page is the count minus two, so the next arrow disappears there.
    _nextPageButton->SetVisible(_currentPageIndex + 2 != GetPageCount());
}

void DoublePageBrowser::HandleIndicatorButtonSignalRelease(Button& button) {
    const int index = IndexOfIndicatorButton(button);
    if (index < 0 || index == _currentPageIndex / 2 || _isPagingLocked) return;
    // Dot 2 stands for the spread whose left page is 4.
    DisplayPage(2 * index);
}

}  // namespace tavix
