// One board step with 300 creeps spread along the route and 80 towers of every buyable kind (and
// one "BLACK ICE"), all within reach of the creeps; and the towers' share of that step alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardStepResult.h"
#include "board/OneEntranceBoard.h"
#include "board/PathFinderPath.h"
#include "board/Point.h"
#include "creeps/BaseCreep.h"
#include "creeps/VirusCreepFContainerVisual.h"
#include "support/TestAtlas.h"
#include "support/TowerTestAtlas.h"
#include "towers/BaseTower.h"
#include "towers/BlackIceTower.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {
namespace {

// A creep that lives through any number of hits and crawls, so that the scene stays the same
// while it is stepped thousands of times.
class BenchCreep : public BaseCreep {
  public:
    BenchCreep() : BaseCreep(nullptr, 10, 1, 1) { SetStats(); }
    std::string GetName() const override { return "BENCH"; }
    void SetStats() override {
        SetMaxLife(1e12f);
        maxSpeed = 0.0001f;
        armour = 2;
        scale = GetDefaultScale(level);
    }
    std::shared_ptr<Creep> Duplicate() const override { return std::make_shared<BenchCreep>(); }
    void CreateContainer() override {
        InstallVisual(std::make_shared<VirusCreepFContainerVisual>());
    }
};

void LoadPictures() {
    test::LoadTowerTestAtlas();
    std::vector<test::TestElement> creepPictures{{"creep1", 100, 100}};
    for (int f = 1; f <= 10; ++f) {
        for (int i = 1; i <= 10; ++i) {
            creepPictures.push_back(
                {"face_" + std::to_string(f) + "_" + std::to_string(i), 100, 100});
        }
    }
    for (int i = 0; i <= 20; ++i)
        creepPictures.push_back({"health_bar_" + std::to_string(i), 100, 8});
    test::LoadTestAtlas(creepPictures);
}

struct Scene {
    std::shared_ptr<OneEntranceBoard> board;
    int towers = 0;
    // Creeps within range of at least one tower.
    int creepsInRange = 0;
};

Scene BuildScene() {
    LoadPictures();
    Scene scene;
    scene.board = std::make_shared<OneEntranceBoard>();
    Board& board = *scene.board;

    // 300 creeps, spread evenly along the route.
    for (int i = 0; i < 300; ++i)
        board.ReleaseCreep(std::make_shared<BenchCreep>());
    const auto& creeps = board.GetCreepList();
    auto& first = static_cast<BaseCreep&>(*creeps.front());
    const std::shared_ptr<PathFinderPath> route = first.GetPath();
    const int length = route ? route->getLength() : 0;
    for (size_t i = 0; i < creeps.size() && length > 1; ++i) {
        const int step = static_cast<int>(i) * (length - 1) / static_cast<int>(creeps.size());
        creeps[i]->SetPosition(static_cast<float>(route->getX(step)),
                               static_cast<float>(route->getY(step)));
        creeps[i]->SetPath(route, step + 1);
    }

    // 80 towers of mixed kinds on free squares beside the route, one "BLACK ICE" among them.
    const auto& templates = Towers::TEMPLATES();
    int kind = 0;
    for (int y = 0; y <= 18 && scene.towers < 80; y += 2) {
        for (int x = 0; x <= 18 && scene.towers < 80; x += 2) {
            Point at(x, y);
            if (!board.IsTowerBuildableAt(at)) continue;
            std::shared_ptr<Tower> tower =
                scene.towers == 40
                    ? std::make_shared<BlackIceTower>()
                    : templates[static_cast<size_t>(kind++ % Towers::BUYABLE_COUNT)]->Duplicate();
            tower->SetPosition(x, y);
            if (board.AddTower(tower)) ++scene.towers;
        }
    }
    for (const auto& creep : creeps) {
        for (const auto& tower : board.GetTowerList()) {
            const auto& base = static_cast<const BaseTower&>(*tower);
            const FVector2 d = creep->GetCentrePoint() - base.GetCentrePoint();
            if (d.Length() < tower->GetRange()) {
                ++scene.creepsInRange;
                break;
            }
        }
    }
    // Let every tower settle into its cycle.
    BoardStepResult result;
    for (int i = 0; i < 120; ++i) {
        result.Clear();
        board.Update(1.0f / 60, result);
    }
    return scene;
}

void BM_BoardStep_300Creeps_80Towers(benchmark::State& state) {
    Scene scene = BuildScene();
    BoardStepResult result;
    for (auto _ : state) {
        result.Clear();
        scene.board->Update(1.0f / 60, result);
    }
    state.counters["creeps"] = static_cast<double>(scene.board->GetCreepCount());
    state.counters["towers"] = scene.towers;
    state.counters["inRange"] = scene.creepsInRange;
}
BENCHMARK(BM_BoardStep_300Creeps_80Towers)->Unit(benchmark::kMicrosecond);

void BM_TowersOnly_300Creeps_80Towers(benchmark::State& state) {
    Scene scene = BuildScene();
    for (auto _ : state) {
        for (const auto& tower : scene.board->GetTowerList())
            tower->Update(1.0f / 60);
    }
    state.counters["towers"] = scene.towers;
}
BENCHMARK(BM_TowersOnly_300Creeps_80Towers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
