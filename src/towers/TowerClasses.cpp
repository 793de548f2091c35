/*
 * Enters eight tower classes in the given class table, each under a string equal to its C++ class
 * name. The strings are written out here instead of being read from each kind's NAME, so changing
 * a NAME leaves these keys as they were.
 */
#include "towers/TowerClasses.h"

#include "persistence/ClassTable.h"
#include "towers/AdaptiveTower.h"
#include "towers/AntivirusTower.h"
#include "towers/BlackIceTower.h"
#include "towers/EMPTower.h"
#include "towers/FirewallTower.h"
#include "towers/HeuristicsTower.h"
#include "towers/MD5HashTower.h"
#include "towers/RechargerTower.h"

namespace tavix {

void RegisterTowerClasses(ClassTable& table) {
    table.Register<AntivirusTower>("AntivirusTower");
    table.Register<FirewallTower>("FirewallTower");
    table.Register<EMPTower>("EMPTower");
    table.Register<HeuristicsTower>("HeuristicsTower");
    table.Register<MD5HashTower>("MD5HashTower");
    table.Register<RechargerTower>("RechargerTower");
    table.Register<AdaptiveTower>("AdaptiveTower");
    table.Register<BlackIceTower>("BlackIceTower");
}

}  // namespace tavix
