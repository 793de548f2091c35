// One whole frame of the play screen in LAST STAND at wave 60: the platform's frame (touches,
// the screen's level step and wave strip, tweens), the draw list and SDL's software renderer
// into a 480 × 600 surface, with 60 towers on the board and the particle managers busy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/TavixBehaviour.h"
#include "board/Board.h"
#include "effects/PopManager.h"
#include "effects/WispManager.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/GameInProgressScreen.h"
#include "support/GameHarness.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix {
namespace {

class PlayFrameScene {
  public:
    PlayFrameScene() {
        SDL_Init(0);
        test::GameHarnessOptions options;
        options.seed = 7;
        options.settings = {
            {Preferences::ZOOM_VIEW_KEY, Settings::Value(Preferences::BOOLEAN_TRUE)}};
        harness = std::make_unique<test::GameHarness>(options);
        ok = test::GameHarness::HaveBakedAssets() && harness->Start();
        if (!ok) return;
        TavixBehaviour& game = harness->Behaviour();
        Preferences::SetSelectedLevelName("LAST STAND");
        game.ShowScreen(ScreenId::GAME_IN_PROGRESS);
        harness->RunFrames(2);
        Level& level = *game.currentLevel;
        Board& board = *level.GetBoard();
        PlayerGameData& player = *game.playerGameData;
        player.lives = 1000000;  // the game must not end while it is measured
        player.power = 1000000;

        // 60 towers of the five plain gun and beam kinds, wherever the routes allow.
        const int kinds[] = {0, 1, 2, 3, 4};
        int placed = 0;
        for (int y = 2; y < 18 && placed < 60; y += 2) {
            for (int x = 2; x < 18 && placed < 60; x += 2) {
                auto tower =
                    Towers::TEMPLATES()[static_cast<size_t>(kinds[placed % 5])]->Duplicate();
                tower->SetPosition(x, y);
                if (board.IsTowerBuildableAt(Point(x, y)) && board.AddTower(tower)) ++placed;
            }
        }
        towers = placed;

        // Up to wave 60: one wave sent every half second, so the later waves are all on the
        // board together.
        auto tracker = level.GetLevelProgressTracker();
        while (tracker->GetNextCreepWaveIndex() < 60) {
            tracker->SendNextWaveEarly();
            harness->RunFrames(30);
        }
        harness->RunFrames(120);

        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        ok = sdl != nullptr && game.GetCurrentScreenId() == ScreenId::GAME_IN_PROGRESS;
        if (ok) renderer = std::make_unique<SdlRenderer>(sdl);
    }
    ~PlayFrameScene() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        harness.reset();
        SDL_Quit();
    }

    // The game's share: effects, the platform's frame with the level step and wave strip,
    // and the draw list.
    const FDrawList& Update() {
        // Keep the effect layers busy, as a frame with several deaths would.
        PopManager::INSTANCE()->AddPop(0, 0, 1);
        WispManager::INSTANCE()->AddWisps(20, 0, 0, 200, 200, 1);
        harness->Frame();
        return harness->GetPlatform().BuildDrawList();
    }
    void Frame() {
        const FDrawList& list = Update();
        renderer->Render(list, harness->GetPlatform().Atlases(), 480, 600);
        SDL_RenderFlush(sdl);
    }

    Board& CurrentBoard() { return *harness->Behaviour().currentLevel->GetBoard(); }

    std::unique_ptr<test::GameHarness> harness;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    int towers = 0;
    bool ok = false;
};

void BM_PlayFrameLastStandWave60(benchmark::State& state) {
    PlayFrameScene scene;
    if (!scene.ok) {
        state.SkipWithError("no baked assets, or the scene could not be set up");
        return;
    }
    for (auto _ : state)
        scene.Frame();
    state.counters["towers"] = scene.towers;
    state.counters["creeps"] = scene.CurrentBoard().GetCreepCount();
    state.counters["quads"] =
        static_cast<double>(scene.harness->GetPlatform().GetDrawList().quads.size());
    state.counters["wisps"] = WispManager::INSTANCE()->GetLiveParticleCount();
}
BENCHMARK(BM_PlayFrameLastStandWave60)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frames without the software rasteriser: what the game itself costs.
void BM_PlayFrameLastStandWave60WithoutRaster(benchmark::State& state) {
    PlayFrameScene scene;
    if (!scene.ok) {
        state.SkipWithError("no baked assets, or the scene could not be set up");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Update().quads.size());
    state.counters["creeps"] = scene.CurrentBoard().GetCreepCount();
}
BENCHMARK(BM_PlayFrameLastStandWave60WithoutRaster)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace tavix
