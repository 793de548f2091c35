#pragma once
// The MD5 HASH tower: every 3 s it strikes every live creep within 2.5 tiles at once, drawing a
// crackling arc to each.
#include <vector>

#include "effects/RandomNextFrameFSpriteAnimator.h"
#include "towers/BaseTower.h"
#include "towers/TowerKind.h"

namespace tavix {

class MD5HashTower : public TowerKind<MD5HashTower, BaseTower> {
  public:
    static constexpr const char* NAME = "MD5 HASH";
    static constexpr float FIRING_TIME = 0.75f;
    static constexpr std::array<int, LEVEL_COUNT> BUY = {100, 50, 100, 150, 200, 400};
    static constexpr std::array<int, LEVEL_COUNT> SELL = {60, 90, 150, 240, 360, 480};
    static constexpr std::array<float, LEVEL_COUNT> DAMAGE = {50, 100, 150, 200, 250, 500};
    static constexpr std::array<float, LEVEL_COUNT> RANGE = {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f};
    static constexpr std::array<float, LEVEL_COUNT> RELOAD_TIME = {2.25f, 2.25f, 2.25f,
                                                                   2.25f, 2.25f, 2.25f};
    static constexpr std::array<const char*, LEVEL_COUNT> DESCRIPTION = {
        "DAMAGE 50 [+50]",  "DAMAGE 100 [+50]",  "DAMAGE 150 [+50]",
        "DAMAGE 200 [+50]", "DAMAGE 250 [+250]", "DAMAGE 500"};
    static constexpr std::array<const char*, LEVEL_COUNT> TURRET_ATLAS_ELEMENTS = {
        "turret_gun3_level0", "turret_gun3_level1", "turret_gun3_level2",
        "turret_gun3_level3", "turret_gun3_level4", "turret_gun3_level5"};
    // Length in pixels of the arc picture, from its left-middle to its right edge.
    static constexpr float ARC_IMAGE_LENGTH = 64;

    static const std::shared_ptr<const FSpriteAnimation>& ARC_ANIMATION();

    MD5HashTower();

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
    void Hide() override;

    const std::vector<std::shared_ptr<Creep>>& GetArcCreepList() const { return arcCreepList; }
    const std::vector<std::shared_ptr<FSprite>>& GetArcSpriteList() const { return arcSpriteList; }

  private:
    void Strike();
    void AddArc(const std::shared_ptr<Creep>& creep);
    void RemoveArcs();
    void UpdateArcs(float seconds);

    // Parallel lists: the creep each arc points at, its animator and its sprite.
    std::vector<std::shared_ptr<Creep>> arcCreepList;
    std::vector<std::unique_ptr<RandomNextFrameFSpriteAnimator>> arcAnimatorList;
    std::vector<std::shared_ptr<FSprite>> arcSpriteList;
    // Arcs of earlier strikes, kept for the next ones so that a strike makes no new nodes.
    std::vector<std::unique_ptr<RandomNextFrameFSpriteAnimator>> spareArcAnimatorList;
    std::vector<std::shared_ptr<FSprite>> spareArcSpriteList;
    std::vector<std::shared_ptr<Creep>> hitCreepList;
    float arcElapsed = 0;
};

}  // namespace tavix
