#pragma once
// Registers the board subsystem's saveable classes in a class table.
namespace tavix {

class ClassTable;

void RegisterBoardClasses(ClassTable& table);

}  // namespace tavix
