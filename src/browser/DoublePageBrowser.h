#pragma once
// A browser that shows two facing pages at a time (a spread): the flow runs per half-width
// page, pages alternate left and right, and the dots mark spreads.
#include <memory>

#include "browser/SinglePageBrowser.h"

namespace tavix {

class DoublePageBrowser : public SinglePageBrowser {
  public:
    explicit DoublePageBrowser(const Style& style = Style::DEFAULT());

    using SinglePageBrowser::SetSize;
    // A page is half the browser wide.
    void SetSize(float width, float height, float leftMarginFraction, float topMarginFraction,
                 float rightMarginFraction, float bottomMarginFraction) override;
    void ClearLayout() override;
    void CreateBackgroundContainers() override;
    // An odd page count is completed by an empty page, so pages always pair up.
    void BuildPages() override;
    // Shows page i on the left and page i + 1 on the right.
    bool DisplayPage(int pageIndex) override;
    void NextPage() override;
    void PreviousPage() override;
    void SetUpPageIndicators() override;
    void UpdatePageIndicators() override;
    void ShowPageIndicators() override;
    void SwitchPageIndicatorButton(int index) override;
    void HandleIndicatorButtonSignalRelease(Button& button) override;

    int GetSpreadCount() const { return GetPageCount() / 2; }
    const std::shared_ptr<FContainer>& GetLeftPageLayer() const { return _leftPageLayer; }
    const std::shared_ptr<FContainer>& GetRightPageLayer() const { return _rightPageLayer; }
    // Prepared on each layout when the document has a right background.
    const std::shared_ptr<FContainer>& GetLeftBackgroundContainer() const {
        return _leftBackgroundContainer;
    }
    const std::shared_ptr<FContainer>& GetRightBackgroundContainer() const {
        return _rightBackgroundContainer;
    }

  protected:
    float PageX(float layoutX) const override { return layoutX - _quarterWidth; }
    // Whether dot index is the middle one of an odd number of spreads.
    bool IsCentreDot(int index) const;
    // A sprite of the element centred on a page, stretched to half the width × the height.
    std::shared_ptr<FContainer> MakePageBackground(const std::string& elementName,
                                                   float rotation) const;

    std::shared_ptr<FContainer> _leftPageLayer;
    std::shared_ptr<FContainer> _rightPageLayer;
    std::shared_ptr<FContainer> _leftBackgroundContainer;
    std::shared_ptr<FContainer> _rightBackgroundContainer;
};

}  // namespace tavix
