// The three effect layers at their caps (300 wisps, 100 pops, 10 words), advanced by one
// 1/60 s frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FNode.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// The static flag makes this a one-time load for the process, whichever benchmark runs first.
void LoadEffectPictures() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    std::vector<std::string> names{"wisp", "font_sheet"};
    for (int i = 1; i <= 10; ++i)
        names.push_back("pop" + std::to_string(i));
    nlohmann::json frames = nlohmann::json::object();
    int x = 0;
    // Twelve pictures of 48 by 48 stand in one row, 50 apart; the last starts at x = 550 and ends
    // at 598, within the sheet's width of 1024.
    for (const auto& name : names) {
        frames[name + ".png"] = {{"frame", {{"x", x}, {"y", 0}, {"w", 48}, {"h", 48}}},
                                 {"rotated", false},
                                 {"trimmed", false},
                                 {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", 48}, {"h", 48}}},
                                 {"sourceSize", {{"w", 48}, {"h", 48}}}};
        x += 50;
    }
    nlohmann::json atlas = {{"frames", frames},
                            {"meta", {{"image", "bench.png"}, {"size", {{"w", 1024}, {"h", 64}}}}}};
    FAtlasManager::Shared().LoadAtlasFromText(atlas.dump(), ".", "bench atlas");
    std::ostringstream fnt;
    fnt << "info face=\"bench\" size=32\ncommon lineHeight=40 base=34 scaleW=48 scaleH=48 pages=1\n"
        << "page id=0 file=\"bench.png\"\nchars count=12\n";
    // Only the plus sign and the digits get glyphs, which covers the "+10" that FillToCaps adds. A
    // word with other characters would need them added here.
    for (char c : std::string("+0123456789")) {
        fnt << "char id=" << static_cast<int>(c)
            << " x=0 y=0 width=4 height=6 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
    }
    // The font names font_sheet, one of the atlas frames, as its picture, so the atlas is loaded
    // first.
    FAtlasManager::Shared().LoadFontFromText("visitor2", "font_sheet", fnt.str());
}

// Tops up only what is missing, since each loop goes by the live count: with 297 of 300 wisps
// alive it adds three, with a full pool none. The loops rely on each add below the cap raising
// that count.
void FillToCaps() {
    auto& wisps = *WispManager::INSTANCE();
    auto& pops = *PopManager::INSTANCE();
    auto& words = *TavixWordParticleManager::INSTANCE();
    while (wisps.GetLiveParticleCount() < WispManager::MAX_WISPS)
        wisps.AddWisp(0, 0, 1);
    while (pops.GetLiveParticleCount() < PopManager::MAX_POPS)
        pops.AddPop(0, 0, 1);
    while (words.GetLiveParticleCount() < words.GetMaxParticleCount())
        words.AddWord(0, 0, "+10");
}

void BM_EffectManagersAtCaps(benchmark::State& state) {
    LoadEffectPictures();
    FillToCaps();
    auto& wisps = *WispManager::INSTANCE();
    auto& pops = *PopManager::INSTANCE();
    auto& words = *TavixWordParticleManager::INSTANCE();
    for (auto _ : state) {
        wisps.Update(1.0f / 60);
        pops.Update(1.0f / 60);
        words.Update(1.0f / 60);
        // One pool below its cap is enough to stop the clock; FillToCaps leaves the full ones as
        // they are.
        if (wisps.GetLiveParticleCount() < WispManager::MAX_WISPS ||
            pops.GetLiveParticleCount() < PopManager::MAX_POPS ||
            words.GetLiveParticleCount() < words.GetMaxParticleCount()) {
            // Particles that aged out are replaced outside the timing, so every frame measured
            // advances full pools.
            state.PauseTiming();
            FillToCaps();
            FReleasePool::Drain();
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = static_cast<double>(
        wisps.GetLiveParticleCount() + pops.GetLiveParticleCount() + words.GetLiveParticleCount());
}
BENCHMARK(BM_EffectManagersAtCaps);

// Adding to full pools: every wisp recycles the oldest live one.
void BM_CreepDeathIntoFullPools(benchmark::State& state) {
    LoadEffectPictures();
    // No Update runs in this benchmark, so the pools filled here need no refill in the loop.
    FillToCaps();
    for (auto _ : state) {
        PopManager::INSTANCE()->AddPop(0, 0, 1);
        WispManager::INSTANCE()->AddWisps(0, 0, 1);
        // Timed here, unlike in the other benchmark: draining is counted as part of each death's
        // cost.
        FReleasePool::Drain();
    }
}
BENCHMARK(BM_CreepDeathIntoFullPools);

}  // namespace
}  // namespace tavix
