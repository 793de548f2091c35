/*
 * Keeps two maps in step, one from class name to constructor for loading and one from C++ type to
 * class name for saving. GameClassTable fills a single table through the subsystems' registration
 * functions and hands it out as const.
 */
#include "persistence/ClassTable.h"

#include "board/BoardClasses.h"
#include "creeps/CreepClasses.h"
#include "levels/LevelClasses.h"
#include "persistence/PersistenceClasses.h"
#include "platform/util/Log.h"
#include "towers/TowerClasses.h"

namespace tavix {

void ClassTable::Add(const std::string& className, std::type_index type, Constructor constructor) {
    // A clash in either map refuses the whole registration; adding just one half would let a class
    // be saved under a name that creates another.
    if (_constructors.count(className) || _names.count(type)) {
        Log::Write("Saveable class " + className + " is registered twice; keeping the first");
        return;
    }
    _constructors.emplace(className, std::move(constructor));
    _names.emplace(type, className);
}

std::shared_ptr<Serializable> ClassTable::Create(const std::string& className) const {
    auto it = _constructors.find(className);
    return it == _constructors.end() ? nullptr : it->second();
}

const std::string* ClassTable::NameOf(const Serializable& item) const {
    // Matches the exact type, so an unregistered subclass of a registered class is not found.
    auto it = _names.find(std::type_index(typeid(item)));
    return it == _names.end() ? nullptr : &it->second;
}

bool ClassTable::Contains(const std::string& className) const {
    return _constructors.count(className) != 0;
}

const ClassTable& GameClassTable() {
    // Each subsystem with saveable classes adds its registration call here.
    static const ClassTable table = [] {
        ClassTable t;
        RegisterBoardClasses(t);
        RegisterCreepClasses(t);
        RegisterTowerClasses(t);
        RegisterLevelClasses(t);
        RegisterPersistenceClasses(t);
        return t;
    }();
    return table;
}

}  // namespace tavix
