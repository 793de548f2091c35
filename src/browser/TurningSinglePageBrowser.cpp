/*
 * Turns pages by animating one temporary layer over the page layer. A forward turn shows the next
 * page underneath at once and squashes the old one towards the left edge; a backward turn unfolds
 * the earlier page over the current one and displays it only when the tween ends. Both directions
 * share the turning layer and the shine, so the in-progress flag refuses a second turn until
 * FinishTurn or ClearLayout lowers it.
 */
#include "browser/TurningSinglePageBrowser.h"

#include "browser/SpriteFit.h"
#include "platform/Platform.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"
#include "widgets/Button.h"

namespace tavix {

TurningSinglePageBrowser::TurningSinglePageBrowser(const Style& style) : PageTurning(style) {
    _turningPageLayer = std::make_shared<FContainer>();
    AddChildAtIndex(_turningPageLayer, GetChildIndex(_pageLayer.get()) + 1);
    _shine = std::make_shared<FSprite>("shine");
    _shine->SetAlpha(0);
}

TurningSinglePageBrowser::~TurningSinglePageBrowser() {
    // The completion callbacks hold a raw this, so running tweens are dropped before the members
    // go; without a current platform there is no tween list to reach.
    if (Platform::HasCurrent()) {
        Platform::Current().Tweens().RemoveTweensOf(_turningPageLayer.get());
        Platform::Current().Tweens().RemoveTweensOf(_shine.get());
    }
}

void TurningSinglePageBrowser::ClearLayout() {
    SinglePageBrowser::ClearLayout();
    if (Platform::HasCurrent()) {
        Platform::Current().Tweens().RemoveTweensOf(_turningPageLayer.get());
        Platform::Current().Tweens().RemoveTweensOf(_shine.get());
    }
    _turningPageLayer->RemoveAllChildren();
    _maximizedPageletLayer->RemoveAllChildren();
    _maximizedPagelet = nullptr;
    // A turn cut short by a new layout would otherwise leave this flag raised, and both page
    // methods would refuse to turn.
    _turningPageInProgress = false;
    SpriteFit::Stretch(*_shine, _width, _height);
}

void TurningSinglePageBrowser::CreateBackgroundContainers() {
    _backgroundElementName =
        _document->rightBackground ? *_document->rightBackground : DEFAULT_BACKGROUND;
    if (auto sprite = CopyBackground()) _backgroundLayer->AddChild(sprite);
}

// Each call makes a new sprite, because a node sits under one parent at a time and a turn needs a
// second background while the first stays in the background layer.
std::shared_ptr<FSprite> TurningSinglePageBrowser::CopyBackground() const {
    const FAtlasElement* element = FAtlasManager::Shared().FindElement(_backgroundElementName);
    if (!element) return nullptr;
    auto sprite = std::make_shared<FSprite>(element);
    SpriteFit::Stretch(*sprite, _width, _height);
    return sprite;
}

void TurningSinglePageBrowser::BuildPages() {
    SinglePageBrowser::BuildPages();
    DecoratePages();
}

void TurningSinglePageBrowser::DecoratePages() {
    const int n = GetPageCount();
    // A single page needs no navigation, and n - 1 below would be zero.
    if (n <= 1) return;
    const float a = _pageIndicatorAreaHeight;
    const float y = -_halfHeight + 0.45f * a;
    float spacing = (_width - 3 * a) / static_cast<float>(n - 1);
    float x0 = 1.5f * a;
    // Dots sit at most half the strip height apart and are centred. With a width of 320, a of 40
    // and 5 pages, 50 is cut to 20 and x0 becomes 120, so the dots run from -40 to 40. With 21
    // pages the spacing stays 10 and they run from -100 to 100, clear of the arrows at -140 and
    // 140.
    if (spacing > a / 2) {
        spacing = a / 2;
        x0 = (_width - spacing * static_cast<float>(n - 1)) / 2;
    }
    for (int p = 0; p < n; ++p) {
        auto& page = *_pageContainers[static_cast<size_t>(p)];
        if (p > 0) {
            page.AddChild(
                MakeDecoration(_style.browserPreviousPageElementName, a / 2 - _halfWidth, y));
        }
        for (int i = 0; i < n; ++i) {
            const std::string& name = i == p ? _style.browserPageIndicatorCurrentElementName
                                             : _style.browserPageIndicatorElementName;
            page.AddChild(
                MakeDecoration(name, x0 - _halfWidth + spacing * static_cast<float>(i), y));
        }
        if (p < n - 1) {
            page.AddChild(MakeDecoration(_style.browserNextPageElementName, _halfWidth - a / 2, y));
        }
    }
}

void TurningSinglePageBrowser::FinishTurn() {
    _turningPageLayer->RemoveAllChildren();
    _turningPageLayer->SetPosition(0, 0);
    _turningPageLayer->SetScaleX(1);
    _shine->SetAlpha(0);
    SetTurningPageInProgress(false);
}

void TurningSinglePageBrowser::NextPage() {
    if (_isPagingLocked || _turningPageInProgress || !Platform::HasCurrent()) return;
    if (_currentPageIndex + 1 >= GetPageCount()) return;
    // Fetched first, while the current index still names the old page.
    auto oldPage = _pageContainers[static_cast<size_t>(_currentPageIndex)];
    DisplayPage(_currentPageIndex + 1);
    SetTurningPageInProgress(true);

    LoadTurningLayer(*_turningPageLayer, 0, 1, CopyBackground(), oldPage);
    LayOver(*_turningPageLayer, _shine, -_quarterWidth, _halfWidth, 0);

    const float t = GetPageTurnTweenTime();
    auto& tweens = Platform::Current().Tweens();
    std::weak_ptr<FNode> self = weak_from_this();
    // Moving and shrinking together keep the left edge still. With a half width of 160, at scale
    // 0.5 the layer is at x = -80 and spans -160 to 0.
    tweens.To(_turningPageLayer, t,
              FTweenConfig().X(-_halfWidth).ScaleX(0).Ease(FEase::QuadIn).OnComplete([this, self] {
                  if (!self.expired()) FinishTurn();
              }));
    tweens.To(_shine, t,
              FTweenConfig()
                  .X(_quarterWidth)
                  .ScaleX(SpriteFit::ScaleXFor(*_shine, _quarterWidth))
                  .Ease(FEase::QuadIn));
    tweens.To(_shine, t / 2, FTweenConfig().Alpha(SHINE_PEAK_ALPHA).PingPong(2));
    PlaySound(_nextPageTurnSound);
}

void TurningSinglePageBrowser::PreviousPage() {
    if (_isPagingLocked || _turningPageInProgress || !Platform::HasCurrent()) return;
    if (_currentPageIndex <= 0) return;
    const int target = _currentPageIndex - 1;
    SetTurningPageInProgress(true);

    LoadTurningLayer(*_turningPageLayer, -_halfWidth, 0, CopyBackground(),
                     _pageContainers[static_cast<size_t>(target)]);
    LayOver(*_turningPageLayer, _shine, _quarterWidth, _quarterWidth, 0);

    const float t = GetPageTurnTweenTime();
    auto& tweens = Platform::Current().Tweens();
    std::weak_ptr<FNode> self = weak_from_this();
    tweens.To(_turningPageLayer, t,
              FTweenConfig().X(0).ScaleX(1).Ease(FEase::QuadOut).OnComplete([this, self, target] {
                  if (self.expired()) return;
                  // The layer lets go of the page container before DisplayPage shows that same
                  // page.
                  _turningPageLayer->RemoveAllChildren();
                  DisplayPage(target);
                  FinishTurn();
              }));
    tweens.To(_shine, t,
              FTweenConfig()
                  .X(-_quarterWidth)
                  .ScaleX(SpriteFit::ScaleXFor(*_shine, _halfWidth))
                  .Ease(FEase::QuadOut));
    tweens.To(_shine, t / 2, FTweenConfig().Alpha(SHINE_PEAK_ALPHA).PingPong(2));
    PlaySound(_previousPageTurnSound);
}

// A dot turns one page towards its place instead of jumping: on index 1, the dot for index 4 leads
// to index 2.
void TurningSinglePageBrowser::HandleIndicatorButtonSignalRelease(Button& button) {
    const int index = IndexOfIndicatorButton(button);
    if (index < 0 || index == _currentPageIndex) return;
    if (index > _currentPageIndex) {
        NextPage();
    } else {
        PreviousPage();
    }
}

}  // namespace tavix
