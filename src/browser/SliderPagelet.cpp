/*
 * Builds a slider from a background, an arrow at each end and a progress bar, and turns arrow
 * releases and touches into one proportion. Arrow steps and drags both end in SetProportion, which
 * clamps the value and passes it to the bar. The children are made on start, so until then a
 * proportion is merely stored and touches are refused. The touch manager holds a raw pointer to
 * the slider from when it joins a stage until it leaves or is destroyed.
 */
#include "browser/SliderPagelet.h"

#include <algorithm>

#include "platform/scene/FSprite.h"
#include "platform/scene/FStage.h"
#include "widgets/ChangeColorButton.h"
#include "widgets/StretchProgressBarFContainer.h"

namespace tavix {

SliderPagelet::SliderPagelet(const Style& style) : FContainerPagelet(style) {
    _backgroundSprite = std::make_shared<FSprite>(_style.buttonBackgroundElementName);
    if (const FAtlasElement* e = _backgroundSprite->GetElement()) {
        _naturalWidth = e->sourceWidth;
        _naturalHeight = e->sourceHeight;
    }
}

// Covers destruction while still registered, which would otherwise leave the touch manager with a
// pointer to a dead object.
SliderPagelet::~SliderPagelet() {
    if (_registeredStage) _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
}

void SliderPagelet::CreateAndAddChildren() {
    if (_bar) return;  // started once
    _backgroundSprite->SetColor(_style.backgroundColor);
    _backgroundSprite->SetPosition(0, 0);
    AddChild(_backgroundSprite);

    auto makeArrow = [this](const std::string& element, float x) {
        auto arrow =
            std::make_shared<ChangeColorButton>(element, _style.color, _style.pressedColor);
        arrow->SetPosition(x, 0);
        const auto& face = arrow->GetBackgroundSprite();
        if (face && face->GetElement() && face->GetElement()->sourceHeight > 0) {
            arrow->SetScale(_naturalHeight / face->GetElement()->sourceHeight);
        }
        AddChild(arrow);
        return arrow;
    };
    // Each arrow is scaled to the background's height and centred half that height in from its
    // end. For a 300 × 40 background the arrows sit at x -130 and 130, and the bar, 210 wide, runs
    // from -105 to 105 between them.
    _leftArrow = makeArrow(_style.arrowLeftElementName, _naturalHeight / 2 - _naturalWidth / 2);
    _rightArrow = makeArrow(_style.arrowRightElementName, _naturalWidth / 2 - _naturalHeight / 2);
    _leftArrow->SignalRelease.Connect([this](Button& b) { HandleLeftArrowButtonSignalRelease(b); });
    _rightArrow->SignalRelease.Connect(
        [this](Button& b) { HandleRightArrowButtonSignalRelease(b); });

    _barWidth = _naturalWidth * 0.7f;
    _barHalfWidth = _barWidth / 2;
    _bar = std::make_shared<StretchProgressBarFContainer>(
        _style.sliderBarElementName, _barWidth, _style.sliderBackgroundElementName,
        _style.sliderEndCapLeftElementName, _style.sliderEndCapRightElementName);
    _bar->SetColor(_style.color);
    // The track spans the bar's whole range, so the part not filled reads as well as the part
    // that is.
    if (const auto& track = _bar->GetBackgroundSprite();
        track && track->GetElement() && track->GetElement()->sourceWidth > 0)
        track->SetScaleX(_barWidth / track->GetElement()->sourceWidth);
    _bar->SetPosition(0, 0);
    AddChild(_bar);
    // Shows a proportion that was set before the bar existed.
    _bar->SetProportion(_proportion);
}

void SliderPagelet::SetProportion(float proportion) {
    _proportion = std::clamp(proportion, 0.0f, 1.0f);
    if (_bar) _bar->SetProportion(_proportion);
}

void SliderPagelet::HandleLeftArrowButtonSignalRelease(Button& button) {
    (void)button;
    SetProportion(_proportion - STEP);
}

void SliderPagelet::HandleRightArrowButtonSignalRelease(Button& button) {
    (void)button;
    SetProportion(_proportion + STEP);
}

bool SliderPagelet::HandleSingleTouchBegan(const FTouch& touch) {
    if (!IsVisible() || !IsOnStage() || !_bar) return false;
    bool inside = _bar->Contains(touch);
    if (!inside) {
        // The background beside the bar also accepts the touch, so a drag can begin there; the
        // value stays put until the finger moves.
        FVector2 p = _backgroundSprite->GlobalToLocal(touch.position);
        inside = _backgroundSprite->GetTextureRect().Contains(p);
    }
    if (!inside) return false;
    HandleTouchPosition(touch, false);
    return true;
}

void SliderPagelet::HandleSingleTouchMoved(const FTouch& touch) {
    HandleTouchPosition(touch, true);
}

void SliderPagelet::HandleSingleTouchEnded(const FTouch& touch) {
    (void)touch;
}

void SliderPagelet::HandleSingleTouchCanceled(const FTouch& touch) {
    (void)touch;
}

// Maps the bar's local x, which is 0 at its centre, to a proportion: with a bar 210 wide, x = 21
// gives (105 + 21) / 210 = 0.6. At or past an end, a first touch changes nothing, while a drag
// snaps to 0 or 1, so a fast swipe still reaches the limit.
void SliderPagelet::HandleTouchPosition(const FTouch& touch, bool moving) {
    if (!_bar || _barWidth <= 0) return;
    const float x = _bar->GlobalToLocal(touch.position).x;
    const float h = _barHalfWidth;
    if (-h < x && x < h) {
        SetProportion((h + x) / _barWidth);
    } else if (moving) {
        SetProportion(x <= -h ? 0.0f : 1.0f);
    }
}

void SliderPagelet::HandleAddedToStage() {
    FContainerPagelet::HandleAddedToStage();
    // Remembering the stage prevents a second registration and lets removal go to the same touch
    // manager.
    if (!_registeredStage && GetStage()) {
        _registeredStage = GetStage();
        _registeredStage->GetTouchManager().AddSingleTouchTarget(this, this);
    }
}

void SliderPagelet::HandleRemovedFromStage() {
    if (_registeredStage) {
        _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
        _registeredStage = nullptr;
    }
    FContainerPagelet::HandleRemovedFromStage();
}

// The request is ignored: a slider stays at its natural size.
void SliderPagelet::SetMaximized(bool maximized) {
    (void)maximized;
    _maximized = false;
}

}  // namespace tavix
