#pragma once
// What both turning browsers add to the browser they turn: whether a turn is under way (the
// indicators hide while it is), the two turn sounds, a listener that hears maximize and
// minimize requests after the browser has handled them, and the pieces a turn is built from
// (the pages' own drawn arrows and dots, a loaded turning layer, the shine or shadow over it).
#include <memory>
#include <optional>
#include <string>

#include "app/SoundPlayer.h"
#include "browser/PageletListener.h"
#include "browser/SpriteFit.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class Pagelet;

// Base is the single- or double-page browser being turned.
template <typename Base>
class PageTurning : public Base {
  public:
    using Base::Base;

    void RequestMaximize(Pagelet* pagelet) override {
        Base::RequestMaximize(pagelet);
        if (_pageletListener) _pageletListener->RequestMaximize(pagelet);
    }
    void RequestMinimize(Pagelet* pagelet) override {
        Base::RequestMinimize(pagelet);
        if (_pageletListener) _pageletListener->RequestMinimize(pagelet);
    }

    bool IsTurningPageInProgress() const { return _turningPageInProgress; }
    // True hides the indicators, false shows them.
    void SetTurningPageInProgress(bool inProgress) {
        _turningPageInProgress = inProgress;
        if (inProgress) {
            this->HidePageIndicators();
        } else {
            this->ShowPageIndicators();
        }
    }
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

  protected:
    // A page's own drawn arrow or dot: indicator-sized, in the style's colour, at (x, y) in the
    // page's units with its x anchor at anchorX.
    std::shared_ptr<FSprite> MakeDecoration(const std::string& elementName, float x, float y,
                                            float anchorX = 0.5f) const {
        auto sprite = std::make_shared<FSprite>(elementName);
        const FAtlasElement* e = sprite->GetElement();
        const float height =
            this->_pageIndicatorAreaHeight * Base::PAGING_BUTTONS_AND_INDICATORS_SCALE;
        if (e && e->sourceHeight > 0) sprite->SetScale(height / e->sourceHeight);
        sprite->SetAnchorX(anchorX);
        sprite->SetColor(this->_style.color);
        sprite->SetPosition(x, y);
        return sprite;
    }
    // Readies a turning layer for a stage: emptied, at (x, 0) with x scale scaleX, holding the
    // page over its background (left out when null).
    static void LoadTurningLayer(FContainer& layer, float x, float scaleX,
                                 std::shared_ptr<FSprite> background,
                                 std::shared_ptr<FContainer> page) {
        layer.RemoveAllChildren();
        layer.SetPosition(x, 0);
        layer.SetScaleX(scaleX);
        if (background) layer.AddChild(std::move(background));
        layer.AddChild(std::move(page));
    }
    // Lays the shine or the shadow over a turning layer's page: at x, width wide, at alpha.
    static void LayOver(FContainer& layer, const std::shared_ptr<FSprite>& overlay, float x,
                        float width, float alpha) {
        overlay->SetX(x);
        overlay->SetScaleX(SpriteFit::ScaleXFor(*overlay, width));
        overlay->SetAlpha(alpha);
        layer.AddChild(overlay);
    }
    // Plays a turn sound through the browser's sound player; an empty or missing one is silent.
    void PlaySound(const std::optional<std::string>& sound) {
        if (this->_soundPlayer && sound && !sound->empty()) this->_soundPlayer->Play(*sound, 1);
    }

    bool _turningPageInProgress = false;
    PageletListener* _pageletListener = nullptr;
    std::optional<std::string> _previousPageTurnSound;
    std::optional<std::string> _nextPageTurnSound;
};

}  // namespace tavix
