#pragma once
// The three sprites of a held beam (the beam itself, the glare at the muzzle and the glow on the
// target) that the beam towers place every frame.
#include <memory>
#include <string>

#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"
#include "platform/util/FMath.h"

namespace tavix {

class TowerBeam {
  public:
    // beamElement is the 16-pixel-wide cross-section, splashElement the round glow.
    TowerBeam(const std::string& beamElement, const std::string& splashElement);

    void SetVisible(bool visible);
    bool IsVisible() const { return beamSprite->IsVisible(); }
    void AddTo(const std::shared_ptr<FContainer>& layer);
    void Remove();
    // Places the beam from the muzzle of a tower at centre (board coordinates) aimed at
    // aimDegrees towards a target at targetCentre.
    void Place(FVector2 centre, float aimDegrees, FVector2 targetCentre);

    const std::shared_ptr<FSprite>& GetBeamSprite() const { return beamSprite; }
    const std::shared_ptr<FSprite>& GetGlareSprite() const { return glareSprite; }
    const std::shared_ptr<FSprite>& GetSplashSprite() const { return splashSprite; }

  private:
    float beamWidth;
    float beamStartY;
    std::shared_ptr<FSprite> beamSprite;
    std::shared_ptr<FSprite> glareSprite;
    std::shared_ptr<FSprite> splashSprite;
};

}  // namespace tavix
