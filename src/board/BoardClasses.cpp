/*
 * Lists the board classes that a class table can create, each under a fixed text name. The board
 * entries are the six layouts; the base class Board is not registered itself. The names are
 * literals, so renaming a C++ class does not change the name it is entered under.
 */
#include "board/BoardClasses.h"

#include "board/BlackIceBoard.h"
#include "board/CreepEntrance.h"
#include "board/ForkedPathBoard.h"
#include "board/FourEntranceBoard.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "board/Step.h"
#include "board/TopCornersBoard.h"
#include "board/TwoEntranceBoard.h"
#include "persistence/ClassTable.h"

namespace tavix {

void RegisterBoardClasses(ClassTable& table) {
    table.Register<PathFinderPath>("PathFinderPath");
    table.Register<Step>("Step");
    table.Register<Point>("Point");
    table.Register<CreepEntrance>("CreepEntrance");
    table.Register<OneEntranceBoard>("OneEntranceBoard");
    table.Register<TwoEntranceBoard>("TwoEntranceBoard");
    table.Register<FourEntranceBoard>("FourEntranceBoard");
    table.Register<TopCornersBoard>("TopCornersBoard");
    table.Register<ForkedPathBoard>("ForkedPathBoard");
    table.Register<BlackIceBoard>("BlackIceBoard");
}

}  // namespace tavix
