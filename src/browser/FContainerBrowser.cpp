/*
 * Drives a paged view of a markup document: it holds the content, size and style, runs the layout,
 * and handles page buttons, indicator dots, touch paging and the enlarging of single pagelets. A
 * layout needs both a size and a document, so UpdateLayout does nothing until both are set.
 * Buttons, dots, taps and swipes all end in DisplayPage, and the paging lock holds them back while
 * a pagelet is maximized. The pagelet registry remembers the home place of a pagelet, which is
 * what lets it return there after being shown large.
 */
#include "browser/FContainerBrowser.h"

#include <algorithm>

#include "browser/FContainerPagelet.h"
#include "browser/Parser.h"
#include "platform/Platform.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FStage.h"
#include "platform/util/Log.h"
#include "widgets/ChangeColorButton.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

namespace {
constexpr float MAXIMIZE_TWEEN_TIME = 0.25f;
}

FContainerBrowser::FContainerBrowser(const Style& style)
    : _style(style), _textScale(style.defaultBrowserTextScale) {
    _backgroundLayer = std::make_shared<FContainer>();
    _pageLayer = std::make_shared<FContainer>();
    _pageIndicatorLayer = std::make_shared<FContainer>();
    _maximizedPageletLayer = std::make_shared<FContainer>();
    // The order of adding is the stacking order: a maximized pagelet has to lie above the pages
    // and the indicators. The layers must exist before the page buttons are created, since those
    // go into the indicator layer.
    AddChild(_backgroundLayer);
    AddChild(_pageLayer);
    AddChild(_pageIndicatorLayer);
    AddChild(_maximizedPageletLayer);
    CreateNextPreviousPageButtons();
}

FContainerBrowser::~FContainerBrowser() {
    // Pagelets may outlive the browser (a release pool, another owner): they must not call
    // back into it.
    for (auto& [name, entry] : _pageletRegistry.Entries()) {
        entry.pagelet->SetBrowser(nullptr);
        entry.pagelet->SetPageletListener(nullptr);
    }
    // The touch manager holds a plain pointer to this browser, so it has to be taken out before
    // the object goes.
    if (_registeredStage) _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
    // Tweens still running have callbacks that capture this browser, so they are removed by the
    // ids recorded for them.
    if (Platform::HasCurrent()) {
        for (auto& [id, name] : _tweenIdToPageletName)
            Platform::Current().Tweens().RemoveWithId(id);
    }
}

// Also resets the text scale to the style's default. Nothing is laid out again here; pages already
// built stay until the next UpdateLayout.
void FContainerBrowser::SetStyle(const Style& style) {
    _style = style;
    _textScale = style.defaultBrowserTextScale;
}

// The steps depend on each other. Line sizes come before the pages that are broken by them, old
// children are cleared before new ones are added, and the indicators come last because they need
// the page count and the current page. The paging lock is released, so a layout made while a
// pagelet is maximized does not leave paging blocked.
void FContainerBrowser::UpdateLayout() {
    if (_width == 0 || _height == 0 || !_document) return;
    CalculateLineBreakSize();
    ClearLayout();
    _isPagingLocked = false;
    CreateBackgroundContainers();
    BuildPages();
    DisplayPage(0);
    SetUpPageIndicators();
}

void FContainerBrowser::CalculateLineBreakSize() {
    // The sample text has a capital and a descender, so its height covers a full line. A measured
    // height of 20 at text scale 0.5 gives 10, and a break of 1.2 * 10 = 12 for lines and
    // paragraphs alike.
    FLabel label(_style.fontNameNormal, "Ty");
    float height = label.GetTextRect().height * _textScale;
    _defaultLineBreakSize = 1.2f * height;
    _defaultParagraphBreakSize = 1.2f * height;
}

void FContainerBrowser::SetDefaultFont(const std::string& defaultFontName) {
    (void)defaultFontName;
}

void FContainerBrowser::SetDefaultFont(const std::string& defaultFontName, float defaultTextScale,
                                       const FColor& defaultTextColor) {
    (void)defaultFontName;
    (void)defaultTextScale;
    (void)defaultTextColor;
}

