// The backend with the build's own baked assets: every atlas element and the font draw from
// their pages, and every baked sound loads into the mixer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "SdlTestPage.h"
#include "platform/Platform.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHeadlessRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/util/Log.h"
#include "support/TestPaths.h"

namespace tavix {
namespace {

// Draws the baked atlases and font through both renderers and plays the baked sounds, skipping
// where no baked assets exist. In the picture tests sprites go onto a Platform's stage,
// BuildDrawList turns them into quads, a renderer draws those using the atlas pages, and the
// pixels are read back from a surface. The atlas manager is shared by the whole process, so it is
// emptied before loading and again at the end. Each test starts and stops SDL itself, and inner
// scopes make the objects that use SDL go away before SDL_Quit.
Platform::Services BakedServices() {
    Platform::Services services;
    services.assetRoot = test::BakedAssetsDir();
    return services;
}

// Both baked atlases and the font, in place of whatever the shared manager held.
bool LoadBakedPictures(Platform& platform, FAtlasManager& atlases) {
    atlases.Clear();
    // The chain stops at the first failure, so a true result means that both atlases and the font
    // are loaded.
    return atlases.LoadAtlas(platform.GetResources(), "Atlases/1_main") &&
           atlases.LoadAtlas(platform.GetResources(), "Atlases/2_bg") &&
           atlases.LoadFont(platform.GetResources(), "visitor2", "visitor2", "Atlases/visitor2");
}

// One file stands for the whole set: if it is there but another asset is missing, the tests fail
// and are not skipped.
bool HaveBakedAssets() {
    return std::filesystem::exists(test::BakedAssetsDir() / "Atlases" / "1_main.json");
}

// Every element in a cell of a grid on the stage, shrunk to fit it, and a line of text; returns
// how many elements.
size_t AddContactGrid(Platform& platform, float w, float h) {
    std::vector<std::string> names = FAtlasManager::Shared().ElementNames();
    std::sort(names.begin(), names.end());
    // Chooses columns so that square cells roughly match the stage's shape. For 80 elements on 480
    // × 600, sqrt(80 × 480 / 600) = 8 columns, so cells are 60 units wide and fill ten rows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(names.size() * w / h)));
    const float cell = w / static_cast<float>(columns);
    for (size_t i = 0; i < names.size(); ++i) {
        auto s = std::make_shared<FSprite>(names[i]);
        float size = std::max(s->GetWidth(), s->GetHeight());
        // Pictures are shrunk but never enlarged, with 2 units of the cell kept free. The size
        // check avoids dividing by zero for an empty element.
        if (size > 0) s->SetScale(std::min(1.0f, (cell - 2) / size));
        // The stage's origin is its centre with y upwards, so rows count down from h / 2. With 8
        // columns of 60 units, element 10 is in column 2 of row 1, at (-90, 210).
        s->SetPosition(-w / 2 + cell * (static_cast<float>(i % columns) + 0.5f),
                       h / 2 - cell * (static_cast<float>(i / columns) + 0.5f));
        platform.Stage().AddChild(s);
    }
    auto label = std::make_shared<FLabel>("visitor2", "TAVIX 0123456789");
    label->SetPosition(0, -h / 2 + 20);
    platform.Stage().AddChild(label);
    return names.size();
}

TEST(BakedAssetsTest, EveryElementAndTheFontDrawFromTheirPages) {
    if (!HaveBakedAssets()) GTEST_SKIP() << "no baked assets in " << test::BakedAssetsDir();
    // SDL's OpenGL renderer, as a window draws, in a hidden window of the offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow("baked", 0, 0, 480, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A machine without an accelerated renderer skips the test, since that says nothing about the
    // assets.
    if (!sdl) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
    }
    {
        Platform platform(BakedServices());
        FAtlasManager& atlases = FAtlasManager::Shared();
        ASSERT_TRUE(LoadBakedPictures(platform, atlases));
        const float w = 480, h = 600;
        platform.SetScreenSize(w, h);
        const size_t elements = AddContactGrid(platform, w, h);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        {
            SdlRenderer renderer(sdl);
            LogCapture log;
            renderer.Render(platform.BuildDrawList(), atlases, w, h);
            EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                           surface->pitch),
                      0);
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
            // Each element needs at least one quad; the label's glyphs add more, hence a lower
            // bound and not an exact count.
            EXPECT_GE(platform.GetDrawList().quads.size(), elements);
        }
        // Every second pixel both ways is a quarter of the picture, 72000 samples here. At least
        // 2% of them, more than 1440, must be brighter than near-black.
        int lit = 0;
        for (int y = 0; y < surface->h; y += 2) {
            for (int x = 0; x < surface->w; x += 2) {
                test::Rgba p = test::PixelAt(surface, x, y);
                lit += p.r + p.g + p.b > 30;
            }
        }
        EXPECT_GT(lit, surface->w * surface->h / 4 / 50) << "hardly anything was drawn";
        // Setting this variable to a file path keeps the sheet for looking at by eye.
        if (const char* keep = std::getenv("TAVIX_KEEP_BAKED_SHEET")) IMG_SavePNG(surface, keep);

        SDL_FreeSurface(surface);
        atlases.Clear();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
}

