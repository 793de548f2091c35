#include "creeps/CreepClasses.h"

#include "creeps/CreepEffects.h"
#include "persistence/ClassTable.h"

namespace tavix {

void RegisterCreepClasses(ClassTable& table) {
    table.Register<SlowingCreepEffect>("SlowingCreepEffect");
    table.Register<ArmourPiercingCreepEffect>("ArmourPiercingCreepEffect");
    // The four creep kinds join here.
}

}  // namespace tavix
