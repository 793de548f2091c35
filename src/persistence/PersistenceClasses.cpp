#include "persistence/PersistenceClasses.h"

#include "persistence/ClassTable.h"
#include "persistence/PlayerGameData.h"

namespace tavix {

void RegisterPersistenceClasses(ClassTable& table) {
    // The saved game itself is only ever a pass's root.
    table.Register<PlayerGameData>("PlayerGameData");
}

}  // namespace tavix
