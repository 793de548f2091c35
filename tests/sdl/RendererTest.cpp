// Draws small known scenes with both renderers (SDL's OpenGL renderer, as a window uses it, in
// a hidden window of SDL's offscreen video driver; and the headless mode's own) and checks the
// pixels: the two must agree on what every shader and transform means. Where there is no
// OpenGL at all, SDL's renderer is not tested.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "SdlTestPage.h"
#include "platform/Platform.h"
#include "platform/render/FShownFrame.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"
#include "platform/sdl/SdlHeadlessRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/util/Log.h"
#include "support/DriverAllocations.h"

namespace tavix {
namespace {

using test::Rgba;

constexpr float W = 160, H = 120;

// SdlX11: SDL's OpenGL renderer in a window on the X display, where there is one (skipped
// otherwise): there it may show only the parts of frames that changed.
enum class Backend { Sdl, Headless, SdlX11 };

class RendererTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        const bool sdl = GetParam() != Backend::Headless;
        if (sdl) _driver.emplace();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, GetParam() == Backend::SdlX11 ? "x11" : "offscreen");
        if (GetParam() == Backend::SdlX11 && SDL_Init(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no X display: " << SDL_GetError();
        ASSERT_EQ(SDL_Init(sdl ? SDL_INIT_VIDEO : 0), 0);
        IMG_Init(IMG_INIT_PNG);
        _dir = test::ScratchDir("renderer");
        ASSERT_TRUE(test::LoadSdlTestPage(_dir, "page"));
        MakeTarget(static_cast<int>(W), static_cast<int>(H));
        _platform.SetScreenSize(W, H);
    }
    void TearDown() override {
        _renderer.reset();
        _headless.reset();
        if (_sdl) SDL_DestroyRenderer(_sdl);
        if (_window) SDL_DestroyWindow(_window);
        if (_surface) SDL_FreeSurface(_surface);
        FAtlasManager::Shared().Clear();
        std::filesystem::remove_all(_dir);
        IMG_Quit();
        SDL_Quit();
        _driver.reset();
    }
    void MakeTarget(int w, int h) {
        _renderer.reset();
        _headless.reset();
        if (_sdl) SDL_DestroyRenderer(_sdl);
        _sdl = nullptr;
        if (_window) SDL_DestroyWindow(_window);
        _window = nullptr;
        if (_surface) SDL_FreeSurface(_surface);
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(_surface, nullptr);
        if (GetParam() == Backend::Headless) {
            _headless = std::make_unique<SdlHeadlessRenderer>(_surface);
            return;
        }
        _window = SDL_CreateWindow("renderer test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        if (!_sdl) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
        _renderer = std::make_unique<SdlRenderer>(_sdl);
    }
    std::shared_ptr<FSprite> Add(const std::string& name, float x, float y, float scale = 4) {
        auto s = std::make_shared<FSprite>(name);
        s->SetPosition(x, y);
        s->SetScale(scale);
        _platform.Stage().AddChild(s);
        return s;
    }
    // Draws the stage whole, or only the given part of it over the frame drawn last.
    void Draw(std::optional<FPixelRect> part = std::nullopt) {
        const FDrawList& list = _platform.BuildDrawList();
        if (_headless) {
            _headless->Render(list, _platform.Atlases(), W, H, part);
            return;
        }
        _renderer->Render(list, _platform.Atlases(), W, H, part);
        ASSERT_EQ(SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, _surface->pixels,
                                       _surface->pitch),
                  0)
            << SDL_GetError();
        _renderer->Present();
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < _surface->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch);
            for (int x = 0; x < _surface->w; ++x)
                out.push_back(row[x] | 0xFF000000u);  // a window's picture may have no alpha
        }
        return out;
    }
    Rgba At(float x, float y) { return test::StagePixel(_surface, W, H, x, y); }

    std::filesystem::path _dir;
    Platform _platform;
    std::optional<test::DriverAllocationsNotLeaks> _driver;  // first in, last out
    SDL_Surface* _surface = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<SdlHeadlessRenderer> _headless;
};