// Every element at its own size, its top-left corner on a whole pixel, drawn by SDL's renderer
// (as a window does) and by the headless mode's: the two agree to within rounding. Pictures
// larger than the screen are left out: SDL resamples what is left of them after cropping.
TEST(BakedAssetsTest, BothRenderersDrawEveryElementAtItsOwnSizeAlike) {
    if (!HaveBakedAssets()) GTEST_SKIP() << "no baked assets in " << test::BakedAssetsDir();
    // No video subsystem is needed: the software renderer draws straight into a surface.
    ASSERT_EQ(SDL_Init(0), 0);
    IMG_Init(IMG_INIT_PNG);
    {
        Platform platform(BakedServices());
        FAtlasManager& atlases = FAtlasManager::Shared();
        ASSERT_TRUE(LoadBakedPictures(platform, atlases));
        const int w = 480, h = 600;
        platform.SetScreenSize(w, h);
        SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* byOurs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_NE(sdl, nullptr);
        {
            SdlRenderer sdlRenderer(sdl);
            SdlHeadlessRenderer headless(byOurs);
            int sheets = 0, worst = 0;
            std::string worstWhere;
            // Draws the current stage with both renderers, records the largest difference in a
            // colour channel, then empties the stage for the next sheet. The sheet number goes up
            // last, so the reported numbers start at 0.
            auto compare = [&] {
                const FDrawList& list = platform.BuildDrawList();
                sdlRenderer.Render(list, atlases, w, h);
                // SDL queues drawing commands, so without the flush the surface might not yet hold
                // this sheet when its pixels are read.
                SDL_RenderFlush(sdl);
                headless.Render(list, atlases, w, h);
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const test::Rgba a = test::PixelAt(bySdl, x, y);
                        const test::Rgba b = test::PixelAt(byOurs, x, y);
                        const int d = std::max(
                            {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                        // The strict comparison keeps the first place where the worst difference
                        // occurs.
                        if (d > worst) {
                            worst = d;
                            worstWhere = "sheet " + std::to_string(sheets) + " at " +
                                         std::to_string(x) + ", " + std::to_string(y);
                        }
                    }
                }
                platform.Stage().RemoveAllChildren();
                ++sheets;
            };
            // Shelves of elements, left to right and top to bottom, a sheet at a time.
            std::vector<std::string> names = atlases.ElementNames();
            // A fixed order puts the same elements on the same sheet each run, so a reported
            // position can be found again.
            std::sort(names.begin(), names.end());
            // x and y are the next free pixel from the top-left corner, and shelf is the height of
            // the tallest element on the current row.
            int x = 0, y = 0, shelf = 0;
            for (const std::string& name : names) {
                auto s = std::make_shared<FSprite>(name);
                // Anchoring at the top-left corner makes SetPosition place that corner, which is
                // what has to fall on a whole pixel.
                s->SetAnchor(0, 1);
                // Rounding the size up keeps the next element's start on a whole pixel even after
                // one of fractional size.
                const int ew = static_cast<int>(std::ceil(s->GetWidth()));
                const int eh = static_cast<int>(std::ceil(s->GetHeight()));
                if (ew > w || eh > h) continue;
                // An element 100 wide at x = 400 would end at 500, past 480, so it starts a new
                // shelf one pixel below the tallest of the last.
                if (x + ew > w) {
                    x = 0;
                    y += shelf + 1;
                    shelf = 0;
                }
                // A full sheet is compared before this element is added, because compare empties
                // the stage; the element then opens the next sheet at the top left.
                if (y + eh > h && (x > 0 || y > 0)) {
                    compare();
                    x = y = shelf = 0;
                }
                // Turns pixels counted down from the top left into stage units around the centre:
                // (0, 0) becomes (-240, 300). Both screen sizes are even, so halving them keeps
                // whole pixels.
                s->SetPosition(static_cast<float>(x - w / 2), static_cast<float>(h / 2 - y));
                platform.Stage().AddChild(s);
                x += ew + 1;
                shelf = std::max(shelf, eh);
            }
            // The loop compares a sheet only when the next element does not fit, so the last one
            // is still waiting here.
            compare();
            EXPECT_LE(worst, 2) << "worst at " << worstWhere;
            // Guards against a run that passes because hardly any elements were laid out.
            EXPECT_GT(sheets, 1);
        }
        if (const char* keep = std::getenv("TAVIX_KEEP_HEADLESS_SHEET")) IMG_SavePNG(byOurs, keep);
        // The renderer draws into bySdl, so it has to go before that surface is freed.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byOurs);
        atlases.Clear();
    }
    IMG_Quit();
    SDL_Quit();
}

TEST(BakedAssetsTest, EveryBakedSoundLoads) {
    if (!HaveBakedAssets()) GTEST_SKIP() << "no baked assets in " << test::BakedAssetsDir();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        SdlAudio audio(test::BakedAssetsDir());
        ASSERT_TRUE(audio.IsOpen());
        int sounds = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(test::BakedAssetsDir() / "sounds")) {
            if (entry.path().extension() != ".wav") continue;
            ++sounds;
            // LoadClip takes a path below the asset root without its extension, so a file beep.wav
            // is asked for as sounds/beep.
            std::string name = "sounds/" + entry.path().stem().string();
            AudioClipId clip = audio.LoadClip(name);
            EXPECT_GE(clip, 0) << name;
            audio.PlayOneShot(clip, 0.5f);
        }
        // An empty folder would otherwise pass without loading anything.
        EXPECT_GT(sounds, 0);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace tavix
