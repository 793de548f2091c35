#pragma once
// One wave of an attack: its creeps, made up front, and the delay before each is released.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/Serializable.h"

namespace tavix {

class Creep;
class Level;

class CreepWave : public Serializable {
  public:
    static constexpr int32_t VIRUS_INDICATOR = 0;
    static constexpr int32_t TROJAN_INDICATOR = 1;
    static constexpr int32_t MUTATOR_INDICATOR = 2;
    static constexpr int32_t WORM_INDICATOR = 3;
    static const std::array<std::string, 4>& INDICATOR_ELEMENT_NAMES();

    void AddCreep(std::shared_ptr<Creep> creep, float interval);
    // The next creep when its delay has passed; at most one per call.
    std::shared_ptr<Creep> Update(float seconds);
    bool IsFinished() const { return nextCreepIndex >= static_cast<int32_t>(creepList.size()); }
    void Rewind();

    int32_t GetIndicatorIndex() const { return indicatorIndex; }
    void SetIndicatorIndex(int32_t index) { indicatorIndex = index; }
    // The indicator picture; the virus one for an index out of range.
    const std::string& GetIndicatorElementName() const;
    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    // Gives every creep of the wave the level's board as parent.
    void SetParent(Level* level);

    const std::vector<std::shared_ptr<Creep>>& GetCreepList() const { return creepList; }
    const std::vector<float>& GetIntervalList() const { return intervalList; }
    int32_t GetNextCreepIndex() const { return nextCreepIndex; }
    float GetIntervalProgress() const { return intervalProgress; }

    // Serializable
    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override;
    void Load(Serializer& serializer, const std::string& keyPrefix) override;

  private:
    std::vector<std::shared_ptr<Creep>> creepList;
    std::vector<float> intervalList;
    int32_t nextCreepIndex = 0;
    float intervalProgress = 0;
    int32_t indicatorIndex = VIRUS_INDICATOR;
    std::string name;
    int32_t _serialUID = 0;
};

}  // namespace tavix
