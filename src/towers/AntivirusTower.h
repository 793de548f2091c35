#pragma once
// The ANTIVIRUS gun: one plain hit on its target per shot, a shot every 1.2 s (0.6 s at the top
// level).
#include "towers/AimingTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class AntivirusTower : public TowerKind<AntivirusTower, AimingTower> {
  public:
    static constexpr const char* NAME = "ANTIVIRUS";
    static constexpr float FIRING_TIME = 0.05f;
    static constexpr std::array<int, LEVEL_COUNT> BUY = {5, 5, 10, 15, 20, 50};
    static constexpr std::array<int, LEVEL_COUNT> SELL = {3, 6, 12, 15, 27, 63};
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {5, 10, 15, 20, 25, 30};
    static constexpr std::array<float, LEVEL_COUNT> RANGE = {3, 3, 3, 3, 3, 4.5f};
    // A full shot cycle lasts 1.2 s, and 0.6 s at the top level.
    static constexpr std::array<float, LEVEL_COUNT> RELOAD_TIME = {
        1.2f - FIRING_TIME, 1.2f - FIRING_TIME, 1.2f - FIRING_TIME,
        1.2f - FIRING_TIME, 1.2f - FIRING_TIME, 0.6f - FIRING_TIME};
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE: 5 [+5]",
        "DAMAGE: 10 [+5]",
        "DAMAGE: 15 [+5]",
        "DAMAGE: 20 [+5]",
        "DAMAGE: 25 [+5]\nRANGE +50%\nRATE OF FIRE +100%",
        "DAMAGE: 30"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun1_level0", "turret_gun1_level1", "turret_gun1_level2",
        "turret_gun1_level3", "turret_gun1_level4", "turret_gun1_level5"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_FIRING_ATLAS_ELEMENTS = {
        "turret_gun1_level0_firing", "turret_gun1_level1_firing", "turret_gun1_level2_firing",
        "turret_gun1_level3_firing", "turret_gun1_level4_firing", "turret_gun1_level5_firing"};

    AntivirusTower();

    void SetState(int newState) override;
    float GetCurrentStateProportion() const override;
    void Update(float seconds) override;
    // The per-level forms below must not hide the current-level forms of the base.
    using BaseTower::GetDamage;
    using BaseTower::GetRange;
    using BaseTower::GetRateOfFire;
    float GetRange(int level) const override { return At(RANGE, level); }
    float GetDamage(int level) const override { return At(DAMAGE, level); }
    float GetRateOfFire(int level) const override;
    int GetSellValue() const override { return At(SELL, _level); }
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    // The turret's look in a state: the muzzle flash while firing, the previous level's look
    // while upgrading.
    std::string TurretElementForState(int forState) const;
};

}  // namespace tavix
