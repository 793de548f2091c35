#pragma once
// Registers the persistence subsystem's saveable classes in a class table.
namespace tavix {

class ClassTable;

void RegisterPersistenceClasses(ClassTable& table);

}  // namespace tavix
