/*
 * Runs a laser tower as a timed state machine. Update adds the elapsed seconds, leaves a state
 * once its time is exceeded, then selects, aims and fires in the same call. Fire deals all damage
 * at the instant of the shot; the beam that PlaceBeam redraws afterwards is only a fading picture
 * between the tower and the stored point of impact. Two animators share one sprite, and
 * firingReloadingAnimator points to the one that Update advances.
 */
#include "towers/HeuristicsTower.h"

#include <cmath>

#include "app/GameSounds.h"
#include "app/UIConstants.h"
#include "board/Vector2Utils.h"
#include "creeps/Creep.h"

namespace tavix {

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
}

// Built on the first call and then shared by the towers of this kind. The reloading frames run
// backwards, and their times add up to 1 s, which equals FIRING_TIME; change the two together.
const std::shared_ptr<const FSpriteAnimation>& HeuristicsTower::TURRET_FIRING_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        a->AddFrame("turret_gun2_reloading_8", 0.025f);
        a->AddFrame("turret_gun2_reloading_7", 0.05f);
        a->AddFrame("turret_gun2_reloading_6", 0.075f);
        a->AddFrame("turret_gun2_reloading_5", 0.1f);
        a->AddFrame("turret_gun2_reloading_4", 0.125f);
        a->AddFrame("turret_gun2_reloading_3", 0.15f);
        a->AddFrame("turret_gun2_reloading_2", 0.175f);
        a->AddFrame("turret_gun2_reloading_1", 0.3f);
        return a;
    }();
    return animation;
}

// The frame times add up to 0.32 + 6 × 0.28 + 0.001 = 2.001 s, just over the 2 s in RELOAD_TIME,
// so the last frame is reached as the reload ends.
const std::shared_ptr<const FSpriteAnimation>& HeuristicsTower::TURRET_RELOADING_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        a->AddFrame("turret_gun2_reloading_1", 0.32f);
        for (int i = 2; i <= 7; ++i)
            a->AddFrame("turret_gun2_reloading_" + std::to_string(i), 0.28f);
        a->AddFrame("turret_gun2_reloading_8", 0.001f);
        return a;
    }();
    return animation;
}

HeuristicsTower::HeuristicsTower() : beamStartY(0.8f * UIConstants::BOARD_TILE_SIZE) {
    turretSprite = MakeTowerSizedSprite(TURRET_ATLAS_ELEMENTS[0]);
    turretReloadingAnimator = std::make_unique<FSpriteAnimator>(TURRET_RELOADING_ANIMATION(), 1);
    turretFiringAnimator = std::make_unique<FSpriteAnimator>(TURRET_FIRING_ANIMATION(), 1);
    firingReloadingAnimator = turretReloadingAnimator.get();
    // A new tower is ready to shoot, so it starts on the last reloading frame; the sprite below is
    // made from that frame.
    firingReloadingAnimator->SkipToEnd();
    firingReloadingSprite = MakeTowerSizedSprite(firingReloadingAnimator->GetCurrentFrame());
    turretReloadingAnimator->SetTarget(firingReloadingSprite);
    turretFiringAnimator->SetTarget(firingReloadingSprite);

    beamSprite = std::make_shared<FSprite>("laser_beam_1");
    // The anchor is the middle of the beam's lower edge, so scaling in y stretches it away from
    // the tower and rotation turns it about its starting point.
    beamSprite->SetAnchor(0.5f, 0);
    glareSprite = std::make_shared<FSprite>("laser_beam_1_splash");
    splashSprite = std::make_shared<FSprite>("laser_beam_1_splash");
    SetBeamVisible(false);
}

void HeuristicsTower::SetBeamVisible(bool visible) {
    beamSprite->SetVisible(visible);
    glareSprite->SetVisible(visible);
    splashSprite->SetVisible(visible);
}

