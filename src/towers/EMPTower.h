#pragma once
// The E.M.P. bomb: idle until the player detonates it, then a shock wave spreads over the whole
// board in 1.5 s, hitting once every creep that was on the board at the detonation, weakening
// its armour and slowing it; then the tower is gone, refunding nothing.
#include <vector>

#include "towers/BaseTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class EMPTower : public TowerKind<EMPTower, BaseTower> {
  public:
    static constexpr const char* NAME = "E.M.P.";
    static constexpr float FIRING_TIME = 1.5f;
    // The wave's radius at the end of the detonation, in tiles (beyond the board's diagonal).
    static constexpr float WAVE_RADIUS = 30;
    // Radius in pixels of the shock wave picture.
    static constexpr float SHOCKWAVE_IMAGE_RADIUS = 80;
    static constexpr std::array<int, LEVEL_COUNT> BUY = {100, 100, 100, 100, 100, 100};
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {25, 50, 100, 200, 500, 1000};
    static constexpr std::array<float, LEVEL_COUNT> SPEED_FACTOR = {0.5f, 0.4f, 0.3f,
                                                                    0.2f, 0.1f, 0};
    static constexpr std::array<float, LEVEL_COUNT> ARMOUR_PIERCING = {0.5f, 0.6f, 0.7f,
                                                                       0.8f, 0.9f, 1};
    static constexpr std::array<float, LEVEL_COUNT> EFFECT_DURATION = {3, 4, 5, 6, 7, 8};
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE: 25 [+25]\nSPEED: 50% [-10%]\nWEAKEN ARMOUR: 50% [+10%]",
        "DAMAGE: 50 [+50]\nSPEED: 40% [-10%]\nWEAKEN ARMOUR: 60% [+10%]",
        "DAMAGE: 100 [+100]\nSPEED: 30% [-10%]\nWEAKEN ARMOUR: 70% [+10%]",
        "DAMAGE: 200 [+300]\nSPEED: 20% [-10%]\nWEAKEN ARMOUR: 80% [+10%]",
        "DAMAGE: 500 [+500]\nSPEED: 10% [-10%]\nWEAKEN ARMOUR: 90% [+10%]",
        "DAMAGE: 1000\nFREEZES FOR 8 SECONDS!\nWEAKEN ARMOUR: 100%"};
    // Only the first is ever shown.
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun8_level0", "turret_gun8_level1", "turret_gun8_level2",
        "turret_gun8_level3", "turret_gun8_level4", "turret_gun8_level5"};

    static const std::shared_ptr<const FSpriteAnimation>& TURRET_BUBBLES_ANIMATION();

    EMPTower();

    // Entering STATE_FIRING detonates the tower.
    void SetState(int newState) override;
    float GetCurrentStateProportion() const override;
    void SetPosition(int x, int y) override;
    bool Upgrade() override;
    void Update(float seconds) override;
    bool IsDetonatingType() const override { return true; }
    // The per-level forms below must not hide the current-level forms of the base.
    using BaseTower::GetDamage;
    using BaseTower::GetRange;
    using BaseTower::GetRateOfFire;
    float GetRange(int) const override { return 0; }
    float GetDamage(int) const override { return 0; }
    float GetRateOfFire(int) const override { return 0; }
    int GetSellValue() const override { return 0; }
    void Show() override;
    void Hide() override;
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    const std::vector<std::shared_ptr<Creep>>& GetCreepsToHitList() const {
        return creepsToHitList;
    }
    const std::shared_ptr<FSprite>& GetShockwaveSprite() const { return shockwaveSprite; }
    const std::shared_ptr<FSprite>& GetGlowSprite() const { return glowSprite; }
    const std::shared_ptr<FSprite>& GetLowerBubblesSprite() const { return lowerBubblesSprite; }

  protected:
    std::string TurretElementName(int level) const override;

  private:
    void Blast();
    // The glow and the lower bubbles for the current level (and the detonation).
    void ShowLevelVisuals();

    std::unique_ptr<FSpriteAnimator> topBubblesAnimator;
    std::shared_ptr<FSprite> topBubblesSprite;
    std::unique_ptr<FSpriteAnimator> lowerBubblesAnimator;
    std::shared_ptr<FSprite> lowerBubblesSprite;
    std::shared_ptr<FSprite> glowSprite;
    std::shared_ptr<FSprite> shockwaveSprite;
    std::vector<std::shared_ptr<Creep>> creepsToHitList;
};

}  // namespace tavix
