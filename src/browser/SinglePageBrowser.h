#pragma once
// The browser that shows one page at a time, and the flow layout that cuts a document into
// pages: text flowed line by line in runs of one font style, pictures and pagelets centred or
// floated at a margin with text beside them, gaps and page breaks.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "browser/FContainerBrowser.h"

namespace tavix {

class SinglePageBrowser : public FContainerBrowser {
  public:
    // Page buttons and dots are drawn at this fraction of the indicator band.
    static constexpr float PAGING_BUTTONS_AND_INDICATORS_SCALE = 0.7f;

    explicit SinglePageBrowser(const Style& style = Style::DEFAULT());

    void ClearLayout() override;
    void CreateBackgroundContainers() override;
    void BuildPages() override;
    bool DisplayPage(int pageIndex) override;
    void SetUpPageIndicators() override;

    // Keeps the current page if it holds anything and starts an empty one.
    virtual void NewPage();
    virtual void BuildPagelet(const PageletElement& pageletElement);

  protected:
    // Every element of the document, in order, into the page list.
    void FlowDocument();
    void BuildParagraph(const Paragraph& paragraph);
    void BuildImage(const Image& image);
    // Ends the indents whose floats the text has passed.
    void CheckMargins();
    // The lowest point reached by the text or by any float still in force.
    float GetMaximumY() const;
    bool IsPageFull() const { return GetMaximumY() > _defaultBottomMargin; }
    // Where a float or centred block of that size goes; pushes the margins it takes.
    // Returns the block's centre x and top in layout coordinates.
    FVector2 PlaceBlock(ElementStyle style, float width, float height);
    // The page's x for a layout x (double pages shift it to their own half).
    virtual float PageX(float layoutX) const { return layoutX - _halfWidth; }
    float PageY(float layoutY) const { return _halfHeight - layoutY; }
    // Called after a block was placed on a page that it overfills.
    void FinishOversizedBlock();
    // Width of a block given as units or as a percentage of the page's full text width.
    float BlockWidth(float width, bool percent) const;

    std::vector<float> _leftMargin, _rightMargin;
    std::vector<float> _leftMarginRevertsAtY, _rightMarginRevertsAtY;
    float _currentY = 0;
    int _currentElementIndex = 0;
    std::shared_ptr<FContainer> _currentPageContainer;
    std::set<std::string> _pageletsPlaced;
    // Heights of "W", and the extra depth of "Wg" and "W,", by font and scale.
    struct RunMetrics {
        float heightW = 0;
        float extraDescender = 0;
        float extraComma = 0;
    };
    const RunMetrics& MetricsFor(const std::string& fontName, float scale);
    std::map<std::pair<std::string, float>, RunMetrics>
        _runMetrics;  // names placed by the running layout
};

}  // namespace tavix