// Setting the current state again does nothing, so the sound and the firing animation are not
// restarted. Any state other than firing hides the beam, which also covers a shot cut short by an
// upgrade or a sale. The switch back to the reloading animator is left to Update.
void HeuristicsTower::SetState(int newState) {
    if (newState == state) return;
    BaseTower::SetState(newState);
    if (newState == STATE_FIRING) {
        GameSounds::PlayLaser2();
        firingReloadingAnimator = turretFiringAnimator.get();
        firingReloadingAnimator->Rewind();
        SetBeamVisible(true);
    } else {
        SetBeamVisible(false);
    }
}

float HeuristicsTower::GetCurrentStateProportion() const {
    return FiringOrReloadingProportion(FIRING_TIME, At(RELOAD_TIME, _level));
}

void HeuristicsTower::SetPosition(int x, int y) {
    BaseTower::SetPosition(x, y);
    firingReloadingSprite->SetPosition(baseSprite->GetPosition());
}

// The checks after the switch read the state anew, so a tower whose reload has just ended can
// select, aim, fire and place its beam within one call.
void HeuristicsTower::Update(float seconds) {
    stateElapsed += seconds;
    switch (state) {
        case STATE_FIRING:
            if (stateElapsed > FIRING_TIME) {
                SetState(STATE_RELOADING);
                firingReloadingAnimator = turretReloadingAnimator.get();
                firingReloadingAnimator->Rewind();
            }
            break;
        case STATE_RELOADING:
            if (stateElapsed > At(RELOAD_TIME, _level)) {
                SetState(STATE_READY);
                firingReloadingAnimator->SkipToEnd();
            }
            break;
        case STATE_UPGRADING:
            if (stateElapsed > At(UPGRADE_TIME, _level)) {
                SetState(STATE_READY);
                ShowTurretForLevel();
                firingReloadingAnimator = turretReloadingAnimator.get();
                firingReloadingAnimator->SkipToEnd();
                // The old target is forgotten, so the selection below starts without one at the
                // new level.
                _selectedTarget = nullptr;
            }
            break;
        case STATE_SELLING:
            if (stateElapsed > SELL_TIME) SetState(STATE_SOLD);
            break;
        case STATE_SOLD:
            return;
        default:
            break;
    }
    if (state == STATE_READY) SelectTarget();
    // No aiming while firing: PlaceBeam takes its direction from aimingAngleDegrees, which has to
    // keep matching the fixed point of impact.
    if (state == STATE_READY || state == STATE_RELOADING) Aim();
    if (state == STATE_READY && _selectedTarget &&
        _selectedTarget->GetState() != Creep::STATE_DEAD) {
        Fire();
    }
    if (state == STATE_FIRING) PlaceBeam();
    baseAnimator->Update(seconds);
    firingReloadingAnimator->Update(seconds);
}

// Needs a non-null _selectedTarget, which Update checks. Splash victims are collected before
// anyone is hit, so the distances are all measured first and no Hit runs during the walk over
// CreepList().
void HeuristicsTower::Fire() {
    SetState(STATE_FIRING);
    // Stored because the beam is drawn for the whole shot, while the target may move on or be
    // dropped below.
    laserBeamHitPosition = _selectedTarget->GetCentrePoint();
    hitCreepList.clear();
    hitCreepDamageList.clear();
    const float splashRange = At(SPLASH_RANGE, _level);
    const float damage = At(DAMAGE, _level);
    for (const auto& creep : CreepList()) {
        if (!creep || creep == _selectedTarget || creep->GetState() == Creep::STATE_DEAD) {
            continue;
        }
        const float d =
            Vector2Utils::DistanceBetweenPoints(laserBeamHitPosition, creep->GetCentrePoint());
        if (d < splashRange) {
            hitCreepList.push_back(creep);
            // Splash falls in a straight line from 80% of the damage at the point of impact
            // towards 20% at the edge. At level 0 (damage 10, splash range 2) a creep 1 tile away
            // takes 10 × (0.2 + 0.5 × 0.6) = 5.
            hitCreepDamageList.push_back(damage * (0.2f + (1 - d / splashRange) * 0.6f));
        }
    }
    for (size_t i = 0; i < hitCreepList.size(); ++i) {
        if (hitCreepList[i]->Hit(hitCreepDamageList[i], 0)) ++kills;
    }
    // The target takes the full damage, without falloff. It is let go only when this hit kills it;
    // otherwise it stays selected.
    if (_selectedTarget->Hit(damage, 0)) {
        ++kills;
        _selectedTarget = nullptr;
    }
}