void FContainerBrowser::SetContent(const std::string& markupContent, bool updateLayout) {
    SetContent(Parser::ParseElements(markupContent, ""), updateLayout);
}

void FContainerBrowser::SetContent(std::shared_ptr<BrowserDocument> document, bool updateLayout) {
    // Null content becomes an empty document, so from here on _document is set and a layout clears
    // what was shown before.
    _document = document ? std::move(document) : std::make_shared<BrowserDocument>();
    if (updateLayout) UpdateLayout();
}

void FContainerBrowser::SetContentFromTextAsset(const std::string& textAssetResourceId,
                                                bool updateLayout) {
    std::optional<std::string> text;
    if (Platform::HasCurrent())
        text = Platform::Current().GetResources().ReadText(textAssetResourceId);
    // The resources say themselves why a document they were asked for cannot be read.
    if (!text && !Platform::HasCurrent())
        Log::Write("browser shows nothing: no document '" + textAssetResourceId + "'");
    // A text that could not be read still replaces the content, as an empty string.
    SetContent(text ? *text : std::string(), updateLayout);
}

void FContainerBrowser::SetSize(float width, float height) {
    SetSize(width, height, 0.05f);
}

void FContainerBrowser::SetSize(float width, float height, float marginFraction) {
    // The bottom margin is twice the others because the page indicators stand in it.
    SetSize(width, height, marginFraction, marginFraction, marginFraction, 2 * marginFraction);
}

void FContainerBrowser::SetSize(float width, float height, float l, float t, float r, float b) {
    _width = width;
    _height = height;
    _halfWidth = width / 2;
    _halfHeight = height / 2;
    _quarterWidth = width / 4;
    _rect = FRect(-width / 2, -height / 2, width, height);
    // Fractions apply to the width, or to twice the width in portrait: 1000 by 600 has base 1000,
    // 600 by 1000 has base 1200. The left and top values are distances, but right and bottom are
    // edge positions: with r = 0.05 and b = 0.1 the first size gives right 950 and bottom 500, and
    // an indicator strip 100 high.
    float base = height > width ? 2 * width : width;
    _defaultLeftMargin = base * l;
    _defaultTopMargin = base * t;
    _defaultRightMargin = width - base * r;
    _defaultBottomMargin = height - base * b;
    _defaultImagePadding = width * 0.02f;
    _pageIndicatorAreaHeight = base * b;
}

void FContainerBrowser::SuspendPagelets() {
    _pageletRegistry.SuspendAll();
}

void FContainerBrowser::ResumePagelets() {
    _pageletRegistry.ResumeAll();
}

// --- buttons and indicators -------------------------------------------------------------------

std::shared_ptr<Button> FContainerBrowser::CreateStyledButton(const std::string& elementName,
                                                              const std::string& pressedName) {
    // A pressed element name makes a button that swaps its picture; without one the button changes
    // colour when pressed.
    if (!pressedName.empty())
        return std::make_shared<ChangeElementButton>(elementName, pressedName);
    return std::make_shared<ChangeColorButton>(elementName, _style.color, _style.pressedColor);
}

void FContainerBrowser::SetButtonElements(Button& button, const std::string& elementName,
                                          const std::string& pressedName) {
    if (auto* elementButton = dynamic_cast<ChangeElementButton*>(&button)) {
        // Without a pressed name the normal element serves for both states, so the button does not
        // keep the pressed picture of its previous role.
        elementButton->SetElements(elementName, pressedName.empty() ? elementName : pressedName);
    } else if (button.GetBackgroundSprite()) {
        button.GetBackgroundSprite()->SetElementByName(elementName);
    }
}

void FContainerBrowser::ScaleButtonToHeight(Button& button, float height) {
    const auto& sprite = button.GetBackgroundSprite();
    // A button without an element, or with a height of zero, gets scale 1 instead of a division by
    // zero.
    float own = sprite && sprite->GetElement() ? sprite->GetElement()->sourceHeight : 0;
    button.SetScale(own > 0 ? height / own : 1);
}

