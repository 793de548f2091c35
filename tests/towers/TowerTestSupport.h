#pragma once
// Shared fixtures of the tower tests: the tower pictures, a plain test creep and a board whose
// creep list the tests fill in the order they choose.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Point.h"
#include "creeps/BaseCreep.h"
#include "platform/util/FMath.h"
#include "support/TowerTestAtlas.h"
#include "towers/Tower.h"

namespace tavix::test {

// A creep with a given life and armour that stands where it is put.
class TestCreep : public BaseCreep {
  public:
    TestCreep() = default;
    TestCreep(float life, float armourValue) {
        SetMaxLife(life);
        armour = armourValue;
    }
    std::string GetName() const override { return "TEST"; }
    void SetStats() override {}
    std::shared_ptr<Creep> Duplicate() const override {
        return std::make_shared<TestCreep>(maxLife, armour);
    }
    // No visual: the tests look at the creep's numbers only.
    void CreateContainer() override {}
    float GetBaseArmour() const { return armour; }
};

// A board whose creeps the tests append directly, in release order.
class TestBoard : public Board {
  public:
    // Adds a creep whose centre stands at a board-coordinate point.
    std::shared_ptr<TestCreep> AddTestCreep(FVector2 centre, float life = 1e6f,
                                            float armourValue = 0);
    void AppendCreep(const std::shared_ptr<Creep>& creep);
    void RemoveAllCreeps() { creepList.clear(); }
    int PowerBonus() const { return playerPowerBonus; }
};

// Each test starts with the tower pictures loaded and an empty board.
class TowerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // Gives a positioned tower the board and its layers, and shows it.
    template <class T>
    std::shared_ptr<T> Place(std::shared_ptr<T> tower, int x, int y) {
        tower->SetPosition(x, y);
        tower->SetParent(board.get());
        tower->SetBaseLayer(board->GetBaseLayer());
        tower->SetTurretLayer(board->GetTurretLayer());
        tower->SetFiringEffectsLayer(board->GetFiringEffectLayer());
        tower->Show();
        return tower;
    }
    // Advances a tower by several equal frames.
    static void Run(Tower& tower, float seconds, int frames) {
        for (int i = 0; i < frames; ++i)
            tower.Update(seconds);
    }

    std::shared_ptr<TestBoard> board;
};

// Puts a creep's centre at a board-coordinate point.
void PlaceCreepAt(Creep& creep, FVector2 centre);

// The centre of a tower standing with its top-left tile at (x, y).
inline FVector2 TowerCentre(int x, int y) {
    return FVector2{static_cast<float>(x + 1 - 10), static_cast<float>(10 - (y + 1))};
}

}  // namespace tavix::test
