// Building the draw list of a busy stage: 2,000 sprites and 200 labels in nested containers.
#include <benchmark/benchmark.h>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/scene/FStage.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

void BuildScene(FStage& stage) {
    test::ResetTestAtlases({{"tile", 24, 24}, {"tower", 100, 100}});
    // 20 layers of 10 groups, each group 10 sprites and one label, with turns and scales
    // on the way down, like boards of towers and creeps.
    for (int l = 0; l < 20; ++l) {
        auto layer = std::make_shared<FContainer>();
        layer->SetPosition(static_cast<float>(l), static_cast<float>(-l));
        stage.AddChild(layer);
        for (int g = 0; g < 10; ++g) {
            auto group = std::make_shared<FContainer>();
            group->SetRotation(static_cast<float>(g * 13));
            group->SetScale(0.5f + 0.05f * static_cast<float>(g));
            layer->AddChild(group);
            for (int s = 0; s < 10; ++s) {
                auto sprite = std::make_shared<FSprite>(s % 2 ? "tile" : "tower");
                sprite->SetPosition(static_cast<float>(s * 20 - 100),
                                    static_cast<float>(g * 20 - 100));
                sprite->SetRotation(static_cast<float>(s * 7));
                sprite->SetColor({1, 0.5f, 0.5f, 0.9f});
                group->AddChild(sprite);
            }
            auto label = std::make_shared<FLabel>("visitor2", "SCORE 0012345");
            label->SetScale(0.5f);
            group->AddChild(label);
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    FStage stage;
    BuildScene(stage);
    FDrawList list;
    stage.BuildDrawList(list);  // lays the labels out once
    for (auto _ : state) {
        stage.BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
