// A frame of a busy scene (2,000 sprites and 200 labels) drawn into a 480 × 600 off-screen
// surface, by SDL's software renderer (what a window without a graphics device uses: geometry
// submission and SDL's rasteriser) and by the headless mode's own renderer, on its own and
// with its worker threads.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Platform.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/sdl/SdlHeadlessRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/util/Random.h"

namespace tavix {
namespace {

// The pictures stand eight to a row, so a row is 8 × 26 = 208 pixels wide and fits the page; a
// larger CELL or more columns must still stay within PAGE.
constexpr int PAGE = 256;
constexpr int CELL = 26;  // 24-pixel pictures (a board tile) with a gap

// Writes a page of sixteen 24 × 24 pictures (soft discs and squares in different colours) and
// a 16 × 6 sheet of 8 × 12 glyph boxes, and loads it as an atlas and a font.
bool LoadBenchAtlas(const std::filesystem::path& dir) {
    // The pixel writes below assume 32-bit ARGB, with alpha in the top byte.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, PAGE, PAGE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) return false;
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_FillRect(page, nullptr, 0);
    std::ostringstream frames;
    frames << "{\"frames\":{";
    for (int i = 0; i < 16; ++i) {
        // Picture 9, for example, lands in column 1 of row 1, at (26, 26).
        int x0 = (i % 8) * CELL, y0 = (i / 8) * CELL;
        auto* px = static_cast<Uint32*>(page->pixels);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                float dx = x - 11.5f, dy = y - 11.5f;
                bool disc = i % 2 == 0;
                // A disc's d grows from about 0.06 in the middle to 1 at the rim; a square keeps
                // 0.5 throughout, which gives it an even alpha of 191.
                float d = disc ? std::sqrt(dx * dx + dy * dy) / 12 : 0.5f;
                // Pixels outside the disc keep the transparent zero from the fill; a corner has d
                // of about 1.36.
                if (d > 1) continue;
                Uint32 a = static_cast<Uint32>(255 * (1 - d * d));
                // The product is taken before the mask, which drops the carry so it cannot reach
                // the alpha byte: for i = 7, 0x1020400 becomes 0x020400.
                Uint32 rgb = 0x204080u * static_cast<Uint32>(i + 1) & 0xFFFFFFu;
                // The pitch is in bytes and may include padding, so it is divided by 4 to step
                // through rows of 32-bit pixels.
                px[(y0 + y) * (page->pitch / 4) + x0 + x] = (a << 24) | rgb;
            }
        }
        // Each frame's rectangle must match where its pixels were just drawn, and its name, p0.png
        // to p15.png, is what the sprites' names refer to.
        frames << (i ? "," : "") << "\"p" << i << ".png\":{\"frame\":{\"x\":" << x0
               << ",\"y\":" << y0 << ",\"w\":24,\"h\":24},\"rotated\":false,\"trimmed\":false,"
               << "\"spriteSourceSize\":{\"x\":0,\"y\":0,\"w\":24,\"h\":24},"
               << "\"sourceSize\":{\"w\":24,\"h\":24}}";
    }
    // The glyph sheet below the pictures: 16 × 6 cells of 10 × 14.
    const int sheetY = 2 * CELL;
    SDL_Rect sheet{0, sheetY, 160, 84};
    // The whole sheet is opaque white, so a glyph is a solid 8 × 12 box cut out by the font's
    // metrics.
    SDL_FillRect(page, &sheet, 0xFFFFFFFFu);
    frames << ",\"font_sheet.png\":{\"frame\":{\"x\":0,\"y\":" << sheetY
           << ",\"w\":160,\"h\":84},\"rotated\":false,\"trimmed\":false,"
           << "\"spriteSourceSize\":{\"x\":0,\"y\":0,\"w\":160,\"h\":84},"
           << "\"sourceSize\":{\"w\":160,\"h\":84}}";
    frames << "},\"meta\":{\"image\":\"bench_page.png\",\"size\":{\"w\":" << PAGE
           << ",\"h\":" << PAGE << "}}}";
    bool saved = IMG_SavePNG(page, (dir / "bench_page.png").string().c_str()) == 0;
    // Freed before the result is checked, so a failed save does not leak the surface.
    SDL_FreeSurface(page);
    if (!saved) return false;
    FAtlasManager& atlases = FAtlasManager::Shared();
    // The atlas manager is shared by the whole process, so whatever it held is dropped before the
    // bench page goes in.
    atlases.Clear();
    if (!atlases.LoadAtlasFromText(frames.str(), dir, "bench atlas")) return false;
    std::ostringstream fnt;
    fnt << "info face=\"bench\" size=12\ncommon lineHeight=14 base=12 scaleW=160 scaleH=84 "
           "pages=1\npage id=0 file=\"x.png\"\nchars count=95\n";
    // Characters 32 to 126 make the 95 announced in the header. 'A' (65) has i = 33, so its box is
    // at x = 10, y = 28 within the sheet.
    for (int c = 32; c < 127; ++c) {
        int i = c - 32;
        fnt << "char id=" << c << " x=" << (i % 16) * 10 << " y=" << (i / 16) * 14
            << " width=8 height=12 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15\n";
    }
    return atlases.LoadFontFromText("bench", "font_sheet", fnt.str());
}

