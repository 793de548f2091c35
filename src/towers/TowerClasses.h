#pragma once
// Registers the tower subsystem's saveable classes in a class table.
namespace tavix {

class ClassTable;

void RegisterTowerClasses(ClassTable& table);

}  // namespace tavix
