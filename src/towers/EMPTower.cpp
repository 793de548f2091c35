/*
 * Waits as an animated bomb until it is put into the firing state, then runs one expanding wave
 * and ends as sold. SetState copies the board's creeps into a list, and each Update while firing
 * calls Blast, which widens the wave and strikes the listed creeps it has passed. The wave's size
 * comes from the state timer alone, so saving the state and the list is enough to resume a wave
 * halfway. The sprites outside the base class must be moved, shown and hidden together with the
 * base ones.
 */
#include "towers/EMPTower.h"

#include "app/GameSounds.h"
#include "app/UIConstants.h"
#include "board/Vector2Utils.h"
#include "creeps/Creep.h"
#include "creeps/CreepEffects.h"
#include "effects/ParticleUtils.h"
#include "effects/WispManager.h"
#include "persistence/Serializer.h"
#include "platform/util/Random.h"

namespace tavix {

// Built on first use and shared by every tower of this kind. Fourteen frames of 0.1 s make a cycle
// of 1.4 s.
const std::shared_ptr<const FSpriteAnimation>& EMPTower::TURRET_BUBBLES_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        for (int i = 1; i <= 14; ++i)
            a->AddFrame("turret_gun8_bubbles" + std::to_string(i), 0.1f);
        return a;
    }();
    return animation;
}

EMPTower::EMPTower() {
    turretSprite = MakeSourceSizedSprite(TURRET_ATLAS_ELEMENTS[0]);

    topBubblesAnimator = std::make_unique<FSpriteAnimator>(TURRET_BUBBLES_ANIMATION());
    topBubblesSprite = MakeSourceSizedSprite(topBubblesAnimator->GetCurrentFrame());
    topBubblesAnimator->SetTarget(topBubblesSprite);

    // The lower layer starts out of step with the top one.
    lowerBubblesAnimator = std::make_unique<FSpriteAnimator>(TURRET_BUBBLES_ANIMATION());
    const float total = TURRET_BUBBLES_ANIMATION()->GetTotalDuration();
    // Starts between a quarter and three quarters of the way through, 0.35 s to 1.05 s into the
    // 1.4 s cycle.
    lowerBubblesAnimator->SkipToTime(Random::Shared().Range(0.25f * total, 0.75f * total));
    lowerBubblesSprite = MakeTowerSizedSprite(lowerBubblesAnimator->GetCurrentFrame());
    lowerBubblesSprite->SetAlpha(0.8f);
    lowerBubblesSprite->SetVisible(false);
    lowerBubblesAnimator->SetTarget(lowerBubblesSprite);

    glowSprite = MakeSourceSizedSprite("turret_gun8_glow");
    glowSprite->SetVisible(false);

    shockwaveSprite = std::make_shared<FSprite>("turret_gun8_shockwave");
    shockwaveSprite->SetVisible(false);
}

// The level is ignored, since the glow and the bubbles show it instead.
std::string EMPTower::TurretElementName(int) const {
    return TURRET_ATLAS_ELEMENTS[0];
}

void EMPTower::SetState(int newState) {
    // Without this check a second request to fire would append every creep again and shrink the
    // running wave back to nothing.
    if (newState == state) return;
    BaseTower::SetState(newState);
    if (newState == STATE_FIRING) {
        // Only the creeps on the board at this moment are in the wave's way.
        const auto& creeps = CreepList();
        creepsToHitList.insert(creepsToHitList.end(), creeps.begin(), creeps.end());
        shockwaveSprite->SetVisible(true);
        shockwaveSprite->SetScale(0);
        glowSprite->SetAlpha(1);
        lowerBubblesSprite->SetVisible(true);
        GameSounds::PlayEMP();
    }
}

// Blast takes the wave's radius from the firing proportion, so a change here alters who is hit and
// when, not just what is displayed.
float EMPTower::GetCurrentStateProportion() const {
    switch (state) {
        case STATE_FIRING:
            return ProportionOf(FIRING_TIME);
        case STATE_UPGRADING:
            return ProportionOf(At(UPGRADE_TIME, _level));
        default:
            return 1;
    }
}

void EMPTower::SetPosition(int x, int y) {
    BaseTower::SetPosition(x, y);
    // The base call must run first, because the other sprites copy the place it gives the base
    // sprite.
    const FVector2 p = baseSprite->GetPosition();
    topBubblesSprite->SetPosition(p);
    lowerBubblesSprite->SetPosition(p);
    glowSprite->SetPosition(p);
    shockwaveSprite->SetPosition(p);
}

bool EMPTower::Upgrade() {
    if (!BaseTower::Upgrade()) return false;
    ShowLevelVisuals();
    return true;
}

// Level 0 has no glow; above it the alpha rises evenly, so level 2 gives 2 / 5 = 0.4. The lower
// bubbles are switched on from level 2, and lower levels leave their visibility as it is.
void EMPTower::ShowLevelVisuals() {
    glowSprite->SetVisible(_level > 0);
    glowSprite->SetAlpha(static_cast<float>(_level) / MAX_LEVEL);
    if (_level > 1) lowerBubblesSprite->SetVisible(true);
}

void EMPTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_SOLD:
            return;
        case STATE_FIRING:
            if (stateElapsed > FIRING_TIME) {
                // The state changes before the check for Blast below, so no blast runs on the call
                // that passes 1.5 s.
                SetState(STATE_SOLD);
                const FVector2 p = ScreenPointOf(_centrePoint);
                ParticleUtils::AddCreepDeathParticles(p.x, p.y, 1);
            }
            break;
        case STATE_UPGRADING:
            if (stateElapsed > At(UPGRADE_TIME, _level)) SetState(STATE_READY);
            break;
        default:
            break;
    }
    if (state == STATE_FIRING) Blast();

    baseAnimator->Update(seconds);
    // At level 3 the top bubbles run at 1.3 times normal speed and the lower ones at 0.975, which
    // keeps the two layers drifting apart.
    const float k = state == STATE_FIRING ? 2.0f : 1.0f + 0.1f * static_cast<float>(_level);
    topBubblesAnimator->Update(seconds * k);
    lowerBubblesAnimator->Update(seconds * k * 0.75f);

    if (state == STATE_FIRING && Random::Shared().Range(0, 4) == 0) {
        const float tile = UIConstants::BOARD_TILE_SIZE;
        const FVector2 p = ScreenPointOf(FVector2{_centrePoint.x, _centrePoint.y + 0.3f});
        WispManager::INSTANCE()->AddWisps(1, p.x, p.y, 0.3f * tile, 0.3f * tile, 0.5f);
    }
}

// Widens the wave evenly with time and fades it as it grows: after 0.75 s the proportion is 0.5,
// the radius 15 tiles and the alpha 0.5.
void EMPTower::Blast() {
    const float p = GetCurrentStateProportion();
    const float r = WAVE_RADIUS * p;
    // The radius in tiles becomes pixels, and dividing by the picture's own radius gives the
    // scale.
    shockwaveSprite->SetScale(r * UIConstants::BOARD_TILE_SIZE / SHOCKWAVE_IMAGE_RADIUS);
    shockwaveSprite->SetAlpha(1 - p);
    const float damage = At(DAMAGE, _level);
    const float piercing = At(ARMOUR_PIERCING, _level);
    for (auto it = creepsToHitList.begin(); it != creepsToHitList.end();) {
        const auto& creep = *it;
        // Dead creeps and those not yet reached stay listed. The distance is measured afresh on
        // each call, so a creep that moves outwards is struck later.
        if (!creep || creep->GetState() == Creep::STATE_DEAD ||
            !(r > Vector2Utils::DistanceBetweenPoints(_centrePoint, creep->GetCentrePoint()))) {
            ++it;
            continue;
        }
        // Hit returns true for a kill, so only survivors are slowed and weakened.
        if (!creep->Hit(damage, piercing)) {
            const float duration = At(EFFECT_DURATION, _level);
            // At the top level the speed factor is 0 for 8 s, which is the promised freeze.
            auto slowing = std::make_shared<SlowingCreepEffect>(At(SPEED_FACTOR, _level));
            slowing->SetMaxAge(duration);
            creep->AddCreepEffect(slowing);
            // The armour that remains is multiplied by this factor: halved at level 0, gone at
            // the top level, as the descriptions promise.
            auto weakening = std::make_shared<ArmourPiercingCreepEffect>(1 - piercing);
            weakening->SetMaxAge(duration);
            creep->AddCreepEffect(weakening);
        }
        // Removing the entry is what limits each creep to one hit. The creep reference points into
        // this list and must not be used after the erase.
        it = creepsToHitList.erase(it);
    }
}

void EMPTower::Show() {
    // Adds the base and turret here instead of calling BaseTower::Show, which fixes the order
    // within the turret layer: turret, lower bubbles, glow, top bubbles.
    AddTo(baseLayer, baseSprite);
    AddTo(turretLayer, turretSprite);
    AddTo(turretLayer, lowerBubblesSprite);
    AddTo(turretLayer, glowSprite);
    AddTo(turretLayer, topBubblesSprite);
    AddTo(firingEffectsLayer, shockwaveSprite);
}

void EMPTower::Hide() {
    BaseTower::Hide();
    RemoveFromParent(lowerBubblesSprite);
    RemoveFromParent(glowSprite);
    RemoveFromParent(topBubblesSprite);
    RemoveFromParent(shockwaveSprite);
}

void EMPTower::Save(Serializer& serializer, const std::string& keyPrefix) {
    BaseTower::Save(serializer, keyPrefix);
    // Keeps the creeps still to be struck, so a wave resumed after loading does not hit earlier
    // victims again.
    serializer.SaveList(keyPrefix, "cthL", creepsToHitList);
}

void EMPTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    BaseTower::Load(serializer, keyPrefix);
    serializer.LoadList(keyPrefix, "cthL", creepsToHitList);
    // Empty entries (creeps that could not be read) have nothing left to hit.
    std::erase(creepsToHitList, nullptr);
    // Sets the glow by level, so it must come before the firing block, which raises the alpha to
    // full.
    ShowLevelVisuals();
    if (state == STATE_FIRING) {
        shockwaveSprite->SetVisible(true);
        lowerBubblesSprite->SetVisible(true);
        glowSprite->SetAlpha(1);
        const float p = GetCurrentStateProportion();
        // Rebuilds the wave's look from the loaded timer, as Blast would, but without dealing
        // damage.
        shockwaveSprite->SetScale(WAVE_RADIUS * p * UIConstants::BOARD_TILE_SIZE /
                                  SHOCKWAVE_IMAGE_RADIUS);
        shockwaveSprite->SetAlpha(1 - p);
    }
}

}  // namespace tavix