void HeuristicsTower::PlaceBeam() {
    const float tile = UIConstants::BOARD_TILE_SIZE;
    // Falls from 1 to 0 over the shot and drives width, glare, splash size and transparency alike,
    // so everything shrinks and fades together.
    const float f = 1 - GetCurrentStateProportion();
    const float w = f * 0.3f * tile;
    const float length = Vector2Utils::DistanceBetweenPoints(_centrePoint, laserBeamHitPosition);
    const float a = aimingAngleDegrees * DEG_TO_RAD;
    // The angle is measured from up, hence sine for x and cosine for y: at 90 degrees the beam
    // starts 0.8 tile to the right of the centre. Centre and impact are in tiles and are
    // multiplied by the tile size.
    beamSprite->SetPosition(std::sin(a) * beamStartY + _centrePoint.x * tile,
                            std::cos(a) * beamStartY + _centrePoint.y * tile);
    beamSprite->SetScaleX(w / 16);
    // The part between the centre and the beam's start is left out: an impact 3 tiles away gives a
    // beam of 2.2 tiles.
    beamSprite->SetScaleY(length * tile - beamStartY);
    beamSprite->SetRotation(aimingAngleDegrees);
    beamSprite->SetAlpha(f);
    glareSprite->SetPosition(beamSprite->GetPosition());
    glareSprite->SetScale(2 * w / 16);
    glareSprite->SetAlpha(f);
    splashSprite->SetPosition(laserBeamHitPosition.x * tile, laserBeamHitPosition.y * tile);
    splashSprite->SetScale(f * At(SPLASH_RANGE, _level) * tile / 16);
    splashSprite->SetAlpha(f);
}

// Adds the sprites itself instead of calling BaseTower::Show, so that firingReloadingSprite enters
// the turret layer before turretSprite.
void HeuristicsTower::Show() {
    AddTo(baseLayer, baseSprite);
    AddTo(turretLayer, firingReloadingSprite);
    AddTo(turretLayer, turretSprite);
    AddTo(firingEffectsLayer, beamSprite);
    AddTo(firingEffectsLayer, glareSprite);
    AddTo(firingEffectsLayer, splashSprite);
}

void HeuristicsTower::Hide() {
    BaseTower::Hide();
    RemoveFromParent(firingReloadingSprite);
    RemoveFromParent(beamSprite);
    RemoveFromParent(glareSprite);
    RemoveFromParent(splashSprite);
}

void HeuristicsTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    AimingTower::Load(serializer, keyPrefix);
    // The point of impact is not saved: a shot loaded in flight points at its target, and
    // without one the beam stays hidden for the rest of the shot.
    if (state == STATE_FIRING && _selectedTarget) {
        laserBeamHitPosition = _selectedTarget->GetCentrePoint();
        // The animator and the beam are set by hand because SetState would return at once, the
        // state already being STATE_FIRING. This also keeps the shot's sound from playing on load.
        firingReloadingAnimator = turretFiringAnimator.get();
        firingReloadingAnimator->SkipToTime(stateElapsed);
        SetBeamVisible(true);
        PlaceBeam();
    } else if (state == STATE_RELOADING) {
        firingReloadingAnimator = turretReloadingAnimator.get();
        firingReloadingAnimator->SkipToTime(stateElapsed);
    }
}

// Shots per second.
float HeuristicsTower::GetRateOfFire(int level) const {
    // The full cycle is 1 s of firing plus 2 s of reloading, so the result is 1/3 at each level.
    return 1.0f / (FIRING_TIME + At(RELOAD_TIME, level));
}

}  // namespace tavix
