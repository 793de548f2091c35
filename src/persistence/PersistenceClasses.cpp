#include "persistence/PersistenceClasses.h"

#include "persistence/ClassTable.h"

namespace tavix {

void RegisterPersistenceClasses(ClassTable& table) {
    // The player's game data joins here; the saved game itself is only ever a pass's root.
    (void)table;
}

}  // namespace tavix
