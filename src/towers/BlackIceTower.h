#pragma once
// The "BLACK ICE" beam that only its own level places at the board's centre: like the adaptive
// beam but stronger, it keeps ticking straight on to the next creep after a kill, and the
// player may upgrade it but never sell it.
#include "towers/BeamTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class BlackIceTower : public TowerKind<BlackIceTower, BeamTower> {
  public:
    static constexpr const char* NAME = "\"BLACK ICE\"";
    // One damage tick.
    static constexpr float FIRING_TIME = 0.03f;
    static constexpr std::array<int, LEVEL_COUNT> BUY = {10, 25, 50, 100, 150, 300};
    // Per tick.
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {0.75f, 1.5f, 2.25f, 3, 6, 15};
    static constexpr std::array<float, LEVEL_COUNT> RANGE = {6, 7, 8, 9, 10, 12};
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE: 25/SECOND [+25]\nRANGE: 6 [+1]\nARMOUR PIERCING",
        "DAMAGE: 50/SECOND [+25]\nRANGE: 7 [+1]\nARMOUR PIERCING",
        "DAMAGE: 75/SECOND [+25]\nRANGE: 8 [+1]\nARMOUR PIERCING",
        "DAMAGE: 100/SECOND [+100]\nRANGE: 9 [+1]\nARMOUR PIERCING",
        "DAMAGE: 200/SECOND [+300]\nRANGE: 10 [+2]\nARMOUR PIERCING",
        "DAMAGE: 500/SECOND\nRANGE: 12\nARMOUR PIERCING"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun7_level0", "turret_gun7_level1", "turret_gun7_level2",
        "turret_gun7_level3", "turret_gun7_level4", "turret_gun7_level5"};

    BlackIceTower();

    void Update(float seconds) override;
    bool IsPlayerSellable() const override { return false; }
    // The per-level forms below must not hide the current-level forms of the base.
    using BaseTower::GetDamage;
    using BaseTower::GetRange;
    using BaseTower::GetRateOfFire;
    float GetRange(int level) const override { return At(RANGE, level); }
    float GetDamage(int level) const override { return At(DAMAGE, level); }
    float GetRateOfFire(int level) const override;
    int GetSellValue() const override { return 0; }

  private:
    bool TargetAlive() const;
};

}  // namespace tavix