void FContainerBrowser::CreateNextPreviousPageButtons() {
    _previousPageButton = CreateStyledButton(_style.browserPreviousPageElementName,
                                             _style.browserPreviousPagePressedElementName);
    _nextPageButton = CreateStyledButton(_style.browserNextPageElementName,
                                         _style.browserNextPagePressedElementName);
    _previousPageButton->SignalRelease.Connect(
        [this](Button& b) { HandlePreviousPageButtonSignalRelease(b); });
    _nextPageButton->SignalRelease.Connect(
        [this](Button& b) { HandleNextPageButtonSignalRelease(b); });
    // Hidden until a layout knows whether there is a page to go to.
    _previousPageButton->SetVisible(false);
    _nextPageButton->SetVisible(false);
    _pageIndicatorLayer->AddChild(_previousPageButton);
    _pageIndicatorLayer->AddChild(_nextPageButton);
}

void FContainerBrowser::HandleNextPageButtonSignalRelease(Button& button) {
    (void)button;
    NextPage();
}

void FContainerBrowser::HandlePreviousPageButtonSignalRelease(Button& button) {
    (void)button;
    PreviousPage();
}

std::shared_ptr<Button> FContainerBrowser::CreatePageIndicatorButton(int index) {
    (void)index;
    auto button = CreateStyledButton(_style.browserPageIndicatorElementName,
                                     _style.browserPageIndicatorPressedElementName);
    ScaleButtonToHeight(*button, _pageIndicatorAreaHeight);
    return button;
}

// Dots are taken out of their layer as well as the list; clearing the list alone would leave them
// on the screen.
void FContainerBrowser::RemovePageIndicatorButtons() {
    for (auto& button : _pageIndicatorButtons)
        button->RemoveFromContainer();
    _pageIndicatorButtons.clear();
}

// Expects x0 measured from the left edge, while children are placed from the centre, hence the
// subtraction of half the width. The row lies 0.45 a above the bottom edge: height 600 and a = 100
// give y = -300 + 45 = -255.
void FContainerBrowser::PlacePageIndicators(int dotCount, float x0, float spacing) {
    const float a = _pageIndicatorAreaHeight;
    const float y = -_halfHeight + 0.45f * a;
    ScaleButtonToHeight(*_previousPageButton, a);
    ScaleButtonToHeight(*_nextPageButton, a);
    _previousPageButton->SetPosition(a / 2 - _halfWidth, y);
    _nextPageButton->SetPosition(_halfWidth - a / 2, y);
    // Old dots go first, because a dot's place in the list is read as its page or spread number.
    RemovePageIndicatorButtons();
    for (int i = 0; i < dotCount; ++i) {
        auto dot = CreatePageIndicatorButton(i);
        dot->SignalRelease.Connect([this](Button& b) { HandleIndicatorButtonSignalRelease(b); });
        dot->SetPosition(x0 - _halfWidth + spacing * static_cast<float>(i), y);
        _pageIndicatorLayer->AddChild(dot);
        _pageIndicatorButtons.push_back(dot);
    }
}

void FContainerBrowser::SetUpPageIndicators() {
    const int n = GetPageCount();
    if (n <= 1) {
        _previousPageButton->SetVisible(false);
        _nextPageButton->SetVisible(false);
        RemovePageIndicatorButtons();
    } else {
        const float a = _pageIndicatorAreaHeight;
        // The dots may use the width between the two arrows, each a wide. With width 1000, a = 100
        // and 5 pages the gap would be 800 / 4 = 200, so it is cut to 50 and x0 becomes (1000 -
        // 200) / 2 = 400. With 30 pages the gap is about 27.6 and the row fills the space from x0
        // = 100.
        float spacing = (_width - 2 * a) / static_cast<float>(n - 1);
        float x0 = a;
        if (spacing > a / 2) {
            // A few dots stand together in the middle rather than spread over the width.
            spacing = a / 2;
            x0 = (_width - (a / 2) * static_cast<float>(n - 1)) / 2;
        }
        PlacePageIndicators(n, x0, spacing);
        UpdatePageIndicators();
    }
    ShowPageIndicators();
}

void FContainerBrowser::UpdatePageIndicators() {
    if (GetPageCount() == 1) return;
    for (int i = 0; i < static_cast<int>(_pageIndicatorButtons.size()); ++i) {
        SwitchPageIndicatorButton(i);
    }
    ShowPageIndicators();
}

