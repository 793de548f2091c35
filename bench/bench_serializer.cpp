// A save pass, its JSON text and a load pass over a list of 1,000 points.
#include <benchmark/benchmark.h>

#include "board/Point.h"
#include "persistence/BasicSerializer.h"

namespace tavix {
namespace {

// Save and Load have to name the same "pL" key under the same prefix, otherwise the load would not
// find the list that was written. The serial UID plays no part here: the setter drops it and the
// getter returns 0.
class PointList : public Serializable {
  public:
    void SetSerialUID(int32_t) override {}
    int32_t GetSerialUID() const override { return 0; }
    void Save(Serializer& s, const std::string& p) override { s.SaveList(p, "pL", points); }
    void Load(Serializer& s, const std::string& p) override { s.LoadList(p, "pL", points); }
    std::vector<std::shared_ptr<Point>> points;
};

PointList MakePoints() {
    PointList list;
    // The pairs are all distinct, in rows of 20: i = 45 gives (5, 2) and i = 999 gives (19, 49).
    for (int i = 0; i < 1000; ++i)
        list.points.push_back(std::make_shared<Point>(i % 20, i / 20));
    return list;
}

void BM_SaveTextLoad1000Points(benchmark::State& state) {
    PointList source = MakePoints();
    BasicSerializer serializer;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = serializer.SavePass(source, "sg");
        // A fresh list for each iteration, so that the size checked below comes from this load
        // alone.
        PointList loaded;
        bool ok = serializer.LoadPass(text, loaded, "sg");
        if (!ok || loaded.points.size() != 1000) state.SkipWithError("load failed");
        bytes = text.size();
        benchmark::DoNotOptimize(loaded);
    }
    // The length of the last iteration's text, not a sum over the iterations.
    state.counters["textBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTextLoad1000Points)->Unit(benchmark::kMicrosecond);

void BM_SavePass1000Points(benchmark::State& state) {
    PointList source = MakePoints();
    BasicSerializer serializer;
    for (auto _ : state) {
        // One serializer serves all iterations and each saves under the same prefix, so it is
        // reset before every save.
        serializer.Reset();
        source.Save(serializer, "sg");
        benchmark::DoNotOptimize(serializer.GetData());
    }
}
BENCHMARK(BM_SavePass1000Points)->Unit(benchmark::kMicrosecond);

void BM_JsonText1000Points(benchmark::State& state) {
    PointList source = MakePoints();
    BasicSerializer serializer;
    // This untimed save fills the serializer; the loop then times only writing its data as JSON
    // and parsing that back.
    std::string text = serializer.SavePass(source, "sg");
    for (auto _ : state) {
        std::string again = serializer.GetData().ToJson();
        auto parsed = SerializedData::FromJson(again);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_JsonText1000Points)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
