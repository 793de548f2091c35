#include "board/BoardClasses.h"

#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "board/Step.h"
#include "persistence/ClassTable.h"

namespace tavix {

void RegisterBoardClasses(ClassTable& table) {
    table.Register<PathFinderPath>("PathFinderPath");
    table.Register<Step>("Step");
    table.Register<Point>("Point");
}

}  // namespace tavix
