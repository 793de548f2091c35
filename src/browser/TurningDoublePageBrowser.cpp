/*
 * Animates page turns over a double-page layout, where spread s uses page containers 2s and 2s +
 * 1. A turn puts the page to be revealed into the ordinary page layer, folds the old page on one
 * turning layer, then unfolds the new one on the other. The completion of the first stage starts
 * the second, and the completion of the second calls FinishTurn, which shows the new spread. The
 * in-progress flag spans both stages and blocks further turns. Arrows and dots are drawn into the
 * page containers themselves, so they move with the paper.
 */
#include "browser/TurningDoublePageBrowser.h"

#include "browser/SpriteFit.h"
#include "platform/Platform.h"
#include "platform/scene/FSprite.h"
#include "widgets/Button.h"

namespace tavix {

TurningDoublePageBrowser::TurningDoublePageBrowser(const Style& style) : PageTurning(style) {
    _turningLeftPageLayer = std::make_shared<FContainer>();
    _turningRightPageLayer = std::make_shared<FContainer>();
    // Both turning layers go directly after the page layer among the children, so a turning page
    // covers the flat ones.
    const int above = GetChildIndex(_pageLayer.get()) + 1;
    AddChildAtIndex(_turningRightPageLayer, above);
    AddChildAtIndex(_turningLeftPageLayer, above + 1);
    _shine = std::make_shared<FSprite>("shine");
    _shadow = std::make_shared<FSprite>("shadow");
    _shine->SetAlpha(0);
    _shadow->SetAlpha(0);
}

TurningDoublePageBrowser::~TurningDoublePageBrowser() {
    StopTurnTweens();
}

void TurningDoublePageBrowser::StopTurnTweens() {
    // The destructor calls this too, possibly when no platform is current any more; then there is
    // no tween manager to ask.
    if (!Platform::HasCurrent()) return;
    auto& tweens = Platform::Current().Tweens();
    tweens.RemoveTweensOf(_turningLeftPageLayer.get());
    tweens.RemoveTweensOf(_turningRightPageLayer.get());
    tweens.RemoveTweensOf(_shine.get());
    tweens.RemoveTweensOf(_shadow.get());
}

void TurningDoublePageBrowser::SetSize(float width, float height, float l, float t, float r,
                                       float b) {
    DoublePageBrowser::SetSize(width, height, l, t, r, b);
    // Applied at each sizing, so the image padding is the same fixed amount whatever the page
    // size.
    _defaultImagePadding = IMAGE_PADDING;
}

void TurningDoublePageBrowser::ClearLayout() {
    DoublePageBrowser::ClearLayout();
    // A turn may be under way when the layout is cleared. Its tweens must go before the layers are
    // emptied, or a late completion would load pages of the old layout and call FinishTurn.
    StopTurnTweens();
    _turningLeftPageLayer->RemoveAllChildren();
    _turningRightPageLayer->RemoveAllChildren();
    _maximizedPageletLayer->RemoveAllChildren();
    _maximizedPagelet = nullptr;
    _turningPageInProgress = false;
    // The overlays are fitted to one page here, since the page size may have changed since the
    // last layout.
    SpriteFit::Stretch(*_shine, _halfWidth, _height);
    SpriteFit::Stretch(*_shadow, _halfWidth, _height);
}

void TurningDoublePageBrowser::CreateBackgroundContainers() {
    _rightBackgroundName =
        _document->rightBackground ? *_document->rightBackground : DEFAULT_BACKGROUND;
    // Without a left background, the right one serves both sides, turned by 180 degrees on the
    // left. With just a left one given, the right side falls back to the default and nothing is
    // rotated. The names and the flag are kept for CopyBackground, so that a turning page matches
    // the flat one.
    _leftBackgroundRotated = !_document->leftBackground;
    _leftBackgroundName =
        _document->leftBackground ? *_document->leftBackground : _rightBackgroundName;
    _rightBackgroundContainer = MakePageBackground(_rightBackgroundName, 0);
    _leftBackgroundContainer =
        MakePageBackground(_leftBackgroundName, _leftBackgroundRotated ? 180.0f : 0.0f);
    _leftBackgroundContainer->SetX(-_quarterWidth);
    _rightBackgroundContainer->SetX(_quarterWidth);
    // Under the pages of every spread shown.
    _backgroundLayer->AddChild(_leftBackgroundContainer);
    _backgroundLayer->AddChild(_rightBackgroundContainer);
}

std::shared_ptr<FSprite> TurningDoublePageBrowser::CopyBackground(bool left) const {
    const std::string& name = left ? _leftBackgroundName : _rightBackgroundName;
    const FAtlasElement* element = FAtlasManager::Shared().FindElement(name);
    // An unknown element name gives null, and the page then turns without a background copy.
    if (!element) return nullptr;
    auto sprite = std::make_shared<FSprite>(element);
    SpriteFit::Stretch(*sprite, _halfWidth, _height);
    if (left && _leftBackgroundRotated) sprite->SetRotation(180);
    return sprite;
}

void TurningDoublePageBrowser::BuildPages() {
    DoublePageBrowser::BuildPages();
    // Must follow the base build, because the decorations depend on the final number of spreads
    // and are added to the finished page containers.
    DecoratePages();
}

void TurningDoublePageBrowser::DecoratePages() {
    const int spreads = GetSpreadCount();
    if (spreads <= 1) return;
    const float a = _pageIndicatorAreaHeight;
    const float y = -_halfHeight + 0.45f * a;
    // Dots spread across the width with a margin of 1.5a at each side, but never more than a
    // apart. With width 800, a = 40 and 5 spreads, the even spacing of 170 is cut to 40 and the
    // row is centred from 320 to 480. With 21 spreads the spacing is 34 and the row runs from 60
    // to 740. The early return for a single spread also keeps this from dividing by zero.
    float spacing = (_width - 3 * a) / static_cast<float>(spreads - 1);
    float x0 = 1.5f * a;
    if (a < spacing) {
        spacing = a;
        x0 = (_width - a * static_cast<float>(spreads - 1)) / 2;
    }
    for (int s = 0; s < spreads; ++s) {
        auto& left = *_pageContainers[static_cast<size_t>(2 * s)];
        auto& right = *_pageContainers[static_cast<size_t>(2 * s + 1)];
        if (s > 0) {
            left.AddChild(MakeDecoration(_style.browserPreviousPageElementName,
                                         a / 2 - _quarterWidth, y, 0.5f));
        }
        for (int d = 0; d < spreads; ++d) {
            // Each spread gets the full row of dots, with its own drawn as current, so nothing
            // needs redrawing when the page changes.
            const float x = x0 - _halfWidth + spacing * static_cast<float>(d);  // browser x
            const bool current = d == s;
            if (IsCentreDot(d)) {
                // Drawn as two halves meeting at the spine, one on each page.
                left.AddChild(
                    MakeDecoration(current ? _style.browserPageIndicatorCentreCurrentLeftElementName
                                           : _style.browserPageIndicatorCentreLeftElementName,
                                   _quarterWidth, y, 1));
                right.AddChild(MakeDecoration(
                    current ? _style.browserPageIndicatorCentreCurrentRightElementName
                            : _style.browserPageIndicatorCentreRightElementName,
                    -_quarterWidth, y, 0));
                continue;
            }
            const std::string& name = current ? _style.browserPageIndicatorCurrentElementName
                                              : _style.browserPageIndicatorElementName;
            if (x < 0) {
                // Converts browser x to the page's own x, whose origin is the page centre a
                // quarter width from the spine. At width 800, browser x -80 becomes 120 on the
                // left page, and 40 becomes -160 on the right.
                left.AddChild(MakeDecoration(name, x + _quarterWidth, y, 0.5f));
            } else {
                right.AddChild(MakeDecoration(name, x - _quarterWidth, y, 0.5f));
            }
        }
        if (s < spreads - 1) {
            right.AddChild(
                MakeDecoration(_style.browserNextPageElementName, _quarterWidth - a / 2, y, 0.5f));
        }
    }
}

void TurningDoublePageBrowser::FinishTurn(int pageIndex) {
    _turningLeftPageLayer->RemoveAllChildren();
    _turningRightPageLayer->RemoveAllChildren();
    _shine->SetAlpha(0);
    _shadow->SetAlpha(0);
    DisplayPage(pageIndex);
    // Cleared last, so another turn is refused until the new spread is in place.
    SetTurningPageInProgress(false);
}

void TurningDoublePageBrowser::NextPage() {
    if (_isPagingLocked || _turningPageInProgress || !Platform::HasCurrent()) return;
    const int current = _currentPageIndex;
    const int count = GetPageCount();
    // A turn reads pages up to current + 3, so that index must exist. With 6 pages, a turn from 2
    // uses pages 3, 4 and 5, while 4 is the last spread and returns here.
    if (current >= count - 3) return;
    SetTurningPageInProgress(true);
    PlaySound(_nextPageTurnSound);
    const float t = GetPageTurnTweenTime();
    const float w = _width;
    // The completion callback takes its own copy of this list, so stage two uses the same pages as
    // stage one.
    auto pages = _pageContainers;

    // Stage one: the right page folds onto the spine over the next spread's right page.
    _rightPageLayer->RemoveAllChildren();
    _rightPageLayer->AddChild(pages[static_cast<size_t>(current) + 3]);
    LoadTurningLayer(*_turningRightPageLayer, w / 4, 1, CopyBackground(false),
                     pages[static_cast<size_t>(current) + 1]);
    LayOver(*_turningRightPageLayer, _shine, -w / 8, w / 2, 0);

    auto& tweens = Platform::Current().Tweens();
    // The callbacks use a raw this, so they first check that the browser still exists. This needs
    // the browser to be owned by a shared_ptr; otherwise the weak pointer is empty and the turn
    // would stop after stage one.
    std::weak_ptr<FNode> self = weak_from_this();
    tweens.To(
        _shine, t,
        FTweenConfig().X(w / 8).ScaleX(SpriteFit::ScaleXFor(*_shine, w / 8)).Ease(FEase::QuadIn));
    // Two legs of t / 2 take the shine up to its peak and back within the stage.
    tweens.To(_shine, t / 2, FTweenConfig().Alpha(SHINE_PEAK_ALPHA).PingPong(2));
    // X and ScaleX must share one duration and ease to keep the page's inner edge on the spine. At
    // width 800, half scale puts the centre at 100 and the page spans 0 to 200.
    tweens.To(_turningRightPageLayer, t,
              FTweenConfig()
                  .X(0)
                  .ScaleX(0)
                  .Ease(FEase::CubicIn)
                  .OnComplete([this, self, current, t, w, pages] {
                      if (self.expired()) return;
                      // Stage two: the next spread's left page unfolds from the spine.
                      _turningRightPageLayer->RemoveAllChildren();
                      // Starts at the spine with zero width, just where the folded page vanished,
                      // and opens leftwards over the old left page, which is still in its layer.
                      LoadTurningLayer(*_turningLeftPageLayer, 0, 0, CopyBackground(true),
                                       pages[static_cast<size_t>(current) + 2]);
                      LayOver(*_turningLeftPageLayer, _shadow, 0, w / 2, SHADOW_PEAK_ALPHA);
                      auto& tw = Platform::Current().Tweens();
                      tw.To(_shadow, t, FTweenConfig().Alpha(0).Ease(FEase::QuadOut));
                      tw.To(_turningLeftPageLayer, t,
                            FTweenConfig()
                                .X(-w / 4)
                                .ScaleX(1)
                                .Ease(FEase::CubicOut)
                                .OnComplete([this, self, current] {
                                    if (!self.expired()) FinishTurn(current + 2);
                                }));
                  }));
}

void TurningDoublePageBrowser::PreviousPage() {
    if (_isPagingLocked || _turningPageInProgress || !Platform::HasCurrent()) return;
    const int current = _currentPageIndex;
    // Mirrors NextPage with lower indices: from page 4, page 2 is laid beneath, page 4 folds away,
    // page 3 unfolds and the turn finishes at 2. The first spread has nothing before it.
    if (current < 2) return;
    SetTurningPageInProgress(true);
    PlaySound(_previousPageTurnSound);
    const float t = GetPageTurnTweenTime();
    const float w = _width;
    auto pages = _pageContainers;

    // Stage one: the left page folds onto the spine over the previous spread's left page,
    // darkening as it goes.
    _leftPageLayer->RemoveAllChildren();
    _leftPageLayer->AddChild(pages[static_cast<size_t>(current) - 2]);
    LoadTurningLayer(*_turningLeftPageLayer, -w / 4, 1, CopyBackground(true),
                     pages[static_cast<size_t>(current)]);
    LayOver(*_turningLeftPageLayer, _shadow, 0, w / 2, 0);

    auto& tweens = Platform::Current().Tweens();
    std::weak_ptr<FNode> self = weak_from_this();
    tweens.To(_shadow, t, FTweenConfig().Alpha(SHADOW_PEAK_ALPHA).Ease(FEase::QuadIn));
    tweens.To(_turningLeftPageLayer, t,
              FTweenConfig()
                  .X(0)
                  .ScaleX(0)
                  .Ease(FEase::CubicIn)
                  .OnComplete([this, self, current, t, w, pages] {
                      if (self.expired()) return;
                      // Stage two: the previous spread's right page unfolds from the spine.
                      _turningLeftPageLayer->RemoveAllChildren();
                      LoadTurningLayer(*_turningRightPageLayer, 0, 0, CopyBackground(false),
                                       pages[static_cast<size_t>(current) - 1]);
                      LayOver(*_turningRightPageLayer, _shine, w / 8, w / 8, 0);
                      auto& tw = Platform::Current().Tweens();
                      // Runs the forward sweep in reverse: the shine moves from w / 8 to -w / 8
                      // while widening to the full page.
                      tw.To(_shine, t,
                            FTweenConfig()
                                .X(-w / 8)
                                .ScaleX(SpriteFit::ScaleXFor(*_shine, w / 2))
                                .Ease(FEase::QuadOut));
                      tw.To(_shine, t / 2, FTweenConfig().Alpha(SHINE_PEAK_ALPHA).PingPong(2));
                      tw.To(_turningRightPageLayer, t,
                            FTweenConfig()
                                .X(w / 4)
                                .ScaleX(1)
                                .Ease(FEase::CubicOut)
                                .OnComplete([this, self, current] {
                                    if (!self.expired()) FinishTurn(current - 2);
                                }));
                  }));
}

// Turns one spread towards the released dot, however far away it is: from spread 1, dot 4 leads to
// spread 2. An unknown button or the current dot does nothing.
void TurningDoublePageBrowser::HandleIndicatorButtonSignalRelease(Button& button) {
    const int index = IndexOfIndicatorButton(button);
    const int spread = _currentPageIndex / 2;
    if (index < 0 || index == spread) return;
    if (index > spread) {
        NextPage();
    } else {
        PreviousPage();
    }
}

}  // namespace tavix
