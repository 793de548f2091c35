/*
 * Keeps one creep's stats and carries it along its route to the destination or to its death.
 * Update ages the timed effects, then walks and heals a living creep, and last copies position,
 * tint and life to the visual. The getters pass the stored speed and armour through the effects on
 * each read, so the stored values stay as they were. Save and Load share their keys, and Load
 * reads some fields early because later ones depend on them.
 */
#include "creeps/BaseCreep.h"

#include <algorithm>
#include <cmath>

#include "app/GameSounds.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "board/CreepEntrance.h"
#include "board/PathFinderPath.h"
#include "creeps/CreepEffects.h"
#include "effects/ParticleUtils.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

BaseCreep::BaseCreep() = default;

BaseCreep::BaseCreep(Board* parentBoard, int creepLevel, float lifeMultiplier,
                     float bountyMultiplier)
    : parent(parentBoard),
      level(std::max(creepLevel, START_LEVEL)),
      maxLifeMultiplier(lifeMultiplier),
      powerBountyMultiplier(bountyMultiplier) {
    scoreBounty = 5 * level;
}

BaseCreep::~BaseCreep() = default;

// Level 51 gives 1.3 + 0.006 × 50 = 1.6; the cap takes hold from level 185.
float BaseCreep::GetDefaultScale(int creepLevel) {
    return std::min(
        CREEP_SCALE_MAX,
        CREEP_SCALE_START + CREEP_SCALE_LEVEL_RAMP * static_cast<float>(creepLevel - START_LEVEL));
}

void BaseCreep::SetDefaultLifeAmount(float baseMaxLife) {
    maxLife = baseMaxLife;
    // True from level 3 on, so levels 1 and 2 both keep the base life. For level 11 and a base of
    // 10, the linear part gives 30 and the power 1.06 lifts it to about 36.8 before the
    // multiplier.
    if (level - START_LEVEL > START_LEVEL) {
        maxLife = baseMaxLife * (1 + 0.2f * static_cast<float>(level - START_LEVEL));
        // Past level 50 the exponent stays at 1.3 while the linear factor goes on growing. Level
        // 50 gives 49 and level 51 gives 50, so there is no jump at the switch.
        int n = level > MAX_NORMAL_LEVEL ? MAX_NORMAL_LEVEL : level - START_LEVEL;
        double exponent = 1 + 0.006f * static_cast<float>(n);
        maxLife = static_cast<float>(std::pow(static_cast<double>(maxLife), exponent));
    }
    maxLife *= maxLifeMultiplier;
    currentLife = maxLife;
}

void BaseCreep::SetDefaultPowerBounty() {
    // Rounds up, so a small positive product still pays 1: with multiplier 1, level 5 pays 1 and
    // level 6 pays 2.
    powerBounty =
        static_cast<int>(std::ceil(powerBountyMultiplier * (static_cast<float>(level) / 5.0f)));
}

void BaseCreep::SetPosition(float x, float y) {
    position = {x, y};
    // The same place measured from the board's middle with y pointing up: tile (0, 0) becomes
    // (-9.5, 9.5). Die places its particles by this value, so both must move together.
    centrePoint = {x - 9.5f, 9.5f - y};
}

float BaseCreep::GetCurrentLifeProportion() const {
    // Load lets a maximum of 0 through, which would otherwise divide by zero.
    return maxLife > 0 ? currentLife / maxLife : 0;
}

// The effects are chained in list order, each taking the previous result. Since maxSpeed itself is
// not written, the speed recovers by itself when an effect leaves the list.
float BaseCreep::GetMaxSpeed() const {
    float value = maxSpeed;
    for (const auto& effect : creepEffectList)
        value = effect->GetMaxSpeed(value);
    return value;
}

float BaseCreep::GetArmour() const {
    float value = armour;
    for (const auto& effect : creepEffectList)
        value = effect->GetArmour(value);
    return value;
}

float BaseCreep::GetHealRate() const {
    float value = healRate;
    for (const auto& effect : creepEffectList)
        value = effect->GetHealRate(value);
    return value;
}

