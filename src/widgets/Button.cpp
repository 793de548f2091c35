/*
 * Turns single touches on a background sprite into press and release signals, leaving the two
 * looks to subclasses. Joining a stage registers the button with that stage's touch manager, and
 * leaving it or being destroyed undoes this. A touch must begin inside the hit area of an enabled,
 * fully visible button; its end then raises either SignalRelease or SignalReleaseOutside. Sprite
 * and label share the button's anchor, so a change of anchor or sprite places the label anew.
 */
#include "widgets/Button.h"

#include "platform/scene/FStage.h"

namespace tavix {

// The touch manager was given a raw pointer to this button, so the entry has to go before the
// object does.
Button::~Button() {
    if (_registeredStage) _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
}

void Button::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    if (!enabled) UpdateDisplayNormal();
}

void Button::SetAnchorX(float anchorX) {
    _anchorX = anchorX;
    if (_backgroundSprite) _backgroundSprite->SetAnchorX(anchorX);
    PlaceLabel();
}

void Button::SetAnchorY(float anchorY) {
    _anchorY = anchorY;
    if (_backgroundSprite) _backgroundSprite->SetAnchorY(anchorY);
    PlaceLabel();
}

void Button::AddLabel(const std::string& fontName, const std::string& text, const FColor& color) {
    if (_label) {
        RemoveChild(_label.get());
        _label.reset();
    }
    _label = std::make_shared<FLabel>(fontName, text);
    _label->SetColor(color);
    _label->SetAnchor(0.5f, 0.5f);
    AddChild(_label);
    PlaceLabel();
}

// With a width of 100, anchor 0 puts the label at x 50, anchor 0.5 at 0 and anchor 1 at -50.
void Button::PlaceLabel() {
    if (!_label || !_backgroundSprite) return;
    // The sprite's centre, wherever its anchor puts it.
    float width = _backgroundSprite->GetWidth();
    float height = _backgroundSprite->GetHeight();
    _label->SetPosition(width * 0.5f - _anchorX * width, height * 0.5f - _anchorY * height);
}

void Button::InstallBackgroundSprite(std::shared_ptr<FSprite> sprite) {
    if (_backgroundSprite) RemoveChild(_backgroundSprite.get());
    _backgroundSprite = std::move(sprite);
    _backgroundSprite->SetAnchor(_anchorX, _anchorY);
    // Index 0 keeps the face behind a label that was added earlier.
    AddChildAtIndex(_backgroundSprite, 0);
    PlaceLabel();
}

// Each axis is measured on its own by transforming a unit step to global space, so rotation does
// not distort the result. A picture spanning -20 to 20 drawn at half scale needs 48 / 0.5 = 96
// units, so it grows by 28 on both sides to span -48 to 48.
FRect Button::GetHitRect() const {
    if (!_backgroundSprite) return {};
    FRect rect = _backgroundSprite->GetTextureRect();
    const FVector2 origin = _backgroundSprite->LocalToGlobal({0, 0});
    const float unitX = (_backgroundSprite->LocalToGlobal({1, 0}) - origin).Length();
    const float unitY = (_backgroundSprite->LocalToGlobal({0, 1}) - origin).Length();
    auto grow = [](float& start, float& size, float unit) {
        // An axis scaled to zero has no usable size on stage, and dividing by it must be avoided.
        if (unit <= 0) return;
        const float minimum = MINIMUM_HIT_POINTS / unit;
        if (size >= minimum) return;
        start -= (minimum - size) / 2;
        size = minimum;
    };
    grow(rect.x, rect.width, unitX);
    grow(rect.y, rect.height, unitY);
    return rect;
}

bool Button::IstouchInside(const FTouch& touch) const {
    if (!_backgroundSprite) return false;
    FVector2 local = _backgroundSprite->GlobalToLocal(touch.position);
    return GetHitRect().Contains(local);
}

bool Button::IsVisibleOnStage() const {
    for (const FNode* node = this; node; node = node->GetContainer()) {
        if (!node->IsVisible()) return false;
    }
    return true;
}

// The result tells whether the button takes the touch. The pressed look is set before the signal,
// so a listener that changes the face has the last word.
bool Button::HandleSingleTouchBegan(const FTouch& touch) {
    if (!IsVisibleOnStage() || !_isEnabled || !IsOnStage()) return false;
    if (!IstouchInside(touch)) return false;
    UpdateDisplayPressed();
    SignalPress.Emit(*this);
    return true;
}

void Button::HandleSingleTouchMoved(const FTouch& touch) {
    // Sliding back in does not bring the pressed look back.
    if (!IstouchInside(touch)) UpdateDisplayNormal();
}

// The normal look returns before the signal for the same reason: what a listener does to the face
// is not overwritten here.
void Button::HandleSingleTouchEnded(const FTouch& touch) {
    UpdateDisplayNormal();
    if (IstouchInside(touch)) {
        SignalRelease.Emit(*this);
    } else {
        SignalReleaseOutside.Emit(*this);
    }
}

void Button::HandleSingleTouchCanceled(const FTouch& touch) {
    (void)touch;
    UpdateDisplayNormal();
    SignalReleaseOutside.Emit(*this);
}

void Button::HandleAddedToStage() {
    FStage* stage = GetStage();
    // Being added again to the same stage must not register the button twice.
    if (!stage || stage == _registeredStage) return;
    if (_registeredStage) _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
    stage->GetTouchManager().AddSingleTouchTarget(this, this);
    _registeredStage = stage;
}

void Button::HandleRemovedFromStage() {
    if (_registeredStage) _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
    _registeredStage = nullptr;
}

}  // namespace tavix
