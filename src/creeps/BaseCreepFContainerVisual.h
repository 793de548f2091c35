#pragma once
// A creep's picture on the board: body, animated face and health bar. Each creep kind's
// visual supplies the body.
#include <array>
#include <memory>

#include "effects/FSpriteAnimation.h"
#include "effects/FSpriteAnimator.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"
#include "widgets/ProgressBarFContainer.h"

namespace tavix {

class BaseCreepFContainerVisual : public FContainer {
  public:
    static constexpr FColor SLOWED_COLOR{0.3f, 0.3f, 0.6f, 1};
    static constexpr int FACE_ANIMATION_COUNT = 10;
    // Ten faces, later ones for stronger creeps; every frame 0.15 s.
    static const std::array<std::shared_ptr<const FSpriteAnimation>, FACE_ANIMATION_COUNT>&
    FACE_ANIMATIONS();

    BaseCreepFContainerVisual() = default;
    ~BaseCreepFContainerVisual() override = default;

    // Builds body, face and health bar for a creep of the level; called once.
    virtual void CreateAndAddChildren(int level);
    // Makes the kind's body sprite and animator; the base has no body.
    virtual void CreateBodySprite() {}
    // Advances the body, then the face.
    virtual void UpdateAnimations(float seconds);
    // Shows current life over max life.
    virtual void UpdateHealthBar(float proportion);

    // The face for a level: level / 5 (at most 9) moved by -2 … +2 at random, within 0 … 9.
    static int ChooseFaceIndex(int level);

    const std::shared_ptr<FSprite>& GetBodySprite() const { return bodySprite; }
    const std::shared_ptr<FSprite>& GetFaceSprite() const { return faceSprite; }
    const std::shared_ptr<ProgressBarFContainer>& GetHealthBar() const { return healthBar; }
    FSpriteAnimator* GetBodyAnimator() const { return bodyAnimator; }
    FSpriteAnimator* GetFaceAnimator() const { return faceAnimator.get(); }
    int GetFaceIndex() const { return faceIndex; }

  protected:
    // A body or face sprite on an animator's current frame, drawn with the additive-colour
    // shader in opaque black (that is, as drawn), driven by the animator.
    static std::shared_ptr<FSprite> MakeAnimatedSprite(FSpriteAnimator& animator);

    // The animator playing on the body now; the kinds own their body animators.
    FSpriteAnimator* bodyAnimator = nullptr;
    std::shared_ptr<FSprite> bodySprite;
    std::unique_ptr<FSpriteAnimator> faceAnimator;
    std::shared_ptr<FSprite> faceSprite;
    std::shared_ptr<ProgressBarFContainer> healthBar;
    int faceIndex = 0;
};

}  // namespace tavix
