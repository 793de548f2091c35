// The route guard of a tower placement on a board where 100 creeps stand off their entrances'
// routes, so that each of them needs a search of its own: one placement that every creep
// survives (accepted) and one that encloses the last creep of the list (refused after all the
// other searches).
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "board/BoardStepResult.h"
#include "board/CreepEntrance.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "support/BoardTestKit.h"

namespace tavix {
namespace {

using test::BoardTestCreep;
using test::BoardTestTower;

struct GuardScene {
    std::shared_ptr<OneEntranceBoard> board;
    std::shared_ptr<BoardTestTower> accepted;
    std::shared_ptr<BoardTestTower> refused;
};

GuardScene MakeScene() {
    test::ResetTestAtlases(test::BoardTestElements());
    GuardScene scene;
    scene.board = std::make_shared<OneEntranceBoard>();
    Board& board = *scene.board;

    // Three sides of a ring round tile (5, 10); the refused tower would close the fourth.
    board.AddTower(std::make_shared<BoardTestTower>("ANTIVIRUS", 4, 8));
    board.AddTower(std::make_shared<BoardTestTower>("ANTIVIRUS", 6, 9));
    board.AddTower(std::make_shared<BoardTestTower>("ANTIVIRUS", 5, 11));
    scene.refused = std::make_shared<BoardTestTower>("ANTIVIRUS", 3, 10);
    scene.accepted = std::make_shared<BoardTestTower>("ANTIVIRUS", 14, 1);

    std::set<std::pair<int, int>> route;
    const PathFinderPath& path = *board.GetCreepEntranceList()[0]->GetPath();
    for (int k = 0; k < path.getLength(); ++k)
        route.insert({path.getX(k), path.getY(k)});

    // 99 creeps on tiles off the route, spread over the right half of the board.
    std::vector<std::pair<int, int>> tiles;
    for (int y = 3; y <= 16 && tiles.size() < 99; ++y) {
        for (int x = 8; x <= 17 && tiles.size() < 99; ++x) {
            const bool nearHome = x >= 16 && y >= 16;
            const bool underAccepted = x >= 14 && x <= 15 && y >= 1 && y <= 2;
            if (!route.count({x, y}) && !nearHome && !underAccepted) tiles.push_back({x, y});
        }
    }
    for (auto [x, y] : tiles) {
        auto creep = std::make_shared<BoardTestCreep>(1);
        board.ReleaseCreep(creep);
        creep->SetPosition(static_cast<float>(x), static_cast<float>(y));
    }
    // The last creep stands inside the ring.
    auto enclosed = std::make_shared<BoardTestCreep>(1);
    board.ReleaseCreep(enclosed);
    enclosed->SetPosition(5, 10);
    board.UpdateCreepPaths();
    return scene;
}

void BM_AddTower_100OffRouteCreeps_Accepted(benchmark::State& state) {
    GuardScene scene = MakeScene();
    BoardStepResult result;
    for (auto _ : state) {
        bool placed = scene.board->AddTower(scene.accepted);
        benchmark::DoNotOptimize(placed);
        state.PauseTiming();
        if (!placed) {
            state.SkipWithError("the placement was refused");
            break;
        }
        // Sold again, untimed: a step of no time takes it off and moves nobody.
        scene.accepted->SetState(Tower::STATE_SOLD);
        result.Clear();
        scene.board->Update(0, result);
        scene.accepted->SetState(Tower::STATE_READY);
        state.ResumeTiming();
    }
    state.counters["creeps"] = scene.board->GetCreepCount();
}
BENCHMARK(BM_AddTower_100OffRouteCreeps_Accepted)->Unit(benchmark::kMicrosecond);

void BM_AddTower_100OffRouteCreeps_Refused(benchmark::State& state) {
    GuardScene scene = MakeScene();
    for (auto _ : state) {
        bool placed = scene.board->AddTower(scene.refused);
        benchmark::DoNotOptimize(placed);
        if (placed) {
            state.SkipWithError("the placement was accepted");
            break;
        }
    }
    state.counters["creeps"] = scene.board->GetCreepCount();
}
BENCHMARK(BM_AddTower_100OffRouteCreeps_Refused)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
