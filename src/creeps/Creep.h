#pragma once
// What the board, the entrances, the towers, the waves and the play screen see of a creep:
// its kind, level, life, armour, speed, route, bounties, effects and visual.
#include <memory>
#include <string>

#include "board/Mover.h"
#include "persistence/Serializable.h"
#include "platform/util/FMath.h"
#include "widgets/HasFContainerVisual.h"

namespace tavix {

class Board;
class CreepEffect;
class CreepEntrance;
class PathFinderPath;

class Creep : public Mover,
              public Serializable,
              public HasFContainerVisual,
              public std::enable_shared_from_this<Creep> {
  public:
    static constexpr int STATE_NORMAL = 0;
    // A defined code that no creep is put into; slowing shows in the slowed flag instead.
    static constexpr int STATE_SLOWED = 1;
    // Killed or arrived.
    static constexpr int STATE_DEAD = 2;

    ~Creep() override = default;

    // The kind's display name.
    virtual std::string GetName() const = 0;
    // The board the creep is on: a back-reference, the board owns its creeps.
    virtual void SetParent(Board* board) = 0;
    virtual Board* GetParent() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() const = 0;
    // Fills speed, life, armour, heal rate, bounty and scale for the level (per kind).
    virtual void SetStats() = 0;
    virtual int GetState() const = 0;
    virtual void SetState(int state) = 0;
    // Tile position: x = column, y = row (row 0 at the top).
    virtual FVector2 GetPosition() const = 0;
    // The same point in board coordinates: from the board's centre, y up.
    virtual FVector2 GetCentrePoint() const = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual float GetMaxLife() const = 0;
    // Also fills the current life to it.
    virtual void SetMaxLife(float maxLife) = 0;
    virtual float GetCurrentLife() const = 0;
    virtual float GetCurrentLifeProportion() const = 0;
    // Speed, armour and heal rate after the creep's effects.
    virtual float GetMaxSpeed() const = 0;
    virtual float GetArmour() const = 0;
    virtual float GetHealRate() const = 0;
    // Applies one hit; true when this hit killed the creep.
    virtual bool Hit(float damage, float armourPiercingFraction) = 0;
    virtual void Die() = 0;
    // Follows the path from step 0, or from the given step (clamped into the path).
    virtual void SetPath(std::shared_ptr<PathFinderPath> path) = 0;
    virtual void SetPath(std::shared_ptr<PathFinderPath> path, int pathStepIndex) = 0;
    virtual void Update(float seconds) = 0;
    // A fresh creep of the same kind and strength.
    virtual std::shared_ptr<Creep> Duplicate() const = 0;
    virtual bool IsAtDestination() const = 0;
    virtual int GetPowerBounty() const = 0;
    virtual void SetPowerBounty(int cash) = 0;
    virtual int GetScoreBounty() const = 0;
    virtual void SetScoreBounty(int score) = 0;
    virtual void SetOriginatingEntrance(std::shared_ptr<CreepEntrance> creepEntrance) = 0;
    virtual const std::shared_ptr<CreepEntrance>& GetOriginatingEntrance() const = 0;
    virtual void SetScale(float scale) = 0;
    virtual float GetScale() const = 0;
    // Attaches a timed effect and makes this creep its parent.
    virtual void AddCreepEffect(std::shared_ptr<CreepEffect> creepEffect) = 0;
};

}  // namespace tavix