void FContainerBrowser::SwitchPageIndicatorButton(int index) {
    if (index < 0 || index >= static_cast<int>(_pageIndicatorButtons.size())) return;
    Button& button = *_pageIndicatorButtons[static_cast<size_t>(index)];
    if (index == _currentPageIndex) {
        SetButtonElements(button, _style.browserPageIndicatorCurrentElementName,
                          _style.browserPageIndicatorCurrentPressedElementName);
    } else {
        SetButtonElements(button, _style.browserPageIndicatorElementName,
                          _style.browserPageIndicatorPressedElementName);
    }
}

void FContainerBrowser::ShowPageIndicators() {
    const int n = GetPageCount();
    // With one page or none the buttons keep the hidden state that SetUpPageIndicators gave them.
    if (n <= 1) return;
    for (auto& button : _pageIndicatorButtons)
        button->SetVisible(true);
    _previousPageButton->SetVisible(_currentPageIndex > 0);
    _nextPageButton->SetVisible(_currentPageIndex < n - 1);
}

void FContainerBrowser::HidePageIndicators() {
    for (auto& button : _pageIndicatorButtons)
        button->SetVisible(false);
    _previousPageButton->SetVisible(false);
    _nextPageButton->SetVisible(false);
}

int FContainerBrowser::IndexOfIndicatorButton(const Button& button) const {
    for (size_t i = 0; i < _pageIndicatorButtons.size(); ++i) {
        // Buttons are matched by address, and -1 means that the button is not one of the current
        // dots.
        if (_pageIndicatorButtons[i].get() == &button) return static_cast<int>(i);
    }
    return -1;
}

void FContainerBrowser::HandleIndicatorButtonSignalRelease(Button& button) {
    int index = IndexOfIndicatorButton(button);
    // Here the dot index is the page index. Releasing the dot of the page already shown does
    // nothing.
    if (index < 0 || index == _currentPageIndex || _isPagingLocked) return;
    DisplayPage(index);
}

// --- paging ------------------------------------------------------------------------------------

void FContainerBrowser::NextPage() {
    if (_isPagingLocked) return;
    if (_currentPageIndex + 1 < GetPageCount()) DisplayPage(_currentPageIndex + 1);
}

void FContainerBrowser::PreviousPage() {
    if (_isPagingLocked) return;
    if (_currentPageIndex > 0) DisplayPage(_currentPageIndex - 1);
}

void FContainerBrowser::Home() {
    if (_isPagingLocked) return;
    DisplayPage(0);
}

std::string FContainerBrowser::GetFontName(const BrowserFont& browserFont) const {
    // Only the style of the reference picks the font; its name is not consulted. Normal, and a
    // value outside the enumeration, reach the return below.
    switch (browserFont.style) {
        case BrowserFontStyle::BOLD:
            return _style.fontNameBold;
        case BrowserFontStyle::ITALIC:
            return _style.fontNameItalic;
        case BrowserFontStyle::BOLDITALIC:
            return _style.fontNameBoldItalic;
        case BrowserFontStyle::NORMAL:
            break;
    }
    return _style.fontNameNormal;
}

FColor FContainerBrowser::GetFontColor(const BrowserFont& browserFont) const {
    (void)browserFont;
    return _style.color;
}

// --- touches -----------------------------------------------------------------------------------

bool FContainerBrowser::HandleSingleTouchBegan(const FTouch& touch) {
    if (!IsVisible() || !IsOnStage()) return false;
    if (!_isTapPagingEnabled && !_isSwipePagingEnabled) return false;
    FVector2 p = GlobalToLocal(touch.position);
    if (!_rect.Contains(p) || _isPagingLocked) return false;
    // Only the outer quarters start a gesture: at width 1000 a touch between -250 and 250 is left
    // alone, so the middle of the page does not react. The side touched fixes the direction, right
    // for the next page and left for the previous one.
    if (p.x >= -_quarterWidth && p.x <= _quarterWidth) return false;
    _gestureInProgress = true;
    _gestureStart = p;
    _gestureIsForNextPage = p.x > _quarterWidth;
    return true;
}

