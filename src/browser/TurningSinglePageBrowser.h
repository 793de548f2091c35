#pragma once
// A single-page browser whose pages turn: the old page folds away to the left over the next
// one (or the previous one unfolds from the left) with a sweeping shine, and each page carries
// its own drawn arrows and dots so that they turn with it.
#include <memory>
#include <optional>
#include <string>

#include "browser/PageTurning.h"
#include "browser/SinglePageBrowser.h"

namespace tavix {

class FSprite;

class TurningSinglePageBrowser : public PageTurning<SinglePageBrowser> {
  public:
    static constexpr float SHINE_PEAK_ALPHA = 0.4f;
    static constexpr float PAGE_TURN_TWEEN_TIME = 0.4f;
    static constexpr const char* DEFAULT_BACKGROUND = "paper";

    explicit TurningSinglePageBrowser(const Style& style = Style::DEFAULT());
    ~TurningSinglePageBrowser() override;

    void ClearLayout() override;
    void CreateBackgroundContainers() override;
    void BuildPages() override;
    void NextPage() override;
    void PreviousPage() override;
    void HandleIndicatorButtonSignalRelease(Button& button) override;

    virtual float GetPageTurnTweenTime() const { return PAGE_TURN_TWEEN_TIME; }
    const std::shared_ptr<FContainer>& GetTurningPageLayer() const { return _turningPageLayer; }
    const std::shared_ptr<FSprite>& GetShine() const { return _shine; }

  protected:
    // Draws the arrows and dots into every page.
    void DecoratePages();
    // A copy of the background sprite, stretched the same way, or null without one.
    std::shared_ptr<FSprite> CopyBackground() const;
    void FinishTurn();

    std::shared_ptr<FContainer> _turningPageLayer;
    std::shared_ptr<FSprite> _shine;
    std::string _backgroundElementName;
};

}  // namespace tavix
