#pragma once
// The game's framed dialog: the panel, a title, a close button and a document browser, unfolding
// from its middle line when shown and folding away when hidden. It swallows the touches that
// start on its panel, and takes none at all once it has begun to fold away.
#include <memory>
#include <string>

#include "dialogs/FContainerDialog.h"
#include "dialogs/TavixSinglePageBrowser.h"
#include "platform/input/FTouch.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "widgets/ChangeElementButton.h"

namespace tavix {

class FStage;
class FTween;

class TavixDialog : public FContainerDialog, public FSingleTouchable {
  public:
    static constexpr float SHOW_HIDE_TWEEN_DURATION = 0.25f;
    static constexpr float WIDTH = 432;
    static constexpr float HEIGHT = 480;
    // The panel on a screen with room for it (a phone in portrait): half as tall again, its
    // document laid out anew in larger text.
    static constexpr float TALL_HEIGHT = 720;
    static constexpr float TALL_TEXT_FACTOR = 1.45f;
    // The panel on a screen far wider than high (a phone in landscape): half as wide again, its
    // document laid out anew in the same larger text.
    static constexpr float WIDE_WIDTH = 648;
    // The LARGE TEXT option's further factor.
    static constexpr float LARGE_TEXT_FACTOR = 1.25f;
    // Whether dialogs made now get the tall panel, or the wide one.
    static bool IsTallPanel();
    static bool IsWidePanel();
    // How much larger than on the design area dialogs made now draw their text.
    static float TextFactor();
    // The scale a dialog of the given size opens to on the current screen: a little larger
    // where the screen has room, never wider or taller than the screen.
    static float ScaleOnScreen(float width, float height);

    // An empty path gives only the frame, the title and the close button.
    TavixDialog(const std::string& title, const std::string& contentResourcePath);
    TavixDialog(const std::string& title, const std::string& contentResourcePath,
                const Style& style);
    ~TavixDialog() override;

    float GetWidth() const override { return _width; }
    float GetHeight() const override { return _height; }
    // Only remembered; the dialog opens to this scale at its next show.
    void SetScale(float scalingFactor) override { _targetScale = scalingFactor; }
    // A framed dialog always unfolds inside a parent; without one nothing happens.
    void Show() override {}
    void Show(FContainer& parent) override;
    // Folds away and leaves its parent when the fold ends; inert from this moment on.
    void Hide() override;

    bool HandleSingleTouchBegan(const FTouch& touch) override;
    void HandleSingleTouchMoved(const FTouch& touch) override { (void)touch; }
    void HandleSingleTouchEnded(const FTouch& touch) override { (void)touch; }
    void HandleSingleTouchCanceled(const FTouch& touch) override { (void)touch; }
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    // Where a point of this dialog laid out on the design area's panel is on this one: the
    // title, the close button and the page's top keep to the top, the page buttons to the
    // bottom, and on a wider panel the close button and the page arrows to the sides.
    FVector2 FromStandardPanel(FVector2 local) const;

    bool IsHiding() const { return _hiding; }
    float GetTargetScale() const { return _targetScale; }
    const std::shared_ptr<FSprite>& GetBackgroundSprite() const { return _backgroundSprite; }
    const std::shared_ptr<FLabel>& GetTitleLabel() const { return _titleLabel; }
    const std::shared_ptr<TavixSinglePageBrowser>& GetContentBrowser() const {
        return _contentBrowser;
    }
    const std::shared_ptr<ChangeElementButton>& GetCloseButton() const { return _closeButton; }

  private:
    float _width = WIDTH;
    float _height = HEIGHT;
    void StopTweens();
    // Takes every touch target inside the dialog off the stage's touch dispatch.
    void MakeInert();

    std::shared_ptr<FSprite> _backgroundSprite;
    std::shared_ptr<FLabel> _titleLabel;
    std::shared_ptr<TavixSinglePageBrowser> _contentBrowser;
    std::shared_ptr<ChangeElementButton> _closeButton;
    float _targetScale = 1;
    std::shared_ptr<FTween> _showTween;
    std::shared_ptr<FTween> _hideTween;
    bool _hiding = false;
    FStage* _registeredStage = nullptr;
};

}  // namespace tavix
