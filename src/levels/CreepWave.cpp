/*
 * Hands out a wave's creeps one at a time. Creeps and delays sit in two lists paired by place, and
 * nextCreepIndex walks through them as Update adds up the time. Rewind moves only that position
 * back, so a replay hands out the same creep objects. The position and the time already waited are
 * saved too, so a restored wave goes on in the middle of a delay.
 */
#include "levels/CreepWave.h"

#include "board/Board.h"
#include "creeps/Creep.h"
#include "levels/Level.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"

namespace tavix {

const std::array<std::string, 4>& CreepWave::INDICATOR_ELEMENT_NAMES() {
    // The order has to match the indicator constants: index 2, the mutator, shows
    // creep5_indicator.
    static const std::array<std::string, 4> names = {"creep1_indicator", "creep2_indicator",
                                                     "creep5_indicator", "creep4_indicator"};
    return names;
}

void CreepWave::AddCreep(std::shared_ptr<Creep> creep, float interval) {
    creepList.push_back(std::move(creep));
    intervalList.push_back(interval);
}

std::shared_ptr<Creep> CreepWave::Update(float seconds) {
    if (IsFinished()) return nullptr;
    intervalProgress += seconds;
    const size_t index = static_cast<size_t>(nextCreepIndex);
    // A damaged stored wave may hold fewer delays than creeps; such a creep leaves at once.
    const float interval = index < intervalList.size() ? intervalList[index] : 0;
    // Reaching the delay exactly is enough, so a creep with delay 0 leaves on the next call, even
    // one of 0 seconds.
    if (intervalProgress >= interval) {
        // An empty place left by loading comes out as null and still uses up its turn, so callers
        // need IsFinished to tell the end of the wave.
        std::shared_ptr<Creep> creep = creepList[index];
        ++nextCreepIndex;
        // Time beyond the delay is dropped, not carried over: with a delay of 1.5 s and steps of 1
        // s, a creep leaves every 2 s.
        intervalProgress = 0;
        return creep;
    }
    return nullptr;
}

void CreepWave::Rewind() {
    nextCreepIndex = 0;
    intervalProgress = 0;
}

const std::string& CreepWave::GetIndicatorElementName() const {
    const auto& names = INDICATOR_ELEMENT_NAMES();
    if (indicatorIndex < 0 || indicatorIndex >= static_cast<int32_t>(names.size()))
        return names[VIRUS_INDICATOR];
    return names[static_cast<size_t>(indicatorIndex)];
}

void CreepWave::SetParent(Level* level) {
    Board* board = level ? level->GetBoard().get() : nullptr;
    for (const auto& creep : creepList) {
        if (creep) creep->SetParent(board);
    }
}

void CreepWave::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveList(keyPrefix, "cwl", creepList);
    serializer.SaveFloatList(keyPrefix, "il", intervalList);
    serializer.SaveInt(keyPrefix, "nci", nextCreepIndex);
    serializer.SaveFloat(keyPrefix, "ip", intervalProgress);
    serializer.SaveInt(keyPrefix, "ii", indicatorIndex);
    serializer.SaveString(keyPrefix, "n", name);
}

void CreepWave::Load(Serializer& serializer, const std::string& keyPrefix) {
    serializer.LoadList(keyPrefix, "cwl", creepList);
    // A creep of a kind the table does not know stays an empty place: it is never released.
    serializer.LoadFloatList(keyPrefix, "il", intervalList);
    nextCreepIndex = serializer.LoadInt(keyPrefix, "nci");
    intervalProgress = serializer.LoadFloat(keyPrefix, "ip");
    indicatorIndex = serializer.LoadInt(keyPrefix, "ii");
    name = serializer.LoadString(keyPrefix, "n").value_or("");
    const int32_t count = static_cast<int32_t>(creepList.size());
    // An index equal to the count is valid and means finished. With 5 creeps, a stored 6 or -1
    // becomes 5, so Update does not read outside the list.
    if (nextCreepIndex < 0 || nextCreepIndex > count) {
        Log::Write("A saved wave's next creep " + std::to_string(nextCreepIndex) +
                   " is outside its " + std::to_string(count) + " creeps; the wave is finished");
        nextCreepIndex = count;
    }
}

}  // namespace tavix
