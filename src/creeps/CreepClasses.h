#pragma once
// Registers the creeps subsystem's saveable classes in a class table.
namespace tavix {

class ClassTable;

void RegisterCreepClasses(ClassTable& table);

}  // namespace tavix
