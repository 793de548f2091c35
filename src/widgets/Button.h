#pragma once
// A touchable control: one background sprite (the face and the hit area), an optional centred
// label, the pressed and normal looks drawn by each variant, and press/release signals.
#include <memory>
#include <string>

#include "platform/input/FTouch.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Signal.h"

namespace tavix {

class Button : public FContainer, public FSingleTouchable {
  public:
    ~Button() override;

    // Raised when a touch presses the button.
    Signal<Button&> SignalPress;
    // Raised when the pressing touch ends inside the button.
    Signal<Button&> SignalRelease;
    // Raised when the pressing touch ends outside the button or is cancelled.
    Signal<Button&> SignalReleaseOutside;

    const std::shared_ptr<FSprite>& GetBackgroundSprite() const { return _backgroundSprite; }
    void SetBackgroundSprite(std::shared_ptr<FSprite> sprite) {
        _backgroundSprite = std::move(sprite);
    }
    const std::shared_ptr<FLabel>& GetLabel() const { return _label; }

    bool IsEnabled() const { return _isEnabled; }
    // Disabling shows the normal look at once; a touch already taken still ends with its signals.
    void SetEnabled(bool enabled);

    float GetAnchorX() const { return _anchorX; }
    float GetAnchorY() const { return _anchorY; }
    void SetAnchorX(float anchorX);
    void SetAnchorY(float anchorY);

    // Replaces any previous label with one centred on the background.
    void AddLabel(const std::string& fontName, const std::string& text, const FColor& color);

    // The smallest hit area, each way, in stage units (points): a thumb's width.
    static constexpr float MINIMUM_HIT_POINTS = 48;
    // The hit area in the background sprite's units: its picture, grown about its centre where
    // it is drawn smaller than MINIMUM_HIT_POINTS.
    FRect GetHitRect() const;
    // Whether the touch lies in the hit area: left and bottom edges inside, right and top edges
    // outside.
    bool IstouchInside(const FTouch& touch) const;

    bool HandleSingleTouchBegan(const FTouch& touch) override;
    void HandleSingleTouchMoved(const FTouch& touch) override;
    void HandleSingleTouchEnded(const FTouch& touch) override;
    void HandleSingleTouchCanceled(const FTouch& touch) override;

    virtual void UpdateDisplayPressed() = 0;
    virtual void UpdateDisplayNormal() = 0;

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

  protected:
    Button() = default;
    // Gives the background sprite the button's anchor and makes it the first child.
    void InstallBackgroundSprite(std::shared_ptr<FSprite> sprite);
    // Whether this button and every container above it are visible.
    bool IsVisibleOnStage() const;

  private:
    void PlaceLabel();

    std::shared_ptr<FSprite> _backgroundSprite;
    std::shared_ptr<FLabel> _label;
    bool _isEnabled = true;
    float _anchorX = 0.5f;
    float _anchorY = 0.5f;
    FStage* _registeredStage = nullptr;
};

}  // namespace tavix
