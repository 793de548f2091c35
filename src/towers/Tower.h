#pragma once
// What the board, the play screen and the tower bars see of a tower: its state, level and
// footprint, its numbers at each level, its target, its layers and whether a touch is on it.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/FTouch.h"
#include "platform/scene/FContainer.h"

namespace tavix {

class Board;
class Creep;
class Point;

class Tower {
  public:
    // The states every tower reports (also named on BaseTower).
    static constexpr int STATE_READY = 0;      // idle, looking for a target
    static constexpr int STATE_FIRING = 1;     // shooting, or detonating
    static constexpr int STATE_RELOADING = 2;  // waiting before the next shot
    static constexpr int STATE_UPGRADING = 3;  // being upgraded; does not shoot
    static constexpr int STATE_SELLING = 4;    // being sold; does not shoot
    static constexpr int STATE_SOLD = 5;       // finished; the board takes it off at its next step

    virtual ~Tower() = default;

    // The board is a back-reference; the board owns its towers.
    virtual void SetParent(Board* board) = 0;
    // One of the eight tower names.
    virtual std::string GetName() const = 0;
    virtual int GetState() const = 0;
    virtual void SetState(int state) = 0;
    // Progress through the current timed state, 0 … 1.
    virtual float GetCurrentStateProportion() const = 0;
    // The top-left tile (column, row) of the 2 × 2 tiles the tower stands on.
    virtual void SetPosition(int x, int y) = 0;
    virtual const std::shared_ptr<Point>& GetPosition() const = 0;
    // Clamped to 0 … 5.
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() const = 0;
    // Range in tiles.
    virtual float GetRange() const = 0;
    virtual float GetRange(int level) const = 0;
    virtual float GetDamage() const = 0;
    virtual float GetDamage(int level) const = 0;
    virtual float GetRateOfFire() const = 0;
    virtual float GetRateOfFire(int level) const = 0;
    virtual int GetPurchaseCost() const = 0;
    // The next level's cost; 0 at the top level.
    virtual int GetUpgradeCost() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual int GetSellValue() const = 0;
    // Raises the level by one and starts upgrading; false at the top level.
    virtual bool Upgrade() = 0;
    virtual int GetKills() const = 0;
    virtual void Update(float seconds) = 0;
    virtual void SetSelectedTarget(std::shared_ptr<Creep> target) = 0;
    virtual const std::shared_ptr<Creep>& GetSelectedTarget() const = 0;
    // Picks a target among the creeps, stores it and returns it (none when nothing fits).
    virtual std::shared_ptr<Creep> SelectTarget(
        const std::vector<std::shared_ptr<Creep>>& creepList) = 0;
    // A fresh tower of the same kind: level 0, ready, at (0, 0); nothing is copied.
    virtual std::shared_ptr<Tower> Duplicate() const = 0;
    virtual bool IsPlayerSellable() const = 0;
    virtual bool IsDetonatingType() const = 0;
    // The layers are only stored; Show adds the tower's sprites to them.
    virtual void SetBaseLayer(std::shared_ptr<FContainer> layer) = 0;
    virtual void SetTurretLayer(std::shared_ptr<FContainer> layer) = 0;
    virtual void SetFiringEffectsLayer(std::shared_ptr<FContainer> layer) = 0;
    virtual void Show() = 0;
    // Takes the tower's sprites off whatever holds them.
    virtual void Hide() = 0;
    // Whether the touch falls on the tower's base.
    virtual bool Contains(const FTouch& touch) const = 0;
};

}  // namespace tavix