void FContainerBrowser::HandleSingleTouchMoved(const FTouch& touch) {
    if (!_isSwipePagingEnabled || !_gestureInProgress) return;
    float d = GlobalToLocal(touch.position).x - _gestureStart.x;
    // A swipe has to cover a twelfth of the width, about 83 at width 1000, and run inwards from
    // the side where it began. A drag the other way has no effect.
    float threshold = _width / 12;
    if (_gestureIsForNextPage && d < -threshold) {
        // Ending the gesture before paging makes one drag turn one page at most; further moves and
        // the release then find no gesture in progress.
        EndGesture();
        NextPage();
    } else if (!_gestureIsForNextPage && d > threshold) {
        EndGesture();
        PreviousPage();
    }
}

void FContainerBrowser::HandleSingleTouchEnded(const FTouch& touch) {
    if (_isTapPagingEnabled && _gestureInProgress) {
        float x = GlobalToLocal(touch.position).x;
        EndGesture();
        // A tap counts only if the finger is lifted on the half where it started, so sliding
        // across the centre cancels it. The direction flag is read after EndGesture, which
        // therefore must leave it unchanged.
        if (_gestureIsForNextPage && x > 0) {
            NextPage();
        } else if (!_gestureIsForNextPage && x < 0) {
            PreviousPage();
        }
    }
    EndGesture();
}

void FContainerBrowser::HandleSingleTouchCanceled(const FTouch& touch) {
    (void)touch;
    EndGesture();
}

void FContainerBrowser::HandleAddedToStage() {
    FContainer::HandleAddedToStage();
    // The stage is remembered so that the browser registers once and can later be removed from the
    // same touch manager.
    if (!_registeredStage && GetStage()) {
        _registeredStage = GetStage();
        _registeredStage->GetTouchManager().AddSingleTouchTarget(this, this);
    }
}

void FContainerBrowser::HandleRemovedFromStage() {
    if (_registeredStage) {
        // Unregistering comes before the base call, while the remembered stage is still at hand.
        _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
        _registeredStage = nullptr;
    }
    FContainer::HandleRemovedFromStage();
}

// --- maximizing --------------------------------------------------------------------------------

void FContainerBrowser::RequestMaximize(Pagelet* pagelet) {
    auto* target = dynamic_cast<FContainerPagelet*>(pagelet);
    if (!target || !Platform::HasCurrent()) return;
    PageletRegistryEntry* entry = _pageletRegistry.GetEntry(target->GetName());
    // The registry is searched by name, so the entry must also hold this very pagelet; another one
    // with the same name is not enlarged.
    if (!entry || entry->pagelet.get() != target) return;
    // Shared ownership keeps the pagelet alive while it moves from one container to another.
    std::shared_ptr<FContainerPagelet> held = entry->pagelet;

    // One pagelet is large at a time, so the previous one starts on its way home first.
    if (_maximizedPagelet) MinimizePagelet(_maximizedPagelet.get());

    FStage& stage = Platform::Current().Stage();
    float screenWidth = stage.GetWidth(), screenHeight = stage.GetHeight();
    float aspect = held->GetAspectRatio();
    if (aspect <= 0 || held->GetWidth() <= 0 || held->GetHeight() <= 0) return;
    float scale;
    // Picks the largest scale that fits the screen, with the aspect taken as width over height. On
    // a 1000 by 600 screen a 200 by 100 pagelet fits by width, as 1000 / 2 = 500 <= 600, and gets
    // scale 5. A 100 by 100 one would need a height of 1000, so it fits by height and gets scale
    // 6.
    if (screenWidth / aspect <= screenHeight) {
        scale = screenWidth / held->GetWidth();
    } else if (screenHeight * aspect <= screenWidth) {
        scale = screenHeight / held->GetHeight();
    } else {
        return;
    }

    // Onto the top layer, keeping its place on the screen.
    FVector2 place = held->GetContainer() ? held->GetContainer()->LocalToOther(
                                                held->GetPosition(), *_maximizedPageletLayer)
                                          : held->GetPosition();
    _maximizedPageletLayer->AddChild(held);
    // FNode's own SetPosition is named, so an override in the pagelet class does not run for this
    // temporary place.
    held->FNode::SetPosition(place);

    // The id ties the tween to the pagelet's name. The callback looks the pagelet up again by that
    // name, so it copes with an entry that has left the registry in the meantime.
    int id = _maximizeTweenCounter++;
    _tweenIdToPageletName[id] = held->GetName();
    std::weak_ptr<FNode> self = weak_from_this();
    Platform::Current().Tweens().To(
        held, MAXIMIZE_TWEEN_TIME,
        FTweenConfig()
            .X(0)
            .Y(0)
            .Scale(scale)
            .Ease(FEase::QuadOut)
            .Id(id)
            .OnComplete([this, self, id] {
                // This test has to come first: if the browser is gone, the captured pointer must
                // not be used for the map or the registry.
                if (self.expired()) return;
                auto it = _tweenIdToPageletName.find(id);
                if (it == _tweenIdToPageletName.end()) return;
                if (PageletRegistryEntry* e = _pageletRegistry.GetEntry(it->second)) {
                    // The pagelet is told only once it has reached full size, not when the move
                    // begins.
                    e->pagelet->SetMaximized(true);
                }
                _tweenIdToPageletName.erase(it);
            }));

    HidePageIndicators();
    _maximizedPagelet = held;
    // Paging is locked from the start of the move, since turning the page would change the layers
    // behind the enlarged pagelet.
    _isPagingLocked = true;
}

