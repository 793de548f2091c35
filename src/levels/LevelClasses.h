#pragma once
// Registers the levels subsystem's saveable classes in a class table.
namespace tavix {

class ClassTable;

void RegisterLevelClasses(ClassTable& table);

}  // namespace tavix
