#pragma once
// What the four creep kinds share: life and its growth with level, armour and hits, healing,
// speed, walking a route tile by tile, bounties, timed effects, death, the visual's placement
// and the saved form. The kinds choose their stats, name, visual and special rules.
#include <memory>
#include <string>
#include <vector>

#include "creeps/BaseCreepFContainerVisual.h"
#include "creeps/Creep.h"

namespace tavix {

class BaseCreep : public Creep {
  public:
    static constexpr int START_LEVEL = 1;
    static constexpr int MAX_NORMAL_LEVEL = 50;
    static constexpr float CREEP_SCALE_START = 1.3f;
    static constexpr float CREEP_SCALE_LEVEL_RAMP = 0.006f;
    static constexpr float CREEP_SCALE_MAX = 2.4f;
    // The most a saved game may bring back: far beyond any game, and short of where the stats
    // worked out from them (bounties, life) would overflow.
    static constexpr int MAX_SAVED_LEVEL = 100000;
    static constexpr int MAX_SAVED_BOUNTY = 10'000'000;
    static constexpr float MAX_SAVED_AMOUNT = 1e30f;  // life, armour, heal rate
    static constexpr float MAX_SAVED_SPEED = 100;
    static constexpr float MAX_SAVED_SCALE = 10;
    static constexpr float MAX_SAVED_LIFE_MULTIPLIER = 1e6f;
    static constexpr float MAX_SAVED_BOUNTY_MULTIPLIER = 1000;

    // An empty creep, to be filled by Load.
    BaseCreep();
    // Level at least START_LEVEL, score bounty 5 × level; the kind then calls SetStats().
    BaseCreep(Board* parent, int level, float maxLifeMultiplier, float powerBountyMultiplier);
    ~BaseCreep() override;

    // min(CREEP_SCALE_MAX, CREEP_SCALE_START + CREEP_SCALE_LEVEL_RAMP × (level − 1)).
    static float GetDefaultScale(int level);

    // Creep
    void SetParent(Board* board) override { parent = board; }
    Board* GetParent() const override { return parent; }
    void SetLevel(int value) override { level = value; }
    int GetLevel() const override { return level; }
    int GetState() const override { return state; }
    void SetState(int value) override { state = value; }
    FVector2 GetPosition() const override { return position; }
    FVector2 GetCentrePoint() const override { return centrePoint; }
    void SetPosition(float x, float y) override;
    float GetMaxLife() const override { return maxLife; }
    void SetMaxLife(float value) override {
        maxLife = value;
        currentLife = value;
    }
    float GetCurrentLife() const override { return currentLife; }
    float GetCurrentLifeProportion() const override;
    float GetMaxSpeed() const override;
    float GetArmour() const override;
    float GetHealRate() const override;
    bool Hit(float damage, float armourPiercingFraction) override;
    void Die() override;
    void SetPath(std::shared_ptr<PathFinderPath> newPath) override;
    void SetPath(std::shared_ptr<PathFinderPath> newPath, int pathStepIndex) override;
    void Update(float seconds) override;
    bool IsAtDestination() const override { return atDestination; }
    int GetPowerBounty() const override { return powerBounty; }
    void SetPowerBounty(int cash) override { powerBounty = cash; }
    int GetScoreBounty() const override { return scoreBounty; }
    void SetScoreBounty(int score) override { scoreBounty = score; }
    void SetOriginatingEntrance(std::shared_ptr<CreepEntrance> creepEntrance) override;
    const std::shared_ptr<CreepEntrance>& GetOriginatingEntrance() const override {
        return originatingEntrance;
    }
    void SetScale(float value) override { scale = value; }
    float GetScale() const override { return scale; }
    void AddCreepEffect(std::shared_ptr<CreepEffect> creepEffect) override;

    // HasFContainerVisual: the visual is made by CreateContainer; writing it does nothing.
    std::shared_ptr<FContainer> GetContainer() const override { return visual; }
    void SetContainer(std::shared_ptr<FContainer>) override {}
    void CreateContainer() override;
    void UpdateContainer(float seconds) override;

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

    // Stat helpers for the kinds' SetStats().
    // maxLife = base, grown with the level from level 3 on, times the wave's multiplier.
    void SetDefaultLifeAmount(float baseMaxLife);
    // ceiling(powerBountyMultiplier × level / 5).
    void SetDefaultPowerBounty();

    int GetWaveNumber() const { return waveNumber; }
    void SetWaveNumber(int value) { waveNumber = value; }
    bool IsSlowed() const { return isSlowed; }
    const std::shared_ptr<PathFinderPath>& GetPath() const { return path; }
    int GetCurrentPathStepIndex() const { return currentPathStepIndex; }
    // Whether the creep walks a route other than its entrance's (or has no entrance at all).
    bool HasOwnRoute() const;
    const std::vector<std::shared_ptr<CreepEffect>>& GetCreepEffectList() const {
        return creepEffectList;
    }
    float GetMaxLifeMultiplier() const { return maxLifeMultiplier; }
    float GetPowerBountyMultiplier() const { return powerBountyMultiplier; }
    const std::shared_ptr<BaseCreepFContainerVisual>& GetVisual() const { return visual; }

  protected:
    // Keeps a kind's visual as the creep's own and has it build its children for the level.
    void InstallVisual(std::shared_ptr<BaseCreepFContainerVisual> newVisual);
    // Ages the effects, drops the expired ones and notes whether a slowing one remains.
    void UpdateCreepEffects(float seconds);
    // Walks the route by speed × seconds tiles; returns whether the destination is reached.
    bool MoveAlongPath(float seconds);

    Board* parent = nullptr;
    int level = START_LEVEL;
    int state = STATE_NORMAL;
    FVector2 position{0, 0};
    FVector2 centrePoint{0, 0};
    float maxLife = 10;
    float currentLife = 10;
    float maxSpeed = 1;
    float armour = 0;
    float healRate = 0;
    float scale = CREEP_SCALE_START;
    std::shared_ptr<PathFinderPath> path;
    int currentPathStepIndex = 0;
    bool atDestination = false;
    int powerBounty = 0;
    int scoreBounty = 0;
    std::shared_ptr<CreepEntrance> originatingEntrance;
    std::vector<std::shared_ptr<CreepEffect>> creepEffectList;
    float maxLifeMultiplier = 1;
    float powerBountyMultiplier = 1;
    int waveNumber = 0;
    bool isSlowed = false;
    std::shared_ptr<BaseCreepFContainerVisual> visual;

  private:
    // Whether each entry of creepEffectList is a slowing effect; rebuilt when out of step.
    std::vector<char> _slowingEffectFlags;
    int32_t _serialUID = 0;
};

}  // namespace tavix
