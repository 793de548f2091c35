/*
 * Holds the numbers of a splash laser as constant tables with one entry per level, next to the
 * sprites and animators that show a shot. The tables are read through At with either the current
 * level or one asked for, so a level's behaviour is changed here and not in the logic. The hit
 * position, the hit lists and the current animator carry one shot from Fire to the later drawing
 * steps.
 */
#pragma once
// The HEURISTICS laser: a hit on its target plus splash damage, falling off with distance, to
// every other live creep near the point of impact.
#include <vector>

#include "towers/AimingTower.h"
#include "towers/TowerKind.h"

namespace tavix {

// Passes itself to TowerKind as a template argument, which lets that base reach the public
// constants below by name at compile time; renaming one may break it.
class HeuristicsTower : public TowerKind<HeuristicsTower, AimingTower> {
  public:
    static constexpr const char* NAME = "HEURISTICS";
    static constexpr float FIRING_TIME = 1;
    static constexpr std::array<int, LEVEL_COUNT> BUY = {20, 10, 20, 30, 40, 180};
    static constexpr std::array<int, LEVEL_COUNT> SELL = {12, 18, 24, 42, 66, 174};
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {10, 20, 30, 40, 50, 100};
    static constexpr std::array<float, LEVEL_COUNT> RANGE = {5, 6, 7, 8, 9, 12};
    // Radius in tiles around the point of impact, not around the tower. At level 0 a target 5
    // tiles away can therefore spread damage to creeps up to 7 tiles from the tower.
    static constexpr std::array<float, LEVEL_COUNT> SPLASH_RANGE = {2, 2.5f, 3, 3.5f, 4, 5};
    static constexpr std::array<float, LEVEL_COUNT> RELOAD_TIME = {2, 2, 2, 2, 2, 2};
    // The texts repeat the tables by hand, so both must be changed together. The brackets give the
    // gain at the next level: damage 50 [+50] leads to 100.
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE: 10 [+10]\nRANGE: 5 [+1]\nSPLASH RANGE: 2 [+0.5]",
        "DAMAGE: 20 [+10]\nRANGE: 6 [+1]\nSPLASH RANGE: 2.5 [+0.5]",
        "DAMAGE: 30 [+10]\nRANGE: 7 [+1]\nSPLASH RANGE: 3 [+0.5]",
        "DAMAGE: 40 [+10]\nRANGE: 8 [+1]\nSPLASH RANGE: 3.5 [+0.5]",
        "DAMAGE: 50 [+50]\nRANGE: 9 [+3]\nSPLASH RANGE: 4 [+1]",
        "DAMAGE: 100\nRANGE: 12\nSPLASH RANGE: 5"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun2_level0", "turret_gun2_level1", "turret_gun2_level2",
        "turret_gun2_level3", "turret_gun2_level4", "turret_gun2_level5"};

    static const std::shared_ptr<const FSpriteAnimation>& TURRET_FIRING_ANIMATION();
    static const std::shared_ptr<const FSpriteAnimation>& TURRET_RELOADING_ANIMATION();

    HeuristicsTower();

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

    const FVector2& GetLaserBeamHitPosition() const { return laserBeamHitPosition; }
    const std::shared_ptr<FSprite>& GetBeamSprite() const { return beamSprite; }
    const std::shared_ptr<FSprite>& GetSplashSprite() const { return splashSprite; }
    const std::shared_ptr<FSprite>& GetFiringReloadingSprite() const {
        return firingReloadingSprite;
    }

  private:
    void Fire();
    void SetBeamVisible(bool visible);
    void PlaceBeam();

    // In tiles; set when a shot starts and kept until the next one.
    FVector2 laserBeamHitPosition{0, 0};
    std::unique_ptr<FSpriteAnimator> turretReloadingAnimator;
    std::unique_ptr<FSpriteAnimator> turretFiringAnimator;
    // Does not own anything: it points to one of the two animators above, and the constructor sets
    // it before any use.
    FSpriteAnimator* firingReloadingAnimator = nullptr;
    // Distance from the tower's centre to the start of the beam, already multiplied by the tile
    // size.
    float beamStartY;
    std::shared_ptr<FSprite> firingReloadingSprite;
    std::shared_ptr<FSprite> beamSprite;
    std::shared_ptr<FSprite> glareSprite;
    std::shared_ptr<FSprite> splashSprite;
    // Parallel to hitCreepDamageList: the same index gives a creep and its splash damage. The main
    // target is not in it.
    std::vector<std::shared_ptr<Creep>> hitCreepList;
    std::vector<float> hitCreepDamageList;
};

}  // namespace tavix
