/*
 * Declares a slider whose size comes from its background art and is known from construction,
 * before Start has built the arrows and the bar. The proportion can also be set and read before
 * Start. Touch handling needs both the bar and a stage, so it works once the slider has been
 * started and added.
 */
#pragma once
// A pagelet that sets a proportion from 0 to 1 by dragging on its bar or by arrow steps.
#include <memory>

#include "browser/FContainerPagelet.h"
#include "platform/input/FTouch.h"

namespace tavix {

class Button;
class ChangeColorButton;
class FSprite;
class FStage;
class StretchProgressBarFContainer;

class SliderPagelet : public FContainerPagelet, public FSingleTouchable {
  public:
    // Change per arrow release; going from 0 to 1 takes about 50 releases.
    static constexpr float STEP = 0.02f;

    explicit SliderPagelet(const Style& style = Style::DEFAULT());
    ~SliderPagelet() override;

    float GetWidth() override { return _naturalWidth; }
    float GetHeight() override { return _naturalHeight; }
    void Start() override { CreateAndAddChildren(); }
    void SetMaximized(bool maximized) override;

    // Clamped to 0..1; the bar shows it.
    virtual void SetProportion(float proportion);
    float GetProportion() const { return _proportion; }
    // Does its work once; a repeated call returns as soon as it finds the bar already made.
    virtual void CreateAndAddChildren();
    virtual void HandleLeftArrowButtonSignalRelease(Button& button);
    virtual void HandleRightArrowButtonSignalRelease(Button& button);

    bool HandleSingleTouchBegan(const FTouch& touch) override;
    void HandleSingleTouchMoved(const FTouch& touch) override;
    void HandleSingleTouchEnded(const FTouch& touch) override;
    void HandleSingleTouchCanceled(const FTouch& touch) override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    float GetBarWidth() const { return _barWidth; }
    // Null until CreateAndAddChildren has run, as are both arrow buttons.
    const std::shared_ptr<StretchProgressBarFContainer>& GetBar() const { return _bar; }
    const std::shared_ptr<ChangeColorButton>& GetLeftArrowButton() const { return _leftArrow; }
    const std::shared_ptr<ChangeColorButton>& GetRightArrowButton() const { return _rightArrow; }
    const std::shared_ptr<FSprite>& GetBackgroundSprite() const { return _backgroundSprite; }

  protected:
    void HandleTouchPosition(const FTouch& touch, bool moving);

    float _naturalWidth = 0;
    float _naturalHeight = 0;
    // Zero until the bar is built, which HandleTouchPosition checks before dividing by it.
    float _barWidth = 0;
    float _barHalfWidth = 0;
    float _proportion = 0;
    std::shared_ptr<FSprite> _backgroundSprite;
    std::shared_ptr<ChangeColorButton> _leftArrow;
    std::shared_ptr<ChangeColorButton> _rightArrow;
    std::shared_ptr<StretchProgressBarFContainer> _bar;

  private:
    // Not owned; set just while this slider is registered with that stage's touch manager.
    FStage* _registeredStage = nullptr;
};

}  // namespace tavix
