/*
 * Ages timed effects and moves them to and from a save. Update adds the elapsed time and clears
 * the alive flag once the lifetime is passed; it never sets the flag again. The slowing and
 * armour-piercing kinds save and load the common fields first and then add their one factor under
 * the same key prefix, so a kind's key must differ from the base's.
 */
#include "creeps/CreepEffects.h"

#include "creeps/Creep.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"

namespace tavix {

void BaseCreepEffect::Update(float seconds) {
    age += seconds;
    // NO_MAX_AGE is tested first because it is -1, which any normal age would exceed, ending an
    // endless effect at once.
    if (maxAge != NO_MAX_AGE && age > maxAge) alive = false;
}

float BaseCreepEffect::GetAgeFraction() const {
    if (maxAge == NO_MAX_AGE) return 0;
    // A lifetime of zero counts as fully used, which also avoids dividing by zero; otherwise age 2
    // of 8 gives 0.25.
    if (!(maxAge > 0)) return 1;
    return age / maxAge;
}

void BaseCreepEffect::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveItem(keyPrefix, "p", GetParent());
    serializer.SaveFloat(keyPrefix, "ma", maxAge);
    serializer.SaveFloat(keyPrefix, "a", age);
    serializer.SaveBoolean(keyPrefix, "al", alive);
}

void BaseCreepEffect::Load(Serializer& serializer, const std::string& keyPrefix) {
    // The parent is usually the creep whose own load is reading this effect; it was
    // registered before its fields were read, so this resolves to that very creep.
    SetParent(serializer.LoadItem<Creep>(keyPrefix, "p"));
    // The lower bound is NO_MAX_AGE, not 0, so that an endless effect's -1 is still in range.
    maxAge = SavedNumbers::LoadFloat(serializer, keyPrefix, "ma", NO_MAX_AGE,
                                     SavedNumbers::MAX_SECONDS, 0);
    age = SavedNumbers::LoadFloat(serializer, keyPrefix, "a", 0, SavedNumbers::MAX_SECONDS, 0);
    alive = serializer.LoadBoolean(keyPrefix, "al");
}

void SlowingCreepEffect::Save(Serializer& serializer, const std::string& keyPrefix) {
    BaseCreepEffect::Save(serializer, keyPrefix);
    serializer.SaveFloat(keyPrefix, "sf", speedFactor);
}

void SlowingCreepEffect::Load(Serializer& serializer, const std::string& keyPrefix) {
    BaseCreepEffect::Load(serializer, keyPrefix);
    // Slowing never speeds a creep up.
    speedFactor = SavedNumbers::LoadFloat(serializer, keyPrefix, "sf", 0, 1, 1);
}

void ArmourPiercingCreepEffect::Save(Serializer& serializer, const std::string& keyPrefix) {
    BaseCreepEffect::Save(serializer, keyPrefix);
    serializer.SaveFloat(keyPrefix, "apf", armourPiercingFactor);
}

void ArmourPiercingCreepEffect::Load(Serializer& serializer, const std::string& keyPrefix) {
    BaseCreepEffect::Load(serializer, keyPrefix);
    armourPiercingFactor = SavedNumbers::LoadFloat(serializer, keyPrefix, "apf", 0, 1, 1);
}

}  // namespace tavix
