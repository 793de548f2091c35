#pragma once
// The ADAPTIVE beam: holds a continuous, fully armour-piercing beam on the earliest-released
// creep in range, dealing its damage in ticks of FIRING_TIME whatever the frame rate.
#include "towers/BeamTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class AdaptiveTower : public TowerKind<AdaptiveTower, BeamTower> {
  public:
    static constexpr const char* NAME = "ADAPTIVE";
    // One damage tick.
    static constexpr float FIRING_TIME = 0.03f;
    static constexpr float RATE_OF_FIRE = 1 / FIRING_TIME;
    static constexpr std::array<int, LEVEL_COUNT> BUY = {10, 10, 20, 30, 40, 80};
    static constexpr std::array<int, LEVEL_COUNT> SELL = {6, 12, 24, 42, 66, 114};
    // Per tick.
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {0.15f, 0.3f,  0.45f,
                                                              0.6f,  0.75f, 1.5f};
    static constexpr std::array<float, LEVEL_COUNT> RANGE = {5, 5, 5, 5, 5, 7};
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE: 5/SECOND [+5]\nRANGE: 5\nARMOUR PIERCING",
        "DAMAGE: 10/SECOND [+5]\nRANGE: 5\nARMOUR PIERCING",
        "DAMAGE: 15/SECOND [+5]\nRANGE: 5\nARMOUR PIERCING",
        "DAMAGE: 20/SECOND [+5]\nRANGE: 5\nARMOUR PIERCING",
        "DAMAGE: 25/SECOND [+25]\nRANGE: 5 [+2]\nARMOUR PIERCING",
        "DAMAGE: 50/SECOND\nRANGE: 7\nARMOUR PIERCING"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun6_level0", "turret_gun6_level1", "turret_gun6_level2",
        "turret_gun6_level3", "turret_gun6_level4", "turret_gun6_level5"};

    AdaptiveTower();

    void Update(float seconds) override;
    // The per-level forms below must not hide the current-level forms of the base.
    using BaseTower::GetDamage;
    using BaseTower::GetRange;
    using BaseTower::GetRateOfFire;
    float GetRange(int level) const override { return At(RANGE, level); }
    float GetDamage(int level) const override { return At(DAMAGE, level); }
    float GetRateOfFire(int level) const override;
    int GetSellValue() const override { return At(SELL, _level); }

  private:
    void DamageTicks();
};

}  // namespace tavix