void ExpectColor(Rgba got, Rgba want, const std::string& what) {
    const int tol = 4;
    EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
                std::abs(got.b - want.b) <= tol)
        << what << ": got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
        << ", " << want.g << ", " << want.b << ")";
}

TEST_P(RendererTest, TintAlphaAndAdditiveColourMixAsTheShadersSay) {
    auto tinted = Add("white", -50, 30);
    tinted->SetColor({0.2f, 0.4f, 1.0f});
    // Half-transparent red over white: alpha blended.
    Add("white", 0, 30);
    Add("red", 0, 30)->SetAlpha(0.5f);
    // Alpha multiplies down the tree.
    auto faded = std::make_shared<FContainer>();
    faded->SetAlpha(0.5f);
    faded->SetPosition(50, 30);
    _platform.Stage().AddChild(faded);
    auto inner = std::make_shared<FSprite>("white");
    inner->SetScale(4);
    inner->SetAlpha(0.5f);
    faded->AddChild(inner);
    // Additive colour: the tint's colour added to the picture.
    auto lit = Add("grey", -50, -30);
    lit->SetShader(FShader::AdditiveColor);
    lit->SetColor({0.25f, 0.5f, 0.0f});
    auto litFaded = Add("grey", 0, -30);
    litFaded->SetShader(FShader::AdditiveColor);
    litFaded->SetColor({0.25f, 0.5f, 0.0f, 0.5f});
    // Additive colour lights the picture's shape only, never its transparent surround.
    auto dot = Add("dot", 50, -30);
    dot->SetShader(FShader::AdditiveColor);
    dot->SetColor({1, 0, 0});
    Draw();

    ExpectColor(At(-50, 30), {51, 102, 255, 255}, "tint");
    ExpectColor(At(0, 30), {255, 128, 128, 255}, "alpha over white");
    ExpectColor(At(50, 30), {64, 64, 64, 255}, "alpha times the parent's");
    ExpectColor(At(-50, -30), {192, 255, 128, 255}, "additive colour, clamped");
    ExpectColor(At(0, -30), {96, 128, 64, 255}, "additive colour at half alpha");
    ExpectColor(At(50, -30), {255, 255, 255, 255}, "additive on the opaque part");
    ExpectColor(At(50 - 12, -30 + 12), {0, 0, 0, 255}, "additive on the transparent part");
    ExpectColor(At(-75, 55), {0, 0, 0, 255}, "background");
}

TEST_P(RendererTest, RotationAnchorsAndChildOrderPlaceThePixels) {
    // The arrow is red on its left half and blue on its right; turned 90 degrees clockwise the
    // red half is on top.
    auto arrow = Add("arrow", -50, 20);
    arrow->SetRotation(90);
    // Anchored at its bottom-left corner: the picture lies up and to the right of its position.
    auto anchored = Add("white", 0, 0);
    anchored->SetAnchor(0, 0);
    // Later children draw over earlier ones.
    auto pair = std::make_shared<FContainer>();
    pair->SetPosition(50, 20);
    _platform.Stage().AddChild(pair);
    auto red = std::make_shared<FSprite>("red");
    red->SetScale(4);
    auto blue = std::make_shared<FSprite>("blue");
    blue->SetScale(4);
    blue->SetX(8);
    pair->AddChild(red);
    pair->AddChild(blue);
    // Per-axis scale goes through the corners too.
    auto wide = Add("white", 0, -40, 1);
    wide->SetScaleX(8);
    wide->SetScaleY(2);
    Draw();

    ExpectColor(At(-50, 20 + 10), {255, 0, 0, 255}, "rotated: top half");
    ExpectColor(At(-50, 20 - 10), {0, 0, 255, 255}, "rotated: bottom half");
    ExpectColor(At(-50 - 12, 20), {0, 0, 0, 255}, "rotated: narrow now");
    // Probes lie at least half a texel inside an edge, where OpenGL's linear filter is done.
    ExpectColor(At(3, 3), {255, 255, 255, 255}, "anchor: inside above right");
    ExpectColor(At(29, 29), {255, 255, 255, 255}, "anchor: far corner inside");
    ExpectColor(At(-2, -2), {0, 0, 0, 255}, "anchor: below left is outside");
    ExpectColor(At(50 + 4, 20), {0, 0, 255, 255}, "child order: the later child on top");
    ExpectColor(At(50 - 10, 20), {255, 0, 0, 255}, "child order: the earlier child beside");
    ExpectColor(At(27, -40), {255, 255, 255, 255}, "per-axis scale: wide");
    ExpectColor(At(0, -40 + 12), {0, 0, 0, 255}, "per-axis scale: low");

    pair->AddChildAtIndex(blue, 0);  // moves blue below red
    Draw();
    ExpectColor(At(50 + 4, 20), {255, 0, 0, 255}, "child order after reordering");
}

