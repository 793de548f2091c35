/*
 * Lists the two effect classes and four creep kinds in a class table, each under a text name equal
 * to its class name; the header keeps callers free of the creep headers.
 */
#include "creeps/CreepClasses.h"

#include "creeps/CreepEffects.h"
#include "creeps/MutatorCreep.h"
#include "creeps/TrojanCreep.h"
#include "creeps/VirusCreep.h"
#include "creeps/WormCreep.h"
#include "persistence/ClassTable.h"

namespace tavix {

void RegisterCreepClasses(ClassTable& table) {
    table.Register<SlowingCreepEffect>("SlowingCreepEffect");
    table.Register<ArmourPiercingCreepEffect>("ArmourPiercingCreepEffect");
    table.Register<VirusCreep>("VirusCreep");
    table.Register<WormCreep>("WormCreep");
    table.Register<TrojanCreep>("TrojanCreep");
    table.Register<MutatorCreep>("MutatorCreep");
}

}  // namespace tavix
