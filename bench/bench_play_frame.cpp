// One whole frame of the play screen in LAST STAND at wave 60: the platform's frame (touches,
// the screen's level step and wave strip, tweens), the draw list and the headless mode's
// software renderer into a 480 × 600 surface, with 60 towers on the board and the three effect
// pools full; also at x3 game speed. The same frame is also drawn by the renderer on one thread
// alone, and by SDL's software renderer (what a window without a graphics device would use).
//
// Besides the frame time, each benchmark reports per-frame counters: the level step alone, the
// rest of the platform frame, the draw list, the frame without rasteriser, and the heap
// allocations made inside the measured loop (counted by this program's own operator new).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "board/CreepEntrance.h"
#include "board/PathFinderPath.h"
#include "board/RouteView.h"
#include "board/TwoEntranceBoard.h"
#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "levels/Level.h"
#include "levels/LevelKinds.h"
#include "levels/LevelProgressTracker.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "platform/sdl/SdlHeadlessRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/GameInProgressScreen.h"
#include "support/GameHarness.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

// ---- Heap allocation counting ------------------------------------------------------------
// Every form of the global operator new and delete is replaced by one that goes to malloc and
// free; while counting is switched on, each allocation adds one to the count and its size to
// the byte total.
namespace {

std::atomic<bool> g_countAllocations{false};
std::atomic<uint64_t> g_allocationCount{0};
std::atomic<uint64_t> g_allocatedBytes{0};

void NoteAllocation(std::size_t size) {
    if (g_countAllocations.load(std::memory_order_relaxed)) {
        g_allocationCount.fetch_add(1, std::memory_order_relaxed);
        g_allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    }
}

void* AllocateOrNull(std::size_t size) noexcept {
    NoteAllocation(size);
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAlignedOrNull(std::size_t size, std::align_val_t alignment) noexcept {
    NoteAllocation(size);
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    void* p = nullptr;
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}

// The throwing forms retry through the new-handler, as the standard ones do.
void* Allocate(std::size_t size) {
    for (;;) {
        if (void* p = AllocateOrNull(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    for (;;) {
        if (void* p = AllocateAlignedOrNull(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAlignedOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAlignedOrNull(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace tavix {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Stands in for the current level and times its step: the play screen steps the level through
// this, so the time of the step alone can be told apart from the rest of the frame.
class TimedLevel : public Level {
  public:
    explicit TimedLevel(std::shared_ptr<Level> level) : _level(std::move(level)) {}

    std::string GetName() const override { return _level->GetName(); }
    const std::shared_ptr<Board>& GetBoard() const override { return _level->GetBoard(); }
    void Start() override { _level->Start(); }
    BoardStepResult& Update(float seconds) override {
        const auto start = Clock::now();
        BoardStepResult& result = _level->Update(seconds);
        _stepTime += Clock::now() - start;
        return result;
    }
    int32_t GetStartingCash() const override { return _level->GetStartingCash(); }
    const std::shared_ptr<CreepWaveSequence>& GetCreepWaveSequence() override {
        return _level->GetCreepWaveSequence();
    }
    int32_t GetAvailableTowerCount(const std::string& towerName) const override {
        return _level->GetAvailableTowerCount(towerName);
    }
    float GetParTime() const override { return _level->GetParTime(); }
    std::string GetParTimeString() const override { return _level->GetParTimeString(); }
    const std::shared_ptr<LevelProgressTracker>& GetLevelProgressTracker() override {
        return _level->GetLevelProgressTracker();
    }
    bool IsFinished() override { return _level->IsFinished(); }
    bool IsInfinite() const override { return _level->IsInfinite(); }

    const std::shared_ptr<Level>& Inner() const { return _level; }
    Clock::duration TakeStepTime() {
        const auto t = _stepTime;
        _stepTime = {};
        return t;
    }

  private:
    std::shared_ptr<Level> _level;
    Clock::duration _stepTime{};
};

// Sums of the measured frames' parts, reported per frame.
struct FrameTotals {
    int frames = 0;
    double levelStep = 0;     // the level's step alone
    double platformRest = 0;  // the rest of the platform frame and the effects fed in
    double drawList = 0;
    double withoutRaster = 0;  // all of the above
    double raster = 0;
    uint64_t allocations = 0;
    uint64_t allocatedBytes = 0;
    uint64_t mostAllocationsInAFrame = 0;
};

// Who draws the frame's pixels.
enum class Raster { Headless, HeadlessOneThread, SdlSoftware };

// LAST STAND's board with four more entrances, two more in each of its two open edges: the
// heaviest route work a board of the game could ask for.
class SixEntranceBoard : public TwoEntranceBoard {
  public:
    SixEntranceBoard() : TwoEntranceBoard("LAST STAND") {
        AddCreepEntrance(4, 0, 4, -1, {{3, 0}, {5, 0}});
        AddCreepEntrance(16, 0, 16, -1, {{15, 0}, {17, 0}});
        AddCreepEntrance(0, 4, -1, 4, {{0, 3}, {0, 5}});
        AddCreepEntrance(0, 16, -1, 16, {{0, 15}, {0, 17}});
    }
};

class SixEntranceLastStandLevel : public LastStandLevel {
  public:
    SixEntranceLastStandLevel() { board = std::make_shared<SixEntranceBoard>(); }
};

struct SceneOptions {
    Raster raster = Raster::Headless;
    bool showRoutes = true;
    bool sixEntrances = false;
};

class PlayFrameScene {
  public:
    explicit PlayFrameScene(Raster raster = Raster::Headless)
        : PlayFrameScene(SceneOptions{raster, true, false}) {}
    explicit PlayFrameScene(const SceneOptions& sceneOptions) {
        const Raster raster = sceneOptions.raster;
        SDL_Init(0);
        test::GameHarnessOptions options;
        options.seed = 7;
        options.settings = {
            {Preferences::ZOOM_VIEW_KEY, Settings::Value(Preferences::BOOLEAN_TRUE)},
            {Preferences::SHOW_ROUTES_KEY,
             Settings::Value(sceneOptions.showRoutes ? Preferences::BOOLEAN_TRUE
                                                     : Preferences::BOOLEAN_FALSE)}};
        harness = std::make_unique<test::GameHarness>(options);
        ok = test::GameHarness::HaveBakedAssets() && harness->Start();
        if (!ok) return;
        TavixBehaviour& game = harness->Behaviour();
        Preferences::SetSelectedLevelName("LAST STAND");
        game.ShowScreen(ScreenId::GAME_IN_PROGRESS);
        harness->RunFrames(2);
        screen = std::dynamic_pointer_cast<GameInProgressScreen>(game.GetCurrentScreen());
        if (sceneOptions.sixEntrances) UseSixEntrances();
        level = std::make_shared<TimedLevel>(game.currentLevel);
        game.currentLevel = level;
        Board& board = *level->GetBoard();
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
        auto tracker = level->GetLevelProgressTracker();
        while (tracker->GetNextCreepWaveIndex() < 60) {
            tracker->SendNextWaveEarly();
            harness->RunFrames(30);
        }
        // Long enough for every effect pool to have filled up and started recycling.
        for (int i = 0; i < 180; ++i) {
            FeedEffects();
            harness->Frame();
        }
        harness->GetPlatform().BuildDrawList();

        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        ok = surface != nullptr && game.GetCurrentScreenId() == ScreenId::GAME_IN_PROGRESS;
        if (ok && raster == Raster::SdlSoftware) {
            sdl = SDL_CreateSoftwareRenderer(surface);
            ok = sdl != nullptr;
            if (ok) renderer = std::make_unique<SdlRenderer>(sdl);
        } else if (ok) {
            headless = std::make_unique<SdlHeadlessRenderer>(
                surface, raster == Raster::Headless ? FWorkers::DefaultThreadCount() : 0);
            ok = headless->PreparePages(harness->GetPlatform().Atlases());
        }
        level->TakeStepTime();
    }
    ~PlayFrameScene() {
        if (screen && screen != harness->Behaviour().GetCurrentScreen())
            screen->RemoveFromContainer();
        renderer.reset();
        headless.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (harness && level) harness->Behaviour().currentLevel = level->Inner();
        harness.reset();
        SDL_Quit();
    }

    // What a frame with several deaths and a recharger's payout spawns: more than each pool's
    // cap can hold over a particle's life (wisps live 1 to 2 s, pops 0.5 s, words 2 s), so
    // all three stay full and recycle their oldest.
    void FeedEffects() {
        for (int i = 0; i < 4; ++i)
            PopManager::INSTANCE()->AddPop(static_cast<float>(i * 40 - 60), 0, 1);
        WispManager::INSTANCE()->AddWisps(20, 0, 0, 200, 200, 1);
        if (++_feedFrame % 4 == 0) {
            TavixWordParticleManager::INSTANCE()->AddWord(
                static_cast<float>(_feedFrame % 200 - 100), 0, "+" + std::to_string(_feedFrame % 7),
                1, FVector2{0, 20}, 2);
        }
    }

    // The game's share: effects, the platform's frame with the level step and wave strip,
    // and the draw list; its parts are added to totals.
    const FDrawList& Update(FrameTotals& totals) {
        const auto start = Clock::now();
        FeedEffects();
        harness->Frame();
        const auto framed = Clock::now();
        const FDrawList& list = harness->GetPlatform().BuildDrawList();
        const auto listed = Clock::now();
        const double step = Seconds(level->TakeStepTime());
        totals.levelStep += step;
        totals.platformRest += Seconds(framed - start) - step;
        totals.drawList += Seconds(listed - framed);
        totals.withoutRaster += Seconds(listed - start);
        return list;
    }
    void Frame(FrameTotals& totals) {
        const FDrawList& list = Update(totals);
        const auto start = Clock::now();
        if (headless) {
            headless->Render(list, harness->GetPlatform().Atlases(), 480, 600);
        } else {
            renderer->Render(list, harness->GetPlatform().Atlases(), 480, 600);
            SDL_RenderFlush(sdl);
        }
        totals.raster += Seconds(Clock::now() - start);
    }

    Board& CurrentBoard() { return *level->GetBoard(); }

    // The design point where a finger holds a tower's top-left tile at (x, y) (the cursor
    // offset is on).
    static FVector2 FingerFor(int x, int y) {
        using UI = UIConstants;
        return {
            UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + UI::BOARD_TILE_SIZE * static_cast<float>(x + 1),
            UI::BOARD_POS.y + UI::BOARD_HALF_SIZE -
                UI::BOARD_TILE_SIZE * static_cast<float>(y + 3)};
    }
    // Takes an ANTIVIRUS off its button and holds it with its top-left tile at the square.
    bool HoldTowerAt(const Point& square) {
        if (!screen) return false;
        harness->Press(harness->DesignPositionOf(*screen->GetChooseTowerButtonSprite(0)));
        harness->Move({0, 0});
        harness->Move(FingerFor(square.x, square.y));
        harness->RunFrames(2);
        return screen->GetState() == GameState::PLACING_TOWER &&
               screen->GetCursorPosition().Equals(square);
    }
    // Open squares where a tower would change the routes, for the preview to work on.
    std::vector<Point> SquaresThatReroute(size_t count) {
        std::vector<Point> squares;
        Board& board = CurrentBoard();
        std::vector<std::shared_ptr<PathFinderPath>> routes;
        for (int y = 0; y < 19 && squares.size() < count; ++y) {
            for (int x = 0; x < 19 && squares.size() < count; ++x) {
                if (board.FindRoutesWithTowerAt(Point(x, y), routes) !=
                    Board::PlacementRoutes::OPEN)
                    continue;
                for (size_t i = 0; i < routes.size(); ++i) {
                    if (routes[i]->getLength() !=
                        board.GetCreepEntranceList()[i]->GetPath()->getLength()) {
                        squares.emplace_back(x, y);
                        break;
                    }
                }
            }
        }
        return squares;
    }

    std::unique_ptr<test::GameHarness> harness;
    std::shared_ptr<GameInProgressScreen> screen;
    std::shared_ptr<TimedLevel> level;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlHeadlessRenderer> headless;
    int towers = 0;
    bool ok = false;

  private:
    // A new play screen on the six-entrance level in place of the one just started, as a
    // restored game is shown.
    void UseSixEntrances() {
        TavixBehaviour& game = harness->Behaviour();
        auto six = std::make_shared<SixEntranceLastStandLevel>();
        six->Start();
        game.currentLevel = six;
        game.playerGameData->Reset(*six);
        if (screen) screen->RemoveFromContainer();
        screen = std::make_shared<GameInProgressScreen>();
        game.GetScreenLayer()->AddChild(screen);
        screen->Start(SaveGame(six, game.playerGameData));
        harness->RunFrames(2);
    }

    int _feedFrame = 0;
};

// Runs one measured frame with allocations counted and adds its count to totals.
template <typename F>
void CountedFrame(FrameTotals& totals, F&& frame) {
    const uint64_t before = g_allocationCount.load(std::memory_order_relaxed);
    const uint64_t bytesBefore = g_allocatedBytes.load(std::memory_order_relaxed);
    g_countAllocations.store(true, std::memory_order_relaxed);
    frame();
    g_countAllocations.store(false, std::memory_order_relaxed);
    const uint64_t made = g_allocationCount.load(std::memory_order_relaxed) - before;
    totals.allocations += made;
    totals.allocatedBytes += g_allocatedBytes.load(std::memory_order_relaxed) - bytesBefore;
    totals.mostAllocationsInAFrame = std::max(totals.mostAllocationsInAFrame, made);
    ++totals.frames;
}

void ReportScene(benchmark::State& state, PlayFrameScene& scene, const FrameTotals& totals) {
    const double frames = totals.frames > 0 ? totals.frames : 1;
    const double us = 1e6 / frames;
    state.counters["levelStep_us"] = totals.levelStep * us;
    state.counters["platformRest_us"] = totals.platformRest * us;
    state.counters["drawList_us"] = totals.drawList * us;
    state.counters["noRaster_us"] = totals.withoutRaster * us;
    state.counters["allocs"] = static_cast<double>(totals.allocations) / frames;
    state.counters["allocsMax"] = static_cast<double>(totals.mostAllocationsInAFrame);
    state.counters["allocBytes"] = static_cast<double>(totals.allocatedBytes) / frames;
    state.counters["towers"] = scene.towers;
    state.counters["creeps"] = scene.CurrentBoard().GetCreepCount();
    state.counters["quads"] =
        static_cast<double>(scene.harness->GetPlatform().GetDrawList().quads.size());
    state.counters["wisps"] = WispManager::INSTANCE()->GetLiveParticleCount();
    state.counters["pops"] = PopManager::INSTANCE()->GetLiveParticleCount();
    state.counters["words"] = TavixWordParticleManager::INSTANCE()->GetLiveParticleCount();
}

// The pools must be full, or the scene is lighter than the frame it stands for.
bool EffectPoolsFull() {
    return WispManager::INSTANCE()->GetLiveParticleCount() == WispManager::MAX_WISPS &&
           PopManager::INSTANCE()->GetLiveParticleCount() == PopManager::MAX_POPS &&
           TavixWordParticleManager::INSTANCE()->GetLiveParticleCount() ==
               WordParticleManager::MAX_WORDS;
}

// False, with the benchmark skipped and told why, when the scene is not the frame it stands for.
bool ReadyToMeasure(benchmark::State& state, const PlayFrameScene& scene) {
    if (!scene.ok) {
        state.SkipWithError("no baked assets, or the scene could not be set up");
        return false;
    }
    if (!EffectPoolsFull()) {
        state.SkipWithError("the effect pools are not full");
        return false;
    }
    return true;
}

void RunWholeFrames(benchmark::State& state, Raster raster) {
    PlayFrameScene scene(raster);
    if (!ReadyToMeasure(state, scene)) return;
    FrameTotals totals;
    for (auto _ : state)
        CountedFrame(totals, [&] { scene.Frame(totals); });
    ReportScene(state, scene, totals);
    state.counters["raster_us"] = totals.raster * 1e6 / std::max(totals.frames, 1);
}
void BM_PlayFrameLastStandWave60(benchmark::State& state) {
    RunWholeFrames(state, Raster::Headless);
}
BENCHMARK(BM_PlayFrameLastStandWave60)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PlayFrameLastStandWave60OneRasterThread(benchmark::State& state) {
    RunWholeFrames(state, Raster::HeadlessOneThread);
}
BENCHMARK(BM_PlayFrameLastStandWave60OneRasterThread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void BM_PlayFrameLastStandWave60SdlSoftware(benchmark::State& state) {
    RunWholeFrames(state, Raster::SdlSoftware);
}
BENCHMARK(BM_PlayFrameLastStandWave60SdlSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frames without the software rasteriser: what the game itself costs.
void BM_PlayFrameLastStandWave60WithoutRaster(benchmark::State& state) {
    PlayFrameScene scene;
    if (!ReadyToMeasure(state, scene)) return;
    FrameTotals totals;
    for (auto _ : state)
        CountedFrame(totals, [&] { benchmark::DoNotOptimize(scene.Update(totals).quads.size()); });
    ReportScene(state, scene, totals);
}
BENCHMARK(BM_PlayFrameLastStandWave60WithoutRaster)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frames at x3, where each frame steps the level three times: against the goal of
// three x1 level steps and one draw (draw list and raster), both measured on this scene at x1
// first. Waves go on coming every half second of game time, as while the scene was built, so
// that the board stays as full at x3 as at x1. heaviest_us is the slowest measured frame,
// p99_us the 99th percentile (a busy machine's hiccups land in the former).
void BM_PlayFrameLastStandWave60AtSpeed3(benchmark::State& state) {
    PlayFrameScene scene;
    if (!ReadyToMeasure(state, scene)) return;
    auto tracker = scene.level->GetLevelProgressTracker();
    int steps = 0;
    auto frame = [&](FrameTotals& totals) {
        const int speed = scene.screen->GetGameSpeed();
        if ((steps + speed) / 30 != steps / 30) tracker->SendNextWaveEarly();
        steps += speed;
        scene.Frame(totals);
    };
    FrameTotals normal;
    constexpr int NORMAL_FRAMES = 300;
    for (int i = 0; i < NORMAL_FRAMES; ++i)
        frame(normal);
    const double normalStep = normal.levelStep / NORMAL_FRAMES;
    const double normalDraw = (normal.drawList + normal.raster) / NORMAL_FRAMES;
    const auto normalCreeps = scene.CurrentBoard().GetCreepCount();
    while (scene.screen->GetGameSpeed() != 3)
        scene.screen->CycleGameSpeed();
    FrameTotals totals;
    std::vector<double> frameTimes;
    frameTimes.reserve(1000);
    for (auto _ : state) {
        const auto start = Clock::now();
        CountedFrame(totals, [&] { frame(totals); });
        frameTimes.push_back(Seconds(Clock::now() - start));
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    const double heaviest = frameTimes.empty() ? 0 : frameTimes.back();
    const double p99 = frameTimes.empty() ? 0 : frameTimes[frameTimes.size() * 99 / 100];
    ReportScene(state, scene, totals);
    state.counters["raster_us"] = totals.raster * 1e6 / std::max(totals.frames, 1);
    state.counters["heaviest_us"] = heaviest * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["x1LevelStep_us"] = normalStep * 1e6;
    state.counters["x1Draw_us"] = normalDraw * 1e6;
    state.counters["x1Creeps"] = static_cast<double>(normalCreeps);
    state.counters["goal_us"] = (3 * normalStep + normalDraw) * 1e6;
}
BENCHMARK(BM_PlayFrameLastStandWave60AtSpeed3)->Unit(benchmark::kMillisecond)->Iterations(600);

// ---- The creeps' routes -------------------------------------------------------------------
// LAST STAND at wave 60 on a board with six entrances, with a tower held over the board: the
// route preview and the routes' dots are measured alone, besides the whole frame.

// The held scene, or none (with the benchmark skipped) when it cannot be set up.
std::unique_ptr<PlayFrameScene> HeldSixEntranceScene(benchmark::State& state, bool showRoutes,
                                                     std::vector<Point>& squares) {
    auto scene = std::make_unique<PlayFrameScene>(
        SceneOptions{Raster::Headless, showRoutes, /*sixEntrances=*/true});
    if (!ReadyToMeasure(state, *scene)) return nullptr;
    squares = scene->SquaresThatReroute(2);
    if (squares.size() < 2 || !scene->HoldTowerAt(squares[0])) {
        state.SkipWithError("no open square that changes the routes, or the tower was not held");
        return nullptr;
    }
    for (int i = 0; i < 120; ++i) {  // the pools fill up again
        scene->FeedEffects();
        scene->harness->Frame();
    }
    if (!ReadyToMeasure(state, *scene)) return nullptr;
    scene->level->TakeStepTime();
    return scene;
}

// The routes' share of a frame: the preview asked again for the same square (nothing is
// searched), the dots moved on and their quads drawn.
struct RouteWork {
    double seconds = 0;
    uint64_t allocations = 0;
    size_t quads = 0;
    int runs = 0;

    void Run(PlayFrameScene& scene, const Point& square, float frameSeconds) {
        RouteView& view = *scene.screen->GetRouteView();
        const uint64_t before = g_allocationCount.load(std::memory_order_relaxed);
        g_countAllocations.store(true, std::memory_order_relaxed);
        const auto start = Clock::now();
        scene.screen->PreviewPlacementAt(square);
        view.Update(frameSeconds, scene.CurrentBoard());
        _list.Clear();
        view.Draw(_list, view.GetContainer()->GetConcatenatedMatrix(), 1);
        seconds += Seconds(Clock::now() - start);
        g_countAllocations.store(false, std::memory_order_relaxed);
        allocations += g_allocationCount.load(std::memory_order_relaxed) - before;
        quads = _list.quads.size();
        ++runs;
    }
    void ResetCounts() {
        seconds = 0;
        allocations = 0;
        runs = 0;
    }
    void Report(benchmark::State& state, const char* prefix) const {
        const double n = runs > 0 ? runs : 1;
        state.counters[std::string(prefix) + "_us"] = seconds * 1e6 / n;
        state.counters[std::string(prefix) + "Allocs"] = static_cast<double>(allocations) / n;
        state.counters["routeQuads"] = static_cast<double>(quads);
    }

  private:
    FDrawList _list;
};

// Whole frames with the tower held over one square, and the routes' share of each.
void BM_RoutesSixEntrancesWave60HeldTower(benchmark::State& state) {
    std::vector<Point> squares;
    auto scene = HeldSixEntranceScene(state, true, squares);
    if (!scene) return;
    FrameTotals totals;
    RouteWork work;
    work.Run(*scene, scene->screen->GetCursorPosition(), 0);  // the draw list's first growth
    work.ResetCounts();
    for (auto _ : state) {
        CountedFrame(totals, [&] { benchmark::DoNotOptimize(scene->Update(totals).quads.size()); });
        work.Run(*scene, scene->screen->GetCursorPosition(), 1.0f / 60);
    }
    ReportScene(state, *scene, totals);
    work.Report(state, "routesPerFrame");
    state.counters["entrances"] =
        static_cast<double>(scene->CurrentBoard().GetCreepEntranceList().size());
}
BENCHMARK(BM_RoutesSixEntrancesWave60HeldTower)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frames without the routes: the difference is what they add.
void BM_RoutesOffSixEntrancesWave60HeldTower(benchmark::State& state) {
    std::vector<Point> squares;
    auto scene = HeldSixEntranceScene(state, false, squares);
    if (!scene) return;
    FrameTotals totals;
    for (auto _ : state)
        CountedFrame(totals, [&] { benchmark::DoNotOptimize(scene->Update(totals).quads.size()); });
    ReportScene(state, *scene, totals);
}
BENCHMARK(BM_RoutesOffSixEntrancesWave60HeldTower)->Unit(benchmark::kMillisecond)->Iterations(600);

// The finger moving to another square: the six entrances' routes and every creep's way home
// searched with the tower there, the dots laid out again and drawn.
void BM_RoutesSixEntrancesWave60SquareChange(benchmark::State& state) {
    std::vector<Point> squares;
    auto scene = HeldSixEntranceScene(state, true, squares);
    if (!scene) return;
    RouteWork work;
    size_t next = 1;
    for (auto _ : state) {
        work.Run(*scene, squares[next], 0);
        next = 1 - next;
    }
    work.Report(state, "perSquareChange");
    state.counters["creeps"] = scene->CurrentBoard().GetCreepCount();
    state.counters["routeDots"] = scene->screen->GetRouteView()->GetDotCount();
}
BENCHMARK(BM_RoutesSixEntrancesWave60SquareChange)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace tavix
