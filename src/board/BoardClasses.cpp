#include "board/BoardClasses.h"

#include "board/Point.h"
#include "persistence/ClassTable.h"

namespace tavix {

void RegisterBoardClasses(ClassTable& table) {
    table.Register<Point>("Point");
}

}  // namespace tavix
