// Route searches on the 20 x 20 board: the open diagonal and a serpentine of tower footprints.
#include <benchmark/benchmark.h>

#include "board/AStarPathFinder.h"
#include "board/BoardMap.h"
#include "board/PathFinderPath.h"
#include "support/BoardMazes.h"

namespace tavix {
namespace {

void Search(benchmark::State& state, BoardMap& map, bool freshFinder) {
    AStarPathFinder finder(map, 1000, true);
    int length = 0;
    for (auto _ : state) {
        if (freshFinder) {
            AStarPathFinder once(map, 1000, true);
            auto path = once.findPath(nullptr, 0, 0, 19, 19);
            length = path ? path->getLength() : 0;
            benchmark::DoNotOptimize(path);
        } else {
            auto path = finder.findPath(nullptr, 0, 0, 19, 19);
            length = path ? path->getLength() : 0;
            benchmark::DoNotOptimize(path);
        }
    }
    state.counters["steps"] = length;
}

void BM_FindPathEmptyMap(benchmark::State& state) {
    BoardMap map(20, 20);
    Search(state, map, false);
}
BENCHMARK(BM_FindPathEmptyMap)->Unit(benchmark::kMicrosecond);

void BM_FindPathSerpentine(benchmark::State& state) {
    BoardMap map = MakeSerpentineMaze();
    Search(state, map, false);
}
BENCHMARK(BM_FindPathSerpentine)->Unit(benchmark::kMicrosecond);

// As the board and the entrances use it: a new finder for each search.
void BM_FindPathSerpentineFreshFinder(benchmark::State& state) {
    BoardMap map = MakeSerpentineMaze();
    Search(state, map, true);
}
BENCHMARK(BM_FindPathSerpentineFreshFinder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