// Returns true only for the hit that kills. With damage 10, a piercing fraction of 0.2 and armour
// 9, piercing is 2 and rest is -1, so the hit lands on the 2 alone and takes 10 life; without
// piercing, armour 10 stops it altogether.
bool BaseCreep::Hit(float damage, float armourPiercingFraction) {
    if (state == STATE_DEAD) return false;
    // Armour only decides whether a hit lands; a landing hit costs its full damage. The
    // armour is the one after effects, so armour piercing really weakens it.
    float piercing = damage * armourPiercingFraction;
    float rest = damage - piercing - GetArmour();
    float effective = rest > 0 ? piercing + rest : piercing;
    if (!(effective > 0)) return false;
    currentLife -= damage;
    if (currentLife <= 0) {
        Die();
        return true;
    }
    return false;
}

void BaseCreep::Die() {
    // Dying twice (hit on the last step, then counted as arrived) shows and sounds once.
    bool wasDead = state == STATE_DEAD;
    currentLife = 0;
    state = STATE_DEAD;
    if (wasDead) return;
    const float tile = UIConstants::BOARD_TILE_SIZE;
    ParticleUtils::AddCreepDeathParticles(UIConstants::BOARD_POS.x + centrePoint.x * tile,
                                          UIConstants::BOARD_POS.y + centrePoint.y * tile,
                                          scale * 0.5f);
    GameSounds::PlayCreepDeath();
    if (visual) visual->RemoveFromContainer();
}

void BaseCreep::SetPath(std::shared_ptr<PathFinderPath> newPath) {
    SetPath(std::move(newPath), 0);
}

void BaseCreep::SetPath(std::shared_ptr<PathFinderPath> newPath, int pathStepIndex) {
    path = std::move(newPath);
    int length = path ? path->getLength() : 0;
    // Bounds the step to the route: with 5 steps, 9 becomes 4. An empty or null route gives 0.
    currentPathStepIndex = std::clamp(pathStepIndex, 0, std::max(length - 1, 0));
    atDestination = false;
}

void BaseCreep::SetOriginatingEntrance(std::shared_ptr<CreepEntrance> creepEntrance) {
    originatingEntrance = std::move(creepEntrance);
}

void BaseCreep::AddCreepEffect(std::shared_ptr<CreepEffect> creepEffect) {
    if (!creepEffect) return;
    // The link back works only if a shared_ptr owns the creep. Emptying the flags next makes the
    // sizes differ, which forces UpdateCreepEffects to rebuild them.
    creepEffect->SetParent(weak_from_this());
    _slowingEffectFlags.clear();
    creepEffectList.push_back(std::move(creepEffect));
}

void BaseCreep::Update(float seconds) {
    // Effects go first, so one that expires in this step no longer alters the speed used for the
    // walk, and the tint set at the end matches the list.
    UpdateCreepEffects(seconds);
    // A dead creep waits for the board to take it off; it neither walks nor heals.
    if (state != STATE_DEAD) {
        MoveAlongPath(seconds);
        currentLife = std::min(maxLife, currentLife + healRate * seconds);
    }
    UpdateContainer(seconds);
}

