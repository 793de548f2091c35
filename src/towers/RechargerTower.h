#pragma once
// The RECHARGER: attacks nothing, but every 2 s charge adds its CASH_BONUS to the player's
// power; an upgrade pauses the charge, which then goes on where it stopped.
#include "towers/BaseTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class RechargerTower : public TowerKind<RechargerTower, BaseTower> {
  public:
    static constexpr const char* NAME = "RECHARGER";
    static constexpr std::array<int, LEVEL_COUNT> BUY = {40, 45, 50, 55, 60, 100};
    static constexpr std::array<int, LEVEL_COUNT> SELL = {24, 51, 81, 114, 150, 210};
    // Power per charge.
    static constexpr std::array<int, LEVEL_COUNT> CASH_BONUS = {1, 2, 3, 4, 5, 10};
    static constexpr std::array<float, LEVEL_COUNT> RELOAD_TIME = {2, 2, 2, 2, 2, 2};
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "POWER: 1 [+1]\n(EVERY 2 SECONDS)", "POWER: 2 [+1]\n(EVERY 2 SECONDS)",
        "POWER: 3 [+1]\n(EVERY 2 SECONDS)", "POWER: 4 [+1]\n(EVERY 2 SECONDS)",
        "POWER: 5 [+5]\n(EVERY 2 SECONDS)", "POWER: 10\n(EVERY 2 SECONDS)"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun5_level0", "turret_gun5_level1", "turret_gun5_level2",
        "turret_gun5_level3", "turret_gun5_level4", "turret_gun5_level5"};

    static const std::shared_ptr<const FSpriteAnimation>& TURRET_RECHARING_ANIMATION();

    RechargerTower();

    float GetCurrentStateProportion() const override;
    void SetPosition(int x, int y) override;
    void Update(float seconds) override;
    // The per-level forms below must not hide the current-level forms of the base.
    using BaseTower::GetDamage;
    using BaseTower::GetRange;
    using BaseTower::GetRateOfFire;
    float GetRange(int) const override { return 0; }
    float GetDamage(int) const override { return 0; }
    float GetRateOfFire(int level) const override;
    int GetSellValue() const override { return At(SELL, _level); }
    void Show() override;
    void Hide() override;
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    float GetReloadStateElapsed() const { return reloadStateElapsed; }
    const std::shared_ptr<FSprite>& GetRechargeSprite() const { return rechargeSprite; }

  private:
    void PayOut();

    std::unique_ptr<FSpriteAnimator> rechargeAnimator;
    std::shared_ptr<FSprite> rechargeSprite;
    // Seconds into the current charge, kept across an upgrade.
    float reloadStateElapsed = 0;
};

}  // namespace tavix
