/*
 * Holds the flame tower's balance tables and declares the behaviour built on them. The tables are
 * indexed by level and read through At, which clamps the level, so each needs one entry per level.
 * Firing and reloading times together set the pace, while the cone, range and slowing values
 * decide what one shot does.
 */
#pragma once
// The FIREWALL flame: every creep inside a 60-degree cone towards the target is hit and, if it
// survives, slowed.
#include <vector>

#include "towers/AimingTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class FirewallTower : public TowerKind<FirewallTower, AimingTower> {
  public:
    static constexpr const char* NAME = "FIREWALL";
    static constexpr float FIRING_TIME = 0.4f;
    // Half the cone's width, in degrees either side of the aim.
    static constexpr float CONE_HALF_ANGLE = 30;
    // Entry 0 is the purchase and each later entry the price of reaching that level, so an upgrade
    // from level 0 costs entry 1.
    static constexpr std::array<int, LEVEL_COUNT> BUY = {20, 20, 20, 20, 20, 100};
    // Each entry is 60% of all the money spent so far: at level 2 that is 0.6 * 60 = 36.
    static constexpr std::array<int, LEVEL_COUNT> SELL = {12, 24, 36, 48, 60, 120};
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {2, 4, 6, 8, 10, 20};
    // The constructor scales the flame picture with its own literal 4, so a new range needs a
    // change there too.
    static constexpr std::array<float, LEVEL_COUNT> RANGE = {4, 4, 4, 4, 4, 4};
    static constexpr std::array<float, LEVEL_COUNT> RELOAD_TIME = {2.6f, 2.6f, 2.6f,
                                                                   2.6f, 2.6f, 2.6f};
    // The share of speed a slowed creep keeps, so smaller values slow it more.
    static constexpr std::array<float, LEVEL_COUNT> SPEED_FACTOR = {0.9f, 0.8f, 0.7f,
                                                                    0.6f, 0.5f, 0.5f};
    static constexpr std::array<float, LEVEL_COUNT> SPEED_EFFECT_INTERVAL = {1.5f, 1.5f, 1.5f,
                                                                             1.5f, 1.5f, 3};
    // These texts repeat the table values by hand and must be edited along with them.
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE: 2 [+2]\nSPEED: 90% [-10%]\nDURATION: 1.5 SECS",
        "DAMAGE: 4 [+2]\nSPEED: 80% [-10%]\nDURATION: 1.5 SECS",
        "DAMAGE: 6 [+2]\nSPEED: 70% [-10%]\nDURATION: 1.5 SECS",
        "DAMAGE: 8 [+2]\nSPEED: 60% [-10%]\nDURATION: 1.5 SECS",
        "DAMAGE: 10 [+10]\nSPEED: 50%\nDURATION: 1.5 SECS [+1.5]",
        "DAMAGE: 20\nSPEED: 50%\nDURATION: 3 SECONDS"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun4_level0", "turret_gun4_level1", "turret_gun4_level2",
        "turret_gun4_level3", "turret_gun4_level4", "turret_gun4_level5"};

    static const std::shared_ptr<const FSpriteAnimation>& BEAM_FIRING_ANIMATION();

    // The difference between two angles in degrees, the short way round: −180 … 180.
    static float AngleDifference(float a, float b);

    FirewallTower();

    void SetState(int newState) override;
    float GetCurrentStateProportion() const override;
    void SetPosition(int x, int y) override;
    void Update(float seconds) override;
    // The per-level forms below must not hide the current-level forms of the base.
    using BaseTower::GetDamage;
    using BaseTower::GetRange;
    using BaseTower::GetRateOfFire;
    float GetRange(int level) const override { return At(RANGE, level); }
    float GetDamage(int level) const override { return At(DAMAGE, level); }
    float GetRateOfFire(int level) const override;
    int GetSellValue() const override { return At(SELL, _level); }
    void Show() override;
    void Hide() override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    const std::shared_ptr<FSprite>& GetBeamSprite() const { return beamSprite; }

  private:
    // Expects an up-to-date aim, as Update ensures before calling it.
    void Fire();

    std::unique_ptr<FSpriteAnimator> beamAnimator;
    std::shared_ptr<FSprite> beamSprite;
    // Refilled by each shot and not saved.
    std::vector<std::shared_ptr<Creep>> hitCreepList;
    // Working value for the creep being tested in Fire; nothing carries over between shots.
    FVector2 vector{0, 0};
};

}  // namespace tavix
