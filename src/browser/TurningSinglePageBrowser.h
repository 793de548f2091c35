#pragma once
// A single-page browser whose pages turn: the old page folds away to the left over the next
// one (or the previous one unfolds from the left) with a sweeping shine, and each page carries
// its own drawn arrows and dots so that they turn with it.
#include <memory>
#include <optional>
#include <string>

#include "browser/SinglePageBrowser.h"

namespace tavix {

class FSprite;

class TurningSinglePageBrowser : public SinglePageBrowser {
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
    void RequestMaximize(Pagelet* pagelet) override;
    void RequestMinimize(Pagelet* pagelet) override;

    virtual float GetPageTurnTweenTime() const { return PAGE_TURN_TWEEN_TIME; }
    bool IsTurningPageInProgress() const { return _turningPageInProgress; }
    // True hides the indicators, false shows them.
    void SetTurningPageInProgress(bool inProgress);
    // Requests are passed on to this listener after the browser has handled them.
    void SetPageletListener(PageletListener* listener) { _pageletListener = listener; }
    const std::optional<std::string>& GetPreviousPageTurnSound() const {
        return _previousPageTurnSound;
    }
    void SetPreviousPageTurnSound(std::optional<std::string> sound) {
        _previousPageTurnSound = std::move(sound);
    }
    const std::optional<std::string>& GetNextPageTurnSound() const { return _nextPageTurnSound; }
    void SetNextPageTurnSound(std::optional<std::string> sound) {
        _nextPageTurnSound = std::move(sound);
    }
    const std::shared_ptr<FContainer>& GetTurningPageLayer() const { return _turningPageLayer; }
    const std::shared_ptr<FSprite>& GetShine() const { return _shine; }

  protected:
    // Draws the arrows and dots into every page.
    void DecoratePages();
    // A copy of the background sprite, stretched the same way, or null without one.
    std::shared_ptr<FSprite> CopyBackground() const;
    std::shared_ptr<FSprite> MakeDecoration(const std::string& elementName, float x, float y) const;
    void PlaySound(const std::optional<std::string>& sound);
    void FinishTurn();

    std::shared_ptr<FContainer> _turningPageLayer;
    std::shared_ptr<FSprite> _shine;
    std::string _backgroundElementName;
    bool _turningPageInProgress = false;
    PageletListener* _pageletListener = nullptr;
    std::optional<std::string> _previousPageTurnSound;
    std::optional<std::string> _nextPageTurnSound;
};

}  // namespace tavix