TEST_P(RendererTest, OverlappingAdditiveSpritesEachLightOnlyWhatTheyCover) {
    // Drawn one after the other, the top sprite hides the lower one's light.
    auto lower = Add("grey", -10, 0);
    lower->SetShader(FShader::AdditiveColor);
    lower->SetColor({0.5f, 0, 0});
    auto upper = Add("grey", 10, 0);
    upper->SetShader(FShader::AdditiveColor);
    upper->SetColor({0, 0, 0.5f});
    Draw();
    ExpectColor(At(-20, 0), {255, 128, 128, 255}, "lower alone");
    ExpectColor(At(0, 0), {128, 128, 255, 255}, "overlap shows the upper sprite only");
    ExpectColor(At(20, 0), {128, 128, 255, 255}, "upper alone");
}

// Drawing a frame only where it changed, also on a real X display where there is one.
class PartsRendererTest : public RendererTest {};

TEST_P(PartsRendererTest, AFrameDrawnInPartsHasThePixelsOfTheWholeFrame) {
    // A still scene of every shader, a turned and a shrunk picture, then changes one at a
    // time: a normal picture moved, one taken away, an additive one faded, and two at once.
    auto moved = Add("red", -40, 20, 2);
    auto turned = Add("arrow", 10, 25, 3);
    turned->SetRotation(33);
    auto lit = Add("grey", 30, -20, 3);
    lit->SetShader(FShader::AdditiveColor);
    lit->SetColor({0.5f, 0.25f, 0, 0.8f});
    Add("dot", -30, -25, 0.7f)->SetAlpha(0.6f);
    auto over = Add("blue", 0, 0, 5);
    over->SetAlpha(0.5f);
    const std::vector<std::function<void()>> changes = {
        [&] { moved->SetPosition(-37.3f, 21.6f); },
        [&] { _platform.Stage().RemoveChild(over.get()); },
        [&] { lit->SetAlpha(0.3f); },
        [&] {
            moved->SetPosition(-50, 10);
            lit->SetColor({0, 0.5f, 1, 1});
        },
    };
    // The pixels of each frame drawn whole.
    std::vector<std::vector<uint32_t>> whole;
    Draw();
    whole.push_back(Pixels());
    for (const auto& change : changes) {
        change();
        Draw();
        whole.push_back(Pixels());
    }
    // Again from the start, each change drawn only where it is.
    moved->SetPosition(-40, 20);
    lit->SetAlpha(1);
    lit->SetColor({0.5f, 0.25f, 0, 0.8f});
    _platform.Stage().AddChild(over);
    FShownFrame shown;
    const FFrameSize size{W, H, _surface->w, _surface->h};
    ASSERT_EQ(shown.Compare(_platform.BuildDrawList(), size).kind, FFrameChange::Kind::Whole);
    Draw();
    ASSERT_EQ(Pixels(), whole[0]) << "the same scene again";
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const FFrameChange change = shown.Compare(_platform.BuildDrawList(), size);
        ASSERT_EQ(change.kind, FFrameChange::Kind::Part) << "change " << i;
        Draw(change.region);
        EXPECT_EQ(Pixels(), whole[i + 1]) << "change " << i;
    }
    // A window's new picture (after a resize) holds nothing drawn yet: drawn whole.
    if (_headless) {
        _headless->SetTarget(_surface);
        Draw(FPixelRect{0, 0, 1, 1});
        EXPECT_EQ(_headless->LastDrawn(), (FPixelRect{0, 0, _surface->w, _surface->h}));
    }
}

