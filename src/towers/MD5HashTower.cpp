/*
 * Strikes all live creeps in range at once, with no aiming and no single target. While the tower
 * is ready, Update calls Strike each step; a strike that finds creeps damages them, adds an arc
 * for each and starts the firing and reloading cycle. The arcs run on their own clock, arcElapsed,
 * so they follow their creeps and expire whatever state the tower moves to. Used sprites and
 * animators go to spare lists, from which AddArc takes them first.
 */
#include "towers/MD5HashTower.h"

#include <cmath>

#include "app/GameSounds.h"
#include "app/UIConstants.h"
#include "board/Vector2Utils.h"
#include "creeps/Creep.h"
#include "effects/RandomNextFrameFSpriteAnimator.h"

namespace tavix {

// Built once and shared; each arc has its own animator over these frames.
const std::shared_ptr<const FSpriteAnimation>& MD5HashTower::ARC_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        for (int i = 1; i <= 11; ++i)
            a->AddFrame("arc_" + std::to_string(i), 0.05f);
        return a;
    }();
    return animation;
}

MD5HashTower::MD5HashTower() {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
}

float MD5HashTower::GetCurrentStateProportion() const {
    return FiringOrReloadingProportion(FIRING_TIME, At(RELOAD_TIME, _level));
}

void MD5HashTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_SOLD:
            return;
        case STATE_FIRING:
            if (stateElapsed > FIRING_TIME) SetState(STATE_RELOADING);
            break;
        case STATE_RELOADING:
            if (stateElapsed > At(RELOAD_TIME, _level)) SetState(STATE_READY);
            break;
        case STATE_UPGRADING:
            if (stateElapsed > At(UPGRADE_TIME, _level)) {
                SetState(STATE_READY);
                _selectedTarget = nullptr;
                ShowTurretForLevel();
            }
            break;
        case STATE_SELLING:
            if (stateElapsed > SELL_TIME) SetState(STATE_SOLD);
            break;
        default:
            break;
    }
    // With nobody in range the state stays ready, so the tower strikes in the first step that
    // finds a creep near enough.
    if (state == STATE_READY) Strike();
    // Runs after Strike, so new arcs get their place, scale and turn in the same step in which
    // they are added.
    UpdateArcs(seconds);
    baseAnimator->Update(seconds);
}

// Creeps are gathered first and hit in a second loop, so no Hit runs during the walk over
// CreepList(). Arcs are added before the damage, so a creep killed by the strike still gets one.
void MD5HashTower::Strike() {
    hitCreepList.clear();
    const float range = At(RANGE, _level);
    for (const auto& creep : CreepList()) {
        if (!creep || creep->GetState() == Creep::STATE_DEAD) continue;
        if (Vector2Utils::DistanceBetweenPoints(_centrePoint, creep->GetCentrePoint()) < range) {
            hitCreepList.push_back(creep);
            AddArc(creep);
        }
    }
    const float damage = At(DAMAGE, _level);
    for (const auto& creep : hitCreepList) {
        if (creep->Hit(damage, 0)) ++kills;
    }
    // An empty strike costs nothing: no sound, no reload and no reset of the arc clock.
    if (!hitCreepList.empty()) {
        SetState(STATE_FIRING);
        arcElapsed = 0;
        GameSounds::PlayZap();
    }
}

void MD5HashTower::AddArc(const std::shared_ptr<Creep>& creep) {
    // The three arc lists stay parallel; without a layer the arc is kept but not drawn.
    std::unique_ptr<RandomNextFrameFSpriteAnimator> animator;
    std::shared_ptr<FSprite> sprite;
    if (!spareArcAnimatorList.empty()) {
        // A spare arc starts afresh; its place, scale and turn are set before it is drawn.
        animator = std::move(spareArcAnimatorList.back());
        sprite = std::move(spareArcSpriteList.back());
        spareArcAnimatorList.pop_back();
        spareArcSpriteList.pop_back();
        animator->Restart();
    } else {
        animator = std::make_unique<RandomNextFrameFSpriteAnimator>(ARC_ANIMATION());
        sprite = std::make_shared<FSprite>(animator->GetCurrentFrame());
        sprite->SetAnchor(0, 0.5f);
        animator->SetTarget(sprite);
    }
    // Must come before the moves below, which leave the local sprite pointer empty.
    AddTo(firingEffectsLayer, sprite);
    arcCreepList.push_back(creep);
    arcAnimatorList.push_back(std::move(animator));
    arcSpriteList.push_back(std::move(sprite));
}

// Sprites and animators are moved to the spare lists in equal numbers; AddArc relies on this, as
// it checks only the animator list before taking from both. The clears then drop the emptied
// pointers and the arcs' hold on their creeps. With no arcs it does nothing.
void MD5HashTower::RemoveArcs() {
    for (auto& sprite : arcSpriteList) {
        RemoveFromParent(sprite);
        spareArcSpriteList.push_back(std::move(sprite));
    }
    for (auto& animator : arcAnimatorList)
        spareArcAnimatorList.push_back(std::move(animator));
    arcCreepList.clear();
    arcAnimatorList.clear();
    arcSpriteList.clear();
}

void MD5HashTower::UpdateArcs(float seconds) {
    if (arcCreepList.empty()) return;
    arcElapsed += seconds;
    if (arcElapsed > FIRING_TIME) {
        RemoveArcs();
        return;
    }
    const float tile = UIConstants::BOARD_TILE_SIZE;
    // Arcs start 0.6 tile from the tower's centre, on the line towards the creep.
    const float h = 0.6f * tile;
    for (size_t j = 0; j < arcCreepList.size(); ++j) {
        // The arc follows its creep, even after it has died.
        const FVector2 c = arcCreepList[j]->GetCentrePoint();
        const float d = Vector2Utils::DistanceBetweenPoints(_centrePoint, c);
        const float b =
            Vector2Utils::AngleFromUp(Vector2Utils::VectorBetweenPoints(_centrePoint, c));
        const float br = b * Vector2Utils::PI / 180.0f;
        FSprite& sprite = *arcSpriteList[j];
        sprite.SetPosition(h * std::sin(br) + _centrePoint.x * tile,
                           h * std::cos(br) + _centrePoint.y * tile);
        // The distance is in tiles and the picture length in pixels, so the distance is converted
        // first. A creep 2 tiles away gets an arc 1.4 tiles long. The single scale applies to both
        // axes, so longer arcs are also thicker.
        sprite.SetScale((d * tile - h) / ARC_IMAGE_LENGTH);
        // The arc picture points right from its left end.
        sprite.SetRotation(b - 90);
        arcAnimatorList[j]->Update(seconds);
    }
}

// Arcs in progress are ended, not paused: after a Hide the next ones come with the next strike.
void MD5HashTower::Hide() {
    BaseTower::Hide();
    RemoveArcs();
}

// Strikes per second.
float MD5HashTower::GetRateOfFire(int level) const {
    // 0.75 s of firing plus 2.25 s of reloading gives 1/3 at each level.
    return 1.0f / (FIRING_TIME + At(RELOAD_TIME, level));
}

}  // namespace tavix