// Owns everything one benchmark run needs: the page on disk, the target surface, one of the two
// renderers and a stage filled once. Check ok before calling Frame, because after a failed setup
// the renderers may be null.
class RenderScene {
  public:
    // rotatedEvery: every how many sprites one is turned (0: none); the same for tint and glow.
    struct Mix {
        // The three tests use remainders 0, 1 and 2, so the picks are staggered. A tintedEvery
        // below 2 or an additiveEvery below 3 therefore selects no sprite.
        int rotatedEvery, tintedEvery, additiveEvery;
    };
    enum class Renderer { Sdl, Headless, HeadlessOneThread };
    explicit RenderScene(Mix mix, Renderer which = Renderer::Sdl) {
        // No SDL subsystem is started, since drawing into a memory surface needs no window or
        // video driver.
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        // The process id keeps benchmark processes running at the same time out of each other's
        // directory.
        _dir = std::filesystem::temp_directory_path() /
               ("tavix_bench_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        ok = LoadBenchAtlas(_dir);
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        if (which != Renderer::Sdl) {
            ok = ok && _surface;
            if (ok && which == Renderer::Headless)
                _headless = std::make_unique<SdlHeadlessRenderer>(_surface);
            // The second argument, 0, asks for no worker threads.
            if (ok && which == Renderer::HeadlessOneThread)
                _headless = std::make_unique<SdlHeadlessRenderer>(_surface, 0);
        } else {
            _sdl = SDL_CreateSoftwareRenderer(_surface);
            ok = ok && _sdl;
            if (ok) _renderer = std::make_unique<SdlRenderer>(_sdl);
        }
        // Leaves the stage empty on failure; the destructor copes with whatever was created up to
        // here.
        if (!ok) return;
        _platform.SetScreenSize(480, 600);
        // A fixed seed makes a given mix repeat from run to run. Turning and tinting take extra
        // draws from the same generator, so different mixes do not share one layout.
        Random random(7);
        for (int i = 0; i < 2000; ++i) {
            auto s = std::make_shared<FSprite>("p" + std::to_string(random.Range(0, 16)));
            s->SetPosition(random.Range(-240.0f, 240.0f), random.Range(-300.0f, 300.0f));
            if (mix.rotatedEvery && i % mix.rotatedEvery == 0)
                s->SetRotation(random.Range(0.0f, 360.0f));
            if (mix.tintedEvery && i % mix.tintedEvery == 1)
                s->SetColor({random.Value(), random.Value(), 1, random.Range(0.5f, 1.0f)});
            // Some glow, as hit creeps and beams have.
            if (mix.additiveEvery && i % mix.additiveEvery == 2) {
                s->SetShader(FShader::AdditiveColor);
                // Replaces a tint set just above if a mix selects the same sprite for both.
                s->SetColor({0.5f, 0.2f, 0, 1});
            }
            _platform.Stage().AddChild(s);
        }
        for (int i = 0; i < 200; ++i) {
            // The numbers run from 1000 to 8363, so each label has the same ten characters.
            auto l = std::make_shared<FLabel>("bench", "SCORE " + std::to_string(1000 + i * 37));
            l->SetPosition(random.Range(-200.0f, 200.0f), random.Range(-290.0f, 290.0f));
            _platform.Stage().AddChild(l);
        }
    }
    ~RenderScene() {
        // The order matters: the wrappers go before the SDL renderer and surface they were built
        // on, and the SDL renderer before the surface it draws into. All of it comes before
        // SDL_Quit, which is why the smart pointers are reset by hand.
        _renderer.reset();
        _headless.reset();
        if (_sdl) SDL_DestroyRenderer(_sdl);
        if (_surface) SDL_FreeSurface(_surface);
        FAtlasManager::Shared().Clear();
        std::filesystem::remove_all(_dir);
        IMG_Quit();
        SDL_Quit();
    }
    // Rebuilds the draw list each time, so the measured time covers building the list as well as
    // rendering it.
    void Frame() {
        const FDrawList& list = _platform.BuildDrawList();
        if (_headless) {
            _headless->Render(list, _platform.Atlases(), 480, 600);
            return;
        }
        _renderer->Render(list, _platform.Atlases(), 480, 600);
        // SDL queues draw commands; without the flush, rasterising could fall outside the frame
        // being measured.
        SDL_RenderFlush(_sdl);
    }
    // Describes the list built by the latest Frame call.
    size_t QuadCount() const { return _platform.GetDrawList().quads.size(); }
    // Headless scenes have no SdlRenderer and report 0, which does not mean that nothing was
    // drawn.
    int Batches() const { return _renderer ? _renderer->LastBatchCount() : 0; }
    bool ok = false;

  private:
    std::filesystem::path _dir;
    Platform _platform;
    SDL_Surface* _surface = nullptr;
    // Raw owning pointer, left null in the headless modes; Frame chooses its path by _headless
    // instead.
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<SdlHeadlessRenderer> _headless;
};

void RunFrames(benchmark::State& state, RenderScene::Mix mix,
               RenderScene::Renderer which = RenderScene::Renderer::Sdl) {
    RenderScene scene(mix, which);
    if (!scene.ok) {
        // The benchmark library needs the function to return without entering the timed loop after
        // this call.
        state.SkipWithError("the bench atlas or the software renderer could not be made");
        return;
    }
    scene.Frame();  // loads the page textures
    for (auto _ : state)
        scene.Frame();
    // Set after the loop as plain values, so they describe the last frame and are not summed over
    // iterations.
    state.counters["quads"] = static_cast<double>(scene.QuadCount());
    state.counters["batches"] = scene.Batches();
}
// A busy play frame: a quarter of the sprites turned, a fifth tinted, a tenth glowing.
void BM_RenderFrame2000Sprites200Labels(benchmark::State& state) {
    // Of the 2,000 sprites, 500 are turned, 400 tinted and 200 glow. Tint and glow never meet, as
    // i % 10 == 2 implies i % 5 == 2, but a sprite such as number 12 both turns and glows.
    RunFrames(state, {4, 5, 10});
}
BENCHMARK(BM_RenderFrame2000Sprites200Labels)->Unit(benchmark::kMillisecond);

// The same scene with every sprite upright and untinted: what rasterising alone costs.
void BM_RenderFrame2000UprightSprites200Labels(benchmark::State& state) {
    RunFrames(state, {0, 0, 0});
}
BENCHMARK(BM_RenderFrame2000UprightSprites200Labels)->Unit(benchmark::kMillisecond);

// Both scenes again with the headless mode's renderer, with its worker threads and without.
void BM_HeadlessRenderFrame2000Sprites200Labels(benchmark::State& state) {
    // By default the library's CPU time covers only the main thread, so the real time is the one
    // to compare when worker threads share the drawing.
    RunFrames(state, {4, 5, 10}, RenderScene::Renderer::Headless);
}
BENCHMARK(BM_HeadlessRenderFrame2000Sprites200Labels)->Unit(benchmark::kMillisecond);

void BM_HeadlessRenderFrame2000UprightSprites200Labels(benchmark::State& state) {
    RunFrames(state, {0, 0, 0}, RenderScene::Renderer::Headless);
}
BENCHMARK(BM_HeadlessRenderFrame2000UprightSprites200Labels)->Unit(benchmark::kMillisecond);

// Uses the same mix and seed as the threaded run, so the thread setting is the only difference
// between the two.
void BM_HeadlessOneThreadRenderFrame2000Sprites200Labels(benchmark::State& state) {
    RunFrames(state, {4, 5, 10}, RenderScene::Renderer::HeadlessOneThread);
}
BENCHMARK(BM_HeadlessOneThreadRenderFrame2000Sprites200Labels)->Unit(benchmark::kMillisecond);

void BM_HeadlessOneThreadRenderFrame2000UprightSprites200Labels(benchmark::State& state) {
    RunFrames(state, {0, 0, 0}, RenderScene::Renderer::HeadlessOneThread);
}
BENCHMARK(BM_HeadlessOneThreadRenderFrame2000UprightSprites200Labels)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