// What only SDL's renderer has: its submissions.
class SdlRendererTest : public RendererTest {};

TEST_P(SdlRendererTest, BatchesFollowPageAndShaderRuns) {
    for (int i = 0; i < 10; ++i)
        Add("red", -70 + 14 * i, 40, 1);
    for (int i = 0; i < 10; ++i)
        Add("grey", -70 + 14 * i, 0, 1)->SetShader(FShader::AdditiveColor);
    for (int i = 0; i < 10; ++i)
        Add("blue", -70 + 14 * i, -40, 1);
    Draw();
    // One run of normal quads, the additive run's picture, its alpha and its light, and
    // another normal run.
    EXPECT_EQ(_renderer->LastBatchCount(), 5);
}

TEST_P(SdlRendererTest, AfterTheDeviceLostItsTexturesTheSamePictureIsDrawn) {
    Add("white", -50, 30)->SetColor({0.2f, 0.4f, 1.0f});
    Add("red", 0, 30)->SetAlpha(0.5f);
    auto lit = Add("grey", 40, -20);
    lit->SetShader(FShader::AdditiveColor);
    lit->SetColor({0.5f, 0, 0});
    Draw();
    const auto* first = static_cast<const uint32_t*>(_surface->pixels);
    const std::vector<uint32_t> before(first, first + _surface->w * _surface->h);
    // No copy of the page's pixels is kept: it is decoded again from its file.
    _renderer->DeviceLost();
    Draw();
    const auto* again = static_cast<const uint32_t*>(_surface->pixels);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), again));
    ExpectColor(At(0, 30), {128, 0, 0, 255}, "the page's picture is there");
}

TEST_P(RendererTest, HighDensityOutputDrawsTheStageAtItsPixelScale) {
    MakeTarget(static_cast<int>(W * 2), static_cast<int>(H * 2));
    if (IsSkipped()) return;
    Add("red", 0, 0);  // 32 units square: 64 pixels
    Draw();
    ExpectColor(test::PixelAt(_surface, 160 + 27, 120 + 27), {255, 0, 0, 255}, "inside");
    ExpectColor(test::PixelAt(_surface, 160 + 34, 120), {0, 0, 0, 255}, "outside");
}

TEST_P(RendererTest, APageWithoutItsPictureIsSkippedWithOneLogLine) {
    std::filesystem::remove(_dir / "page.png");
    Add("red", 0, 0);
    LogCapture log;
    Draw();
    Draw();
    ExpectColor(At(0, 0), {0, 0, 0, 255}, "nothing drawn");
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.find("page.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sdl        ? "Sdl"
           : info.param == Backend::Headless ? "Headless"
                                             : "SdlX11";
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest, ::testing::Values(Backend::Sdl, Backend::Headless),
                         BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, PartsRendererTest,
                         ::testing::Values(Backend::Sdl, Backend::Headless, Backend::SdlX11),
                         BackendName);
INSTANTIATE_TEST_SUITE_P(Sdl, SdlRendererTest, ::testing::Values(Backend::Sdl));

}  // namespace
}  // namespace tavix
