#pragma once
// The part every tower kind shares: state and timing, level, footprint and centre point,
// target selection, the base sprite and its animations, showing and hiding, touch hit test and
// the saved form.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "effects/FSpriteAnimation.h"
#include "effects/FSpriteAnimator.h"
#include "persistence/Serializable.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"
#include "platform/util/FMath.h"
#include "towers/Tower.h"

namespace tavix {

class BaseTower : public Tower, public Serializable {
  public:
    static constexpr int STATE_READY = Tower::STATE_READY;
    static constexpr int STATE_FIRING = Tower::STATE_FIRING;
    static constexpr int STATE_RELOADING = Tower::STATE_RELOADING;
    static constexpr int STATE_UPGRADING = Tower::STATE_UPGRADING;
    static constexpr int STATE_SELLING = Tower::STATE_SELLING;
    static constexpr int STATE_SOLD = Tower::STATE_SOLD;

    static constexpr int STARTING_LEVEL = 0;
    static constexpr int MAX_LEVEL = 5;
    static constexpr int LEVEL_COUNT = MAX_LEVEL + 1;
    // Time the upgrade to level i takes, indexed by the new level.
    static constexpr std::array<float, LEVEL_COUNT> UPGRADE_TIME = {0, 1, 2, 3, 5, 8};
    static constexpr float SELL_TIME = 2;

    static const std::shared_ptr<const FSpriteAnimation>& BASE_READY_ANIMATION();
    static const std::shared_ptr<const FSpriteAnimation>& BASE_MAX_LEVEL_ANIMATION();
    static const std::shared_ptr<const FSpriteAnimation>& BASE_UPGRADING_ANIMATION();

    BaseTower();
    ~BaseTower() override;

    // Tower
    void SetParent(Board* board) override { parent = board; }
    int GetState() const override { return state; }
    void SetState(int newState) override;
    // The upgrade and the sale; every other state counts as complete (1). Kinds with firing or
    // reloading times add those.
    float GetCurrentStateProportion() const override;
    void SetPosition(int x, int y) override;
    const std::shared_ptr<Point>& GetPosition() const override { return _position; }
    void SetLevel(int level) override;
    int GetLevel() const override { return _level; }
    bool Upgrade() override;
    int GetKills() const override { return kills; }
    void Update(float seconds) override = 0;
    void SetSelectedTarget(std::shared_ptr<Creep> target) override {
        _selectedTarget = std::move(target);
    }
    const std::shared_ptr<Creep>& GetSelectedTarget() const override { return _selectedTarget; }
    std::shared_ptr<Creep> SelectTarget(
        const std::vector<std::shared_ptr<Creep>>& creepList) override;
    bool IsPlayerSellable() const override { return true; }
    bool IsDetonatingType() const override { return false; }
    float GetRange() const override { return GetRange(_level); }
    float GetDamage() const override { return GetDamage(_level); }
    float GetRateOfFire() const override { return GetRateOfFire(_level); }
    using Tower::GetDamage;
    using Tower::GetRange;
    using Tower::GetRateOfFire;
    void SetBaseLayer(std::shared_ptr<FContainer> layer) override { baseLayer = std::move(layer); }
    void SetTurretLayer(std::shared_ptr<FContainer> layer) override {
        turretLayer = std::move(layer);
    }
    void SetFiringEffectsLayer(std::shared_ptr<FContainer> layer) override {
        firingEffectsLayer = std::move(layer);
    }
    void Show() override;
    void Hide() override;
    bool Contains(const FTouch& touch) const override;

    // Serializable
    int GetSerialUID() const override { return _serialUID; }
    void SetSerialUID(int uid) override { _serialUID = uid; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    // The target over the parent board's creeps (none without a board).
    std::shared_ptr<Creep> SelectTarget();

    const FVector2& GetCentrePoint() const { return _centrePoint; }
    Board* GetParent() const { return parent; }
    float GetStateElapsed() const { return stateElapsed; }
    const std::shared_ptr<FSprite>& GetBaseSprite() const { return baseSprite; }
    const std::shared_ptr<FSprite>& GetTurretSprite() const { return turretSprite; }

  protected:
    // A per-level table's entry, the level clamped into the table.
    template <typename T>
    static T At(const std::array<T, LEVEL_COUNT>& table, int level) {
        return table[static_cast<size_t>(std::clamp(level, STARTING_LEVEL, MAX_LEVEL))];
    }
    // The cost of the next level from a BUY table, 0 at the top level.
    int UpgradeCostFrom(const std::array<int, LEVEL_COUNT>& buy) const {
        return _level < MAX_LEVEL ? At(buy, _level + 1) : 0;
    }

    // Builds the base animator for the current state and level and shows its frame at once.
    virtual void CreateBaseAnimator();
    // The turret element a kind shows at a level; an empty name keeps the turret as it is.
    virtual std::string TurretElementName(int level) const = 0;
    // Shows the kind's turret element for the current level.
    void ShowTurretForLevel();
    // Proportion of stateElapsed through a state of the given length, clamped to 0 … 1.
    float ProportionOf(float length) const;
    // The proportion for a kind that fires for firingTime and reloads for reloadTime; the
    // other states as the base counts them.
    float FiringOrReloadingProportion(float firingTime, float reloadTime) const;
    // Makes a sprite of an element at a scale (BOARD_TOWER_SIZE / 100 for the 100-pixel tower
    // pictures, or BOARD_TOWER_SIZE / source width).
    static std::shared_ptr<FSprite> MakeSprite(const std::string& elementName, float scale);
    static std::shared_ptr<FSprite> MakeTowerSizedSprite(const std::string& elementName);
    // A sprite of an element scaled to BOARD_TOWER_SIZE / its source width.
    static std::shared_ptr<FSprite> MakeSourceSizedSprite(const std::string& elementName);
    static float TowerSizeOverSourceWidth(const FSprite& sprite);
    // The board's creep list, or an empty one for a tower without a board.
    const std::vector<std::shared_ptr<Creep>>& CreepList() const;
    // Adds a sprite to a layer when the layer is set.
    static void AddTo(const std::shared_ptr<FContainer>& layer, const std::shared_ptr<FNode>& node);
    static void RemoveFromParent(const std::shared_ptr<FNode>& node);
    // A point on the design area for board coordinates (where the effect managers draw).
    static FVector2 ScreenPointOf(FVector2 boardPoint);

    Board* parent = nullptr;
    std::shared_ptr<Point> _position;
    FVector2 _centrePoint{0, 0};
    std::shared_ptr<Creep> _selectedTarget;
    int _level = STARTING_LEVEL;
    int kills = 0;
    int state = STATE_READY;
    float stateElapsed = 0;
    std::shared_ptr<FSprite> baseSprite;
    std::unique_ptr<FSpriteAnimator> baseAnimator;
    std::shared_ptr<FSprite> turretSprite;
    std::shared_ptr<FContainer> baseLayer;
    std::shared_ptr<FContainer> turretLayer;
    std::shared_ptr<FContainer> firingEffectsLayer;

  private:
    int _serialUID = 0;
};

}  // namespace tavix
