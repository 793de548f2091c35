/*
 * Loads the pictures and makes a new board before each test, and puts creeps on boards by their
 * centres.
 */
#include "TowerTestSupport.h"

#include "support/TowerTestAtlas.h"

namespace tavix::test {

void TowerTest::SetUp() {
    LoadTowerTestAtlas();
    board = std::make_shared<TestBoard>();
}

void PlaceCreepAt(Creep& creep, FVector2 centre) {
    // Turns y over: (0, 0) becomes (9.5, 9.5), and (1, 2) becomes (10.5, 7.5).
    creep.SetPosition(centre.x + 9.5f, 9.5f - centre.y);
}

std::shared_ptr<TestCreep> TestBoard::AddTestCreep(FVector2 centre, float life, float armourValue) {
    auto creep = std::make_shared<TestCreep>(life, armourValue);
    PlaceCreepAt(*creep, centre);
    AppendCreep(creep);
    return creep;
}

void TestBoard::AppendCreep(const std::shared_ptr<Creep>& creep) {
    creep->SetParent(this);
    creepList.push_back(creep);
}

}  // namespace tavix::test
