// 500 creeps, each carrying a slowing and an armour-piercing effect, advanced by one 1/60 s
// step along a long route; with and without their visuals.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/PathFinderPath.h"
#include "creeps/BaseCreep.h"
#include "creeps/CreepEffects.h"
#include "creeps/VirusCreepFContainerVisual.h"
#include "platform/scene/FAtlasManager.h"

namespace tavix {
namespace {

// A plain creep kind with a virus's stats and visual.
class BenchCreep : public BaseCreep {
  public:
    // The base constructor cannot reach an override of this class, so SetStats is called here,
    // once the base part exists and level can be read.
    explicit BenchCreep(int creepLevel) : BaseCreep(nullptr, creepLevel, 1, 1) { SetStats(); }
    std::string GetName() const override { return "BENCH"; }
    void SetStats() override {
        SetDefaultLifeAmount(50);
        SetDefaultPowerBounty();
        maxSpeed = 1;
        scale = GetDefaultScale(level);
    }
    std::shared_ptr<Creep> Duplicate() const override {
        return std::make_shared<BenchCreep>(level);
    }
    void CreateContainer() override {
        InstallVisual(std::make_shared<VirusCreepFContainerVisual>());
    }
};

// Both benchmarks come through here; the static flag keeps the second from loading the same atlas
// again.
void LoadCreepPictures() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    std::vector<std::string> names{"creep1"};
    // Entry f is the frame count of face f + 1, so the fourth entry gives face_4_1 to face_4_10.
    const int faceFrames[] = {8, 8, 7, 10, 8, 7, 9, 8, 7, 8};
    for (int f = 0; f < 10; ++f) {
        for (int i = 1; i <= faceFrames[f]; ++i) {
            names.push_back("face_" + std::to_string(f + 1) + "_" + std::to_string(i));
        }
    }
    for (int i = 0; i <= 20; ++i)
        names.push_back("health_bar_" + std::to_string(i));
    nlohmann::json frames = nlohmann::json::object();
    int x = 0;
    for (const auto& name : names) {
        // Frames sit 10 apart and are 8 wide; a new row would begin at x = 2000, but the 102 names
        // end at x = 1010, still in the first row.
        frames[name + ".png"] = {
            {"frame", {{"x", x % 2000}, {"y", 10 * (x / 2000)}, {"w", 8}, {"h", 8}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", 8}, {"h", 8}}},
            {"sourceSize", {{"w", 100}, {"h", 100}}}};
        x += 10;
    }
    nlohmann::json atlas = {{"frames", frames},
                            {"meta", {{"image", "bench.png"}, {"size", {{"w", 2048}, {"h", 64}}}}}};
    FAtlasManager::Shared().LoadAtlasFromText(atlas.dump(), ".", "bench atlas");
}

// A serpentine route over the whole board: 400 steps.
std::shared_ptr<PathFinderPath> Serpentine() {
    auto path = std::make_shared<PathFinderPath>();
    for (int row = 0; row < 20; ++row) {
        // Odd rows run backwards, so that neighbouring steps touch: row 0 ends at (19, 0) and row
        // 1 starts at (19, 1).
        for (int i = 0; i < 20; ++i)
            path->appendStep(row % 2 == 0 ? i : 19 - i, row);
    }
    return path;
}

std::vector<std::shared_ptr<BaseCreep>> MakeCreeps(bool withVisuals) {
    auto path = Serpentine();
    std::vector<std::shared_ptr<BaseCreep>> creeps;
    for (int i = 0; i < 500; ++i) {
        // Levels cycle through 1 to 60: creep 59 has level 60 and creep 60 has level 1 again.
        auto creep = std::make_shared<BenchCreep>(1 + i % 60);
        creep->SetPosition(0, 0);
        // Multiplying by 7 scatters the offsets over 0 to 199: creep 28 gets 196, creep 29 gets 3.
        creep->SetPath(path, (i * 7) % 200);
        auto slow = std::make_shared<SlowingCreepEffect>(0.5f);
        // So large an age limit keeps the effect from running out during the measurement.
        slow->SetMaxAge(1e9f);
        auto pierce = std::make_shared<ArmourPiercingCreepEffect>(0.7f);
        pierce->SetMaxAge(1e9f);
        creep->AddCreepEffect(slow);
        creep->AddCreepEffect(pierce);
        if (withVisuals) creep->CreateContainer();
        creeps.push_back(creep);
    }
    return creeps;
}

void Run(benchmark::State& state, bool withVisuals) {
    LoadCreepPictures();
    auto creeps = MakeCreeps(withVisuals);
    auto path = creeps.front()->GetPath();
    for (auto _ : state) {
        for (const auto& creep : creeps)
            creep->Update(1.0f / 60);
        // The first creep had offset 0, the lowest, and all have the same maxSpeed and slowing
        // effect, so it speaks for the whole list. Everyone then goes back to offset 0, untimed.
        if (creeps.front()->IsAtDestination()) {
            state.PauseTiming();
            for (const auto& creep : creeps)
                creep->SetPath(path, 0);
            state.ResumeTiming();
        }
    }
    state.counters["creeps"] = static_cast<double>(creeps.size());
}

void BM_500CreepsWithTwoEffects(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_500CreepsWithTwoEffects);

void BM_500CreepsWithTwoEffectsAndVisuals(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_500CreepsWithTwoEffectsAndVisuals);

}  // namespace
}  // namespace tavix