// Indicators and paging come back at once, while the pagelet is still moving home. This happens
// even when the argument is null or of another type.
void FContainerBrowser::RequestMinimize(Pagelet* pagelet) {
    MinimizePagelet(dynamic_cast<FContainerPagelet*>(pagelet));
    ShowPageIndicators();
    _maximizedPagelet = nullptr;
    _isPagingLocked = false;
}

void FContainerBrowser::MinimizePagelet(FContainerPagelet* pagelet) {
    if (!pagelet || !Platform::HasCurrent()) return;
    PageletRegistryEntry* entry = _pageletRegistry.GetEntry(pagelet->GetName());
    if (!entry) return;
    std::shared_ptr<FContainerPagelet> held = entry->pagelet;
    // The home place is stored in the coordinates of the home container, but the pagelet still
    // lies in the top layer. It is converted so that the tween ends exactly over the home spot.
    FVector2 target(entry->x, entry->y);
    if (entry->homeContainer) {
        target = entry->homeContainer->LocalToOther(target, *_maximizedPageletLayer);
    }
    int id = _maximizeTweenCounter++;
    _tweenIdToPageletName[id] = held->GetName();
    std::weak_ptr<FNode> self = weak_from_this();
    Platform::Current().Tweens().To(held, MAXIMIZE_TWEEN_TIME,
                                    FTweenConfig()
                                        .X(target.x)
                                        .Y(target.y)
                                        .Scale(entry->scale)
                                        .Ease(FEase::QuadIn)
                                        .Id(id)
                                        .OnComplete([this, self, id] {
                                            if (self.expired()) return;
                                            auto it = _tweenIdToPageletName.find(id);
                                            if (it == _tweenIdToPageletName.end()) return;
                                            // The name is copied because erasing the map entry
                                            // destroys the original string.
                                            std::string name = it->second;
                                            _tweenIdToPageletName.erase(it);
                                            PageletRegistryEntry* e =
                                                _pageletRegistry.GetEntry(name);
                                            if (!e) {
                                                // With the entry gone there is no home to return to,
                                                // so the top layer is emptied instead.
                                                _maximizedPageletLayer->RemoveAllChildren();
                                                return;
                                            }
                                            // This reference keeps the pagelet alive between
                                            // leaving the top layer and joining its home
                                            // container.
                                            auto p = e->pagelet;
                                            p->SetMaximized(false);
                                            p->RemoveFromContainer();
                                            // The tween ended in top layer coordinates, so the
                                            // stored home position is put back before the pagelet
                                            // rejoins its container. The scale needs no such step,
                                            // as the tween already brought it to the stored value.
                                            p->FNode::SetPosition(e->x, e->y);
                                            if (e->homeContainer) e->homeContainer->AddChild(p);
                                        }));
}

}  // namespace tavix