void BaseCreep::UpdateCreepEffects(float seconds) {
    // Which entries are slowing effects is worked out once per list change, not per update:
    // the class test is a cross-cast and costs more than the rest of the step.
    if (_slowingEffectFlags.size() != creepEffectList.size()) {
        _slowingEffectFlags.clear();
        for (const auto& effect : creepEffectList) {
            _slowingEffectFlags.push_back(dynamic_cast<const SlowingCreepEffect*>(effect.get()) !=
                                          nullptr);
        }
    }
    isSlowed = false;
    for (size_t i = 0; i < creepEffectList.size();) {
        CreepEffect& effect = *creepEffectList[i];
        effect.Update(seconds);
        if (!effect.IsAlive()) {
            // Both lists lose the same index to stay in step, and i is not advanced because the
            // next effect has moved into this place.
            creepEffectList.erase(creepEffectList.begin() + static_cast<std::ptrdiff_t>(i));
            _slowingEffectFlags.erase(_slowingEffectFlags.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (_slowingEffectFlags[i]) isSlowed = true;
        ++i;
    }
}

// The budget is a distance in tiles and may cover several steps. With speed 2 and 0.75 seconds it
// is 1.5: a target 1 tile away is reached and uses 1, and the remaining 0.5 goes halfway to a next
// one at the same distance.
bool BaseCreep::MoveAlongPath(float seconds) {
    if (!path) return atDestination;
    float budget = GetMaxSpeed() * seconds;
    if (!(budget > 0) || atDestination) return atDestination;
    const int length = path->getLength();
    // A loaded step index is bounded by the board's size and not by the route, and a route may be
    // empty, so the index is checked before the route is read.
    if (currentPathStepIndex >= length) {
        // Every step is behind it already.
        atDestination = true;
        return atDestination;
    }
    while (budget > 0) {
        FVector2 target{static_cast<float>(path->getX(currentPathStepIndex)),
                        static_cast<float>(path->getY(currentPathStepIndex))};
        float d = (target - position).Length();
        if (budget > d) {
            SetPosition(target.x, target.y);
            ++currentPathStepIndex;
            if (currentPathStepIndex >= length) {
                atDestination = true;
                break;
            }
            budget -= d;
        } else {
            // d cannot be zero here, since budget is positive and no greater than d. When they are
            // equal, t is 1 and the step index advances on the next walk.
            float t = budget / d;
            FVector2 next = position * (1 - t) + target * t;
            SetPosition(next.x, next.y);
            break;
        }
    }
    return atDestination;
}

void BaseCreep::InstallVisual(std::shared_ptr<BaseCreepFContainerVisual> newVisual) {
    if (visual) visual->RemoveFromContainer();
    visual = std::move(newVisual);
    if (visual) visual->CreateAndAddChildren(level);
}

void BaseCreep::CreateContainer() {
    InstallVisual(std::make_shared<BaseCreepFContainerVisual>());
}

void BaseCreep::UpdateContainer(float seconds) {
    if (!visual) return;
    visual->UpdateAnimations(seconds);
    const float tile = UIConstants::BOARD_TILE_SIZE;
    const float half = UIConstants::BOARD_HALF_SIZE;
    visual->SetPosition((position.x + 0.5f) * tile - half, half - tile * (position.y + 0.5f));
    visual->SetScale(scale);
    if (const auto& body = visual->GetBodySprite()) {
        // Black is the neutral tint for additive colouring, so it also takes the slowed tint off
        // again.
        body->SetColor(isSlowed ? BaseCreepFContainerVisual::SLOWED_COLOR : FColor::Black());
    }
    visual->UpdateHealthBar(GetCurrentLifeProportion());
}

void BaseCreep::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveInt(keyPrefix, "l", level);
    serializer.SaveInt(keyPrefix, "s", state);
    serializer.SaveFloat(keyPrefix, "x", position.x);
    serializer.SaveFloat(keyPrefix, "y", position.y);
    serializer.SaveFloat(keyPrefix, "cx", centrePoint.x);
    serializer.SaveFloat(keyPrefix, "cy", centrePoint.y);
    serializer.SaveFloat(keyPrefix, "ml", maxLife);
    serializer.SaveFloat(keyPrefix, "cl", currentLife);
    serializer.SaveFloat(keyPrefix, "ms", maxSpeed);
    serializer.SaveFloat(keyPrefix, "a", armour);
    serializer.SaveFloat(keyPrefix, "h", healRate);
    serializer.SaveFloat(keyPrefix, "sc", scale);
    serializer.SaveInt(keyPrefix, "cpsi", currentPathStepIndex);
    serializer.SaveBoolean(keyPrefix, "ad", atDestination);
    serializer.SaveInt(keyPrefix, "pb", powerBounty);
    serializer.SaveInt(keyPrefix, "sb", scoreBounty);
    serializer.SaveItem(keyPrefix, "oe", originatingEntrance);
    serializer.SaveList(keyPrefix, "ceL", creepEffectList);
    serializer.SaveFloat(keyPrefix, "mlm", maxLifeMultiplier);
    serializer.SaveFloat(keyPrefix, "pbm", powerBountyMultiplier);
    serializer.SaveInt(keyPrefix, "w", waveNumber);
    serializer.SaveBoolean(keyPrefix, "is", isSlowed);
    // Routes are found again on load, which gives a creep on its entrance's route that route
    // back; any other route (a trojan's child, a creep sent round a new tower) is its own and
    // would not come back the same, so it is kept with the creep.
    if (HasOwnRoute()) serializer.SaveItem(keyPrefix, "r", path);
}

void BaseCreep::Load(Serializer& serializer, const std::string& keyPrefix) {
    using N = SavedNumbers;
    const std::string& p = keyPrefix;
    level = N::LoadInt(serializer, p, "l", START_LEVEL, MAX_SAVED_LEVEL);
    state = N::LoadInt(serializer, p, "s", STATE_NORMAL, STATE_DEAD);
    // On the board, or the one tile beyond its edge where a creep comes in.
    const float edge = static_cast<float>(Board::DEFAULT_WIDTH);
    position.x = N::LoadFloat(serializer, p, "x", -1, edge, -1);
    position.y = N::LoadFloat(serializer, p, "y", -1, edge, -1);
    // With a board width of 20, positions run from -1 to 20 and half is 10.5, which covers centre
    // points from -10.5 to 10.5. The defaults below derive from the position, so that is read
    // first.
    const float half = edge / 2 + 0.5f;
    centrePoint.x = N::LoadFloat(serializer, p, "cx", -half, half, position.x - 9.5f);
    centrePoint.y = N::LoadFloat(serializer, p, "cy", -half, half, 9.5f - position.y);
    maxLife = N::LoadFloat(serializer, p, "ml", 0, MAX_SAVED_AMOUNT, 10);
    // Needs maxLife already loaded, as it is both the upper limit and the default.
    currentLife = N::LoadFloat(serializer, p, "cl", 0, maxLife, maxLife);
    maxSpeed = N::LoadFloat(serializer, p, "ms", 0, MAX_SAVED_SPEED, 1);
    armour = N::LoadFloat(serializer, p, "a", 0, MAX_SAVED_AMOUNT, 0);
    healRate = N::LoadFloat(serializer, p, "h", 0, MAX_SAVED_AMOUNT, 0);
    scale = N::LoadFloat(serializer, p, "sc", 0, MAX_SAVED_SCALE, CREEP_SCALE_START);
    currentPathStepIndex =
        N::LoadInt(serializer, p, "cpsi", 0, Board::DEFAULT_WIDTH * Board::DEFAULT_HEIGHT);
    atDestination = serializer.LoadBoolean(keyPrefix, "ad");
    powerBounty = N::LoadInt(serializer, p, "pb", 0, MAX_SAVED_BOUNTY);
    scoreBounty = N::LoadInt(serializer, p, "sb", 0, MAX_SAVED_BOUNTY);
    originatingEntrance = serializer.LoadItem<CreepEntrance>(keyPrefix, "oe");
    serializer.LoadList(keyPrefix, "ceL", creepEffectList);
    // A loaded list may have as many effects as the old flags had entries, and the size test alone
    // would then keep stale flags.
    _slowingEffectFlags.clear();
    // An effect of a class the table does not know reads as none; nothing is kept for it.
    std::erase(creepEffectList, nullptr);
    // Effects saved elsewhere (or without a parent) belong to the creep that holds them.
    for (const auto& effect : creepEffectList) {
        if (effect->GetParent().get() != this) effect->SetParent(weak_from_this());
    }
    maxLifeMultiplier = N::LoadFloat(serializer, p, "mlm", 0, MAX_SAVED_LIFE_MULTIPLIER, 1);
    powerBountyMultiplier = N::LoadFloat(serializer, p, "pbm", 0, MAX_SAVED_BOUNTY_MULTIPLIER, 1);
    waveNumber = N::LoadInt(serializer, p, "w", 0, N::MAX_COUNT);
    isSlowed = serializer.LoadBoolean(keyPrefix, "is");
    // Older texts hold no route; the board then finds one from the creep's tile.
    path = serializer.LoadItem<PathFinderPath>(keyPrefix, "r");
}

bool BaseCreep::HasOwnRoute() const {
    // Compares pointers, not tiles: a separate route object with the same steps still counts as
    // the creep's own.
    return path && (!originatingEntrance || path != originatingEntrance->GetPath());
}

}  // namespace tavix
