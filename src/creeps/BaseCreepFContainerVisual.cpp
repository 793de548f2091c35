/*
 * Builds a creep's picture from a body, an animated face and a health bar, added in that order,
 * and then keeps the animations and the bar up to date. The face frames are built once and shared
 * as const, while each visual owns the animator that plays them. The update methods check for
 * missing parts, so they may run before CreateAndAddChildren.
 */
#include "creeps/BaseCreepFContainerVisual.h"

#include <algorithm>
#include <string>

#include "app/UIConstants.h"
#include "effects/SporadicRepeatingFSpriteAnimator.h"
#include "platform/util/Random.h"

namespace tavix {

const std::array<std::shared_ptr<const FSpriteAnimation>,
                 BaseCreepFContainerVisual::FACE_ANIMATION_COUNT>&
BaseCreepFContainerVisual::FACE_ANIMATIONS() {
    static const auto animations = [] {
        constexpr int frameCounts[FACE_ANIMATION_COUNT] = {8, 8, 7, 10, 8, 7, 9, 8, 7, 8};
        std::array<std::shared_ptr<const FSpriteAnimation>, FACE_ANIMATION_COUNT> faces;
        for (int f = 0; f < FACE_ANIMATION_COUNT; ++f) {
            auto face = std::make_shared<FSpriteAnimation>();
            for (int i = 1; i <= frameCounts[f]; ++i) {
                // Names count from 1, so index 0 plays face_1_1 to face_1_8.
                face->AddFrame("face_" + std::to_string(f + 1) + "_" + std::to_string(i), 0.15f);
            }
            faces[static_cast<size_t>(f)] = face;
        }
        return faces;
    }();
    return animations;
}

// Five levels move the face up by one: level 23 gives 4, and the random shift then varies it. The
// last clamp is needed because the shift can leave the table, as when level 1 gives 0 and the
// shift is -2.
int BaseCreepFContainerVisual::ChooseFaceIndex(int level) {
    int index = std::min(level / (50 / 10), FACE_ANIMATION_COUNT - 1);
    index += Random::Shared().Range(-2, 3);
    return std::clamp(index, 0, FACE_ANIMATION_COUNT - 1);
}

std::shared_ptr<FSprite> BaseCreepFContainerVisual::MakeAnimatedSprite(FSpriteAnimator& animator) {
    auto sprite = std::make_shared<FSprite>(animator.GetCurrentFrame());
    sprite->SetShader(FShader::AdditiveColor);
    // Black adds nothing under the additive shader, so the frame shows its own colours.
    sprite->SetColor(FColor::Black());
    animator.SetTarget(sprite);
    return sprite;
}

void BaseCreepFContainerVisual::CreateAndAddChildren(int level) {
    const float pictureScale = UIConstants::BOARD_TILE_SIZE / 100;
    CreateBodySprite();
    // Without a body sprite, the face and the bar are still added.
    if (bodySprite) {
        bodySprite->SetScale(pictureScale);
        AddChild(bodySprite);
    }

    faceIndex = ChooseFaceIndex(level);
    faceAnimator = std::make_unique<SporadicRepeatingFSpriteAnimator>(
        FACE_ANIMATIONS()[static_cast<size_t>(faceIndex)], 0.3f, 0.6f);
    faceSprite = MakeAnimatedSprite(*faceAnimator);
    faceSprite->SetScale(pictureScale);
    AddChild(faceSprite);

    healthBar = std::make_shared<ProgressBarFContainer>("health_bar_", 20);
    healthBar->SetShader(FShader::AdditiveColor);
    healthBar->SetColor(FColor::Black());
    healthBar->SetScale(pictureScale * 3);
    healthBar->SetY(UIConstants::BOARD_TILE_SIZE * 0.5f);
    AddChild(healthBar);
}

void BaseCreepFContainerVisual::UpdateAnimations(float seconds) {
    if (bodyAnimator) bodyAnimator->Update(seconds);
    if (faceAnimator) faceAnimator->Update(seconds);
}

void BaseCreepFContainerVisual::UpdateHealthBar(float proportion) {
    if (healthBar) healthBar->SetProportion(proportion);
}

}  // namespace tavix
