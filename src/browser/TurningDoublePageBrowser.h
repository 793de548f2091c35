#pragma once
// A double-page browser whose pages turn in two stages: the right page folds onto the spine,
// then the next spread's left page unfolds from it (mirrored for going back), with a sweeping
// shine and a fading shadow; each page carries its own drawn arrows and dots.
#include <memory>
#include <optional>
#include <string>

#include "browser/DoublePageBrowser.h"
#include "browser/PageTurning.h"

namespace tavix {

class FSprite;

class TurningDoublePageBrowser : public PageTurning<DoublePageBrowser> {
  public:
    static constexpr float SHADOW_PEAK_ALPHA = 1.0f;
    static constexpr float SHINE_PEAK_ALPHA = 0.4f;
    static constexpr float PAGE_TURN_TWEEN_TIME = 0.25f;
    static constexpr float IMAGE_PADDING = 10;
    static constexpr const char* DEFAULT_BACKGROUND = "paper";

    explicit TurningDoublePageBrowser(const Style& style = Style::DEFAULT());
    ~TurningDoublePageBrowser() override;

    using DoublePageBrowser::SetSize;
    void SetSize(float width, float height, float leftMarginFraction, float topMarginFraction,
                 float rightMarginFraction, float bottomMarginFraction) override;
    void ClearLayout() override;
    void CreateBackgroundContainers() override;
    void BuildPages() override;
    void NextPage() override;
    void PreviousPage() override;
    void HandleIndicatorButtonSignalRelease(Button& button) override;

    // Per stage; a turn has two.
    virtual float GetPageTurnTweenTime() const { return PAGE_TURN_TWEEN_TIME; }
    const std::shared_ptr<FContainer>& GetTurningLeftPageLayer() const {
        return _turningLeftPageLayer;
    }
    const std::shared_ptr<FContainer>& GetTurningRightPageLayer() const {
        return _turningRightPageLayer;
    }
    const std::shared_ptr<FSprite>& GetShine() const { return _shine; }
    const std::shared_ptr<FSprite>& GetShadow() const { return _shadow; }

  protected:
    void DecoratePages();
    // A page's background as it turns: a copy, stretched to half the width × the height.
    std::shared_ptr<FSprite> CopyBackground(bool left) const;
    void StopTurnTweens();
    void FinishTurn(int pageIndex);

    std::shared_ptr<FContainer> _turningLeftPageLayer;
    std::shared_ptr<FContainer> _turningRightPageLayer;
    std::shared_ptr<FSprite> _shine;
    std::shared_ptr<FSprite> _shadow;
    std::string _leftBackgroundName;
    std::string _rightBackgroundName;
    bool _leftBackgroundRotated = false;
};

}  // namespace tavix
