#pragma once
// The common base of the page browsers: content, size and margins, text scale and fonts, the
// layout pipeline, the page buttons and indicator dots, paging by tap and swipe, and the
// enlarging of a pagelet over the page.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "browser/Browser.h"
#include "browser/BrowserDocument.h"
#include "browser/PageletListener.h"
#include "browser/PageletRegistry.h"
#include "browser/Stylable.h"
#include "platform/input/FTouch.h"
#include "platform/scene/FContainer.h"

namespace tavix {

class Button;
class FContainerPagelet;
class FStage;
class SoundPlayer;

class FContainerBrowser : public FContainer,
                          public Browser,
                          public PageletListener,
                          public Stylable,
                          public FSingleTouchable {
  public:
    ~FContainerBrowser() override;

    void SetStyle(const Style& style) override;
    // Builds every page from the document and shows the first; nothing without a size or a
    // document.
    void UpdateLayout() override;
    // One line's advance and the gap after a paragraph, from the height of "Ty".
    virtual void CalculateLineBreakSize();
    virtual void ClearLayout() = 0;
    virtual void CreateBackgroundContainers() = 0;
    virtual void BuildPages() = 0;

    // Fonts come from the style; these are kept for callers of the interface.
    void SetDefaultFont(const std::string& defaultFontName) override;
    void SetDefaultFont(const std::string& defaultFontName, float defaultTextScale,
                        const FColor& defaultTextColor) override;
    void SetContent(const std::string& markupContent, bool updateLayout) override;
    void SetContent(std::shared_ptr<BrowserDocument> document, bool updateLayout) override;
    // A resource that cannot be read gives an empty document (the resources log why).
    void SetContentFromTextAsset(const std::string& textAssetResourceId,
                                 bool updateLayout) override;
    void SetSize(float width, float height) override;
    void SetSize(float width, float height, float marginFraction) override;
    void SetSize(float width, float height, float leftMarginFraction, float topMarginFraction,
                 float rightMarginFraction, float bottomMarginFraction) override;
    void SuspendPagelets() override;
    void ResumePagelets() override;

    virtual void SetUpPageIndicators();
    virtual void UpdatePageIndicators();
    virtual void HidePageIndicators();
    virtual void ShowPageIndicators();
    virtual std::shared_ptr<Button> CreatePageIndicatorButton(int index);
    virtual void SwitchPageIndicatorButton(int index);
    virtual void NextPage();
    virtual void PreviousPage();
    virtual void Home();
    // Shows a page; false, with nothing changed, for an index out of range.
    virtual bool DisplayPage(int pageIndex) = 0;
    virtual void CreateNextPreviousPageButtons();
    virtual void HandleNextPageButtonSignalRelease(Button& button);
    virtual void HandlePreviousPageButtonSignalRelease(Button& button);
    virtual std::string GetFontName(const BrowserFont& browserFont) const;
    virtual FColor GetFontColor(const BrowserFont& browserFont) const;
    void RequestMaximize(Pagelet* pagelet) override;
    void RequestMinimize(Pagelet* pagelet) override;
    virtual void HandleIndicatorButtonSignalRelease(Button& button);

    bool HandleSingleTouchBegan(const FTouch& touch) override;
    void HandleSingleTouchMoved(const FTouch& touch) override;
    void HandleSingleTouchEnded(const FTouch& touch) override;
    void HandleSingleTouchCanceled(const FTouch& touch) override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    // Plain properties.
    bool IsTapPagingEnabled() const { return _isTapPagingEnabled; }
    void SetTapPagingEnabled(bool enabled) { _isTapPagingEnabled = enabled; }
    bool IsSwipePagingEnabled() const { return _isSwipePagingEnabled; }
    void SetSwipePagingEnabled(bool enabled) { _isSwipePagingEnabled = enabled; }
    bool IsPagingLocked() const { return _isPagingLocked; }
    void SetPagingLocked(bool locked) { _isPagingLocked = locked; }
    SoundPlayer* GetSoundPlayer() const { return _soundPlayer; }
    void SetSoundPlayer(SoundPlayer* soundPlayer) { _soundPlayer = soundPlayer; }
    float GetTextScale() const { return _textScale; }
    void SetTextScale(float textScale) { _textScale = textScale; }
    FContainerPagelet* GetMaximizedPagelet() const { return _maximizedPagelet.get(); }
    PageletRegistry& GetPageletRegistry() { return _pageletRegistry; }
    const Style& GetStyle() const { return _style; }
    const std::shared_ptr<BrowserDocument>& GetDocument() const { return _document; }

    // Layout figures, read by owners and tests.
    float GetWidth() const { return _width; }
    float GetHeight() const { return _height; }
    float GetDefaultLeftMargin() const { return _defaultLeftMargin; }
    float GetDefaultTopMargin() const { return _defaultTopMargin; }
    float GetDefaultRightMargin() const { return _defaultRightMargin; }
    float GetDefaultBottomMargin() const { return _defaultBottomMargin; }
    float GetDefaultImagePadding() const { return _defaultImagePadding; }
    float GetPageIndicatorAreaHeight() const { return _pageIndicatorAreaHeight; }
    float GetDefaultLineBreakSize() const { return _defaultLineBreakSize; }
    float GetDefaultParagraphBreakSize() const { return _defaultParagraphBreakSize; }
    int GetPageCount() const { return static_cast<int>(_pageContainers.size()); }
    int GetCurrentPageIndex() const { return _currentPageIndex; }
    const std::vector<std::shared_ptr<FContainer>>& GetPageContainers() const {
        return _pageContainers;
    }
    const std::shared_ptr<Button>& GetPreviousPageButton() const { return _previousPageButton; }
    const std::shared_ptr<Button>& GetNextPageButton() const { return _nextPageButton; }
    const std::vector<std::shared_ptr<Button>>& GetPageIndicatorButtons() const {
        return _pageIndicatorButtons;
    }
    const std::shared_ptr<FContainer>& GetBackgroundLayer() const { return _backgroundLayer; }
    const std::shared_ptr<FContainer>& GetPageLayer() const { return _pageLayer; }
    const std::shared_ptr<FContainer>& GetPageIndicatorLayer() const { return _pageIndicatorLayer; }
    const std::shared_ptr<FContainer>& GetMaximizedPageletLayer() const {
        return _maximizedPageletLayer;
    }

  protected:
    explicit FContainerBrowser(const Style& style = Style::DEFAULT());

    // A colour button tinted by the style, or an element button when a pressed element is named.
    std::shared_ptr<Button> CreateStyledButton(const std::string& elementName,
                                               const std::string& pressedElementName);
    // Shows an element (and its pressed look) on a button made by CreateStyledButton.
    void SetButtonElements(Button& button, const std::string& elementName,
                           const std::string& pressedElementName);
    // Scales a button so that its face is the given height.
    static void ScaleButtonToHeight(Button& button, float height);
    // Places the dots and page buttons; first dot at x0 (from the left edge), s apart.
    void PlacePageIndicators(int dotCount, float x0, float spacing);
    void RemovePageIndicatorButtons();
    // Layout coordinates (from the top-left, y down) to the browser's own.
    FVector2 LayoutToLocal(float x, float y) const { return {x - _halfWidth, _halfHeight - y}; }
    int IndexOfIndicatorButton(const Button& button) const;
    void EndGesture() { _gestureInProgress = false; }

    Style _style;
    float _width = 0, _height = 0;
    float _halfWidth = 0, _halfHeight = 0, _quarterWidth = 0;
    FRect _rect;
    float _textScale = 1;
    float _defaultLineBreakSize = 0;
    float _defaultParagraphBreakSize = 0;
    float _defaultLeftMargin = 0, _defaultTopMargin = 0;
    float _defaultRightMargin = 0, _defaultBottomMargin = 0;
    float _defaultImagePadding = 0;
    float _pageIndicatorAreaHeight = 0;
    std::shared_ptr<BrowserDocument> _document;
    PageletRegistry _pageletRegistry;
    std::vector<std::shared_ptr<FContainer>> _pageContainers;
    int _currentPageIndex = 0;
    bool _isPagingLocked = false;

    std::shared_ptr<FContainer> _backgroundLayer;
    std::shared_ptr<FContainer> _pageLayer;
    std::shared_ptr<FContainer> _pageIndicatorLayer;
    std::shared_ptr<FContainer> _maximizedPageletLayer;

    std::shared_ptr<Button> _previousPageButton;
    std::shared_ptr<Button> _nextPageButton;
    std::vector<std::shared_ptr<Button>> _pageIndicatorButtons;
    bool _isTapPagingEnabled = true;
    bool _isSwipePagingEnabled = true;
    bool _gestureInProgress = false;
    FVector2 _gestureStart;
    bool _gestureIsForNextPage = false;
    SoundPlayer* _soundPlayer = nullptr;
    std::shared_ptr<FContainerPagelet> _maximizedPagelet;
    int _maximizeTweenCounter = 1;
    std::map<int, std::string> _tweenIdToPageletName;

  private:
    void MinimizePagelet(FContainerPagelet* pagelet);
    FStage* _registeredStage = nullptr;
};

}  // namespace tavix
