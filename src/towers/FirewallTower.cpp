/*
 * Fires short bursts of flame that strike a whole cone at once. Update advances the timed states,
 * picks a target and aims, then calls Fire when the tower is ready and the target is alive. Fire
 * deals all the damage at the start of the burst; the rest of the firing time only plays the flame
 * at a fixed angle. Reloading follows, during which the turret keeps aiming.
 */
#include "towers/FirewallTower.h"

#include <cmath>

#include "app/GameSounds.h"
#include "app/UIConstants.h"
#include "board/Vector2Utils.h"
#include "creeps/Creep.h"
#include "creeps/CreepEffects.h"

namespace tavix {

// Eight frames of 0.05 s last 0.4 s, exactly one firing time.
const std::shared_ptr<const FSpriteAnimation>& FirewallTower::BEAM_FIRING_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        for (int i = 1; i <= 8; ++i)
            a->AddFrame("turret_gun4_firing_" + std::to_string(i), 0.05f);
        return a;
    }();
    return animation;
}

float FirewallTower::AngleDifference(float a, float b) {
    // The remainder lies strictly between −360 and 360, so one correction by a full turn is
    // enough: 350 and 10 give 340, then −20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

FirewallTower::FirewallTower() {
    turretSprite = MakeSourceSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
    beamAnimator = std::make_unique<FSpriteAnimator>(BEAM_FIRING_ANIMATION(), 1);
    beamSprite = std::make_shared<FSprite>(beamAnimator->GetCurrentFrame());
    beamSprite->SetVisible(false);
    // Anchored at one end instead of the middle, so the flame reaches out from the tower and turns
    // about that end.
    beamSprite->SetAnchor(0.5f, 0);
    const FAtlasElement* element = beamSprite->GetElement();
    const float height = element && element->sourceHeight > 0 ? element->sourceHeight : 128.0f;
    // The flame image is drawn as long as the kind's range.
    beamSprite->SetScale(4 * UIConstants::BOARD_TILE_SIZE / height);
    beamAnimator->SetTarget(beamSprite);
}

void FirewallTower::SetState(int newState) {
    if (newState == state) return;
    BaseTower::SetState(newState);
    if (newState == STATE_FIRING) {
        GameSounds::PlayLaser1();
        beamSprite->SetVisible(true);
        beamAnimator->Rewind();
    } else {
        beamSprite->SetVisible(false);
    }
}

float FirewallTower::GetCurrentStateProportion() const {
    return FiringOrReloadingProportion(FIRING_TIME, At(RELOAD_TIME, _level));
}

void FirewallTower::SetPosition(int x, int y) {
    BaseTower::SetPosition(x, y);
    beamSprite->SetPosition(baseSprite->GetPosition());
}

void FirewallTower::Update(float seconds) {
    stateElapsed += seconds;
    // This kind's timings end on reaching their time, not only on passing it.
    switch (state) {
        case STATE_FIRING:
            if (stateElapsed >= FIRING_TIME) SetState(STATE_RELOADING);
            break;
        case STATE_RELOADING:
            if (stateElapsed >= At(RELOAD_TIME, _level)) SetState(STATE_READY);
            break;
        case STATE_UPGRADING:
            if (stateElapsed >= At(UPGRADE_TIME, _level)) {
                SetState(STATE_READY);
                ShowTurretForLevel();
            }
            break;
        case STATE_SELLING:
            if (stateElapsed >= SELL_TIME) SetState(STATE_SOLD);
            break;
        case STATE_SOLD:
            return;
        default:
            break;
    }
    // A reload that ended above can lead to a new shot in this same call. Aiming has to come
    // before Fire, which tests the cone against the current angle.
    if (state == STATE_READY) SelectTarget();
    if (state == STATE_READY || state == STATE_RELOADING) Aim();
    if (state == STATE_READY && _selectedTarget &&
        _selectedTarget->GetState() != Creep::STATE_DEAD) {
        Fire();
    }
    if (state == STATE_FIRING) {
        beamAnimator->Update(seconds);
        beamSprite->SetRotation(aimingAngleDegrees);
    }
    baseAnimator->Update(seconds);
}

void FirewallTower::Fire() {
    SetState(STATE_FIRING);
    beamAnimator->Rewind();
    hitCreepList.clear();
    const float range = At(RANGE, _level);
    for (const auto& creep : CreepList()) {
        if (!creep) continue;
        vector = Vector2Utils::VectorBetweenPoints(_centrePoint, creep->GetCentrePoint());
        // Measured to the creep's centre; one exactly at the range still counts.
        if (Vector2Utils::DistanceBetweenPoints(_centrePoint, creep->GetCentrePoint()) > range) {
            continue;
        }
        const float b = Vector2Utils::AngleFromUp(vector);
        // With the aim at 350 degrees, a creep at 15 differs by −25 and is hit, while one at 25
        // differs by −35 and is missed.
        if (std::fabs(AngleDifference(aimingAngleDegrees, b)) <= CONE_HALF_ANGLE) {
            hitCreepList.push_back(creep);
        }
    }
    const float damage = At(DAMAGE, _level);
    // Victims are gathered first, so no hit is dealt while the board's own list is being walked.
    for (const auto& creep : hitCreepList) {
        if (creep->Hit(damage, 0)) {
            ++kills;
        } else {
            auto effect = std::make_shared<SlowingCreepEffect>(At(SPEED_FACTOR, _level));
            effect->SetMaxAge(At(SPEED_EFFECT_INTERVAL, _level));
            creep->AddCreepEffect(effect);
        }
    }
}

void FirewallTower::Show() {
    BaseTower::Show();
    AddTo(firingEffectsLayer, beamSprite);
}

void FirewallTower::Hide() {
    BaseTower::Hide();
    RemoveFromParent(beamSprite);
}

void FirewallTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    AimingTower::Load(serializer, keyPrefix);
    if (state == STATE_FIRING) {
        beamSprite->SetVisible(true);
        // Picks the flame up where the timer stood. Fire is not called again, so loading deals no
        // second round of damage.
        beamAnimator->SkipToTime(stateElapsed);
        beamSprite->SetRotation(aimingAngleDegrees);
    }
}

// Shots per second.
float FirewallTower::GetRateOfFire(int level) const {
    // A full cycle is 0.4 + 2.6 = 3 s, or about 0.33 shots per second.
    return 1.0f / (FIRING_TIME + At(RELOAD_TIME, level));
}

}  // namespace tavix
