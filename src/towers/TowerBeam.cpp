/*
 * Draws a held beam as three sprites: a stretched beam, a glare at its near end and a glow on the
 * target. They start hidden; an owner adds them to a layer, calls Place for the current aim and
 * shows them with SetVisible.
 */
#include "towers/TowerBeam.h"

#include <cmath>

#include "app/UIConstants.h"
#include "board/Vector2Utils.h"

namespace tavix {

TowerBeam::TowerBeam(const std::string& beamElement, const std::string& splashElement)
    : beamWidth(0.2f * UIConstants::BOARD_TILE_SIZE),
      beamStartY(0.8f * UIConstants::BOARD_TILE_SIZE) {
    beamSprite = std::make_shared<FSprite>(beamElement);
    beamSprite->SetAnchor(0.5f, 0);
    // A picture 16 units wide comes out 0.2 of a tile wide; the same sum makes the glare 0.4 of a
    // tile and the splash a full tile.
    beamSprite->SetScaleX(beamWidth / 16);
    beamSprite->SetAlpha(0.9f);
    glareSprite = std::make_shared<FSprite>(splashElement);
    glareSprite->SetScale(2 * beamWidth / 16);
    glareSprite->SetAlpha(0.9f);
    splashSprite = std::make_shared<FSprite>(splashElement);
    splashSprite->SetScale(5 * beamWidth / 16);
    splashSprite->SetAlpha(0.9f);
    SetVisible(false);
}

void TowerBeam::SetVisible(bool visible) {
    beamSprite->SetVisible(visible);
    glareSprite->SetVisible(visible);
    splashSprite->SetVisible(visible);
}

void TowerBeam::AddTo(const std::shared_ptr<FContainer>& layer) {
    if (!layer) return;
    layer->AddChild(beamSprite);
    layer->AddChild(glareSprite);
    layer->AddChild(splashSprite);
}

void TowerBeam::Remove() {
    beamSprite->RemoveFromContainer();
    glareSprite->RemoveFromContainer();
    splashSprite->RemoveFromContainer();
}

void TowerBeam::Place(FVector2 centre, float aimDegrees, FVector2 targetCentre) {
    const float tile = UIConstants::BOARD_TILE_SIZE;
    const float a = aimDegrees * 3.14159265358979f / 180.0f;
    const float length = Vector2Utils::DistanceBetweenPoints(centre, targetCentre);
    beamSprite->SetPosition(std::sin(a) * beamStartY + centre.x * tile,
                            std::cos(a) * beamStartY + centre.y * tile);
    beamSprite->SetScaleY(length * tile - beamStartY);
    beamSprite->SetRotation(aimDegrees);
    glareSprite->SetPosition(beamSprite->GetPosition());
    splashSprite->SetPosition(targetCentre.x * tile, targetCentre.y * tile);
}

}  // namespace tavix
