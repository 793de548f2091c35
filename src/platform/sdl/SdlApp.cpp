#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <thread>

#include "platform/DesignFit.h"
#include "platform/FrameStep.h"
#include "platform/scene/FAtlasPageRules.h"
#include "platform/sdl/AssetSearch.h"
#include "platform/sdl/LibpngCodec.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

namespace tavix {

namespace {

using Clock = std::chrono::steady_clock;

// A window's frame lasts one refresh of the display it is on, 60 Hz where the display does not
// say: without vsync (no graphics device, or a driver that ignores it) the loop would otherwise
// spin as fast as it can draw.
double DisplayFrameSeconds(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

}  // namespace

SdlApp::SdlApp(SdlOptions options) : _options(std::move(options)) {}

SdlApp::~SdlApp() {
    // The platform goes first: its audio needs SDL, its settings are written on the way out.
    _gamepad.reset();
    _input.reset();
    _platform.reset();
    _renderer.reset();
    _headless.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_Quit();
}

std::filesystem::path SdlApp::ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return ".";
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

std::filesystem::path SdlApp::NumberedScreenshot(const std::filesystem::path& file, int64_t frame) {
    char number[32];
    std::snprintf(number, sizeof number, "_%06lld", static_cast<long long>(frame));
    std::string ext = file.has_extension() ? file.extension().string() : ".png";
    std::filesystem::path out = file;
    out.replace_filename(file.stem().string() + number + ext);
    return out;
}

void SdlApp::DefaultWindowSize(int& width, int& height) const {
    width = static_cast<int>(DESIGN_AREA_WIDTH);
    height = static_cast<int>(DESIGN_AREA_HEIGHT);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // Leave room for the window's frame and the desktop's panels.
    const float roomW = usable.w * 0.9f, roomH = usable.h * 0.9f;
    float scale = 0;
    for (float k : {2.0f, 1.5f, 1.0f}) {
        if (DESIGN_AREA_WIDTH * k <= roomW && DESIGN_AREA_HEIGHT * k <= roomH) {
            scale = k;
            break;
        }
    }
    if (scale == 0) scale = DesignAreaScale(roomW, roomH);
    width = std::max(16, static_cast<int>(DESIGN_AREA_WIDTH * scale));
    height = std::max(16, static_cast<int>(DESIGN_AREA_HEIGHT * scale));
}

int SdlApp::Open() {
    if (_options.assetsDir.empty()) {
        const AssetSearch search = FindDefaultAssets(ExecutableDir());
        _assetsDir = search.found.value_or(search.places.front());
    } else {
        _assetsDir = _options.assetsDir;
    }
    if (!_options.script.empty()) {
        _script = InputScript::Load(_options.script);
        if (!_script) return 2;
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The main loop catches the quit signals itself (QuitSignals), SIGHUP included.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (_options.headless) {
        // Nothing may reach a display or a sound card.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    Uint32 systems = SDL_INIT_EVENTS | (_options.headless ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(systems) != 0) {
        Log::Write(std::string("Unable to start SDL: ") + SDL_GetError() +
                   (_options.headless ? "" : " (use --headless to run without a display)"));
        return 1;
    }
    _sdlStarted = true;
    // A game controller is welcome but never needed.
    if (!_options.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Write(std::string("Game controllers are not available: ") + SDL_GetError());
    }
    if (!_options.headless) {
        // Without a display SDL falls back on a driver that shows nothing; a window nobody can
        // see is no use to a player, so say so instead (unless that driver was asked for).
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            Log::Write("No display to open a window on; use --headless to run without one");
            return 1;
        }
    }
    int width = _options.width, height = _options.height;
    if (_options.headless) {
        if (width == 0) {
            width = static_cast<int>(DESIGN_AREA_WIDTH);
            height = static_cast<int>(DESIGN_AREA_HEIGHT);
        }
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!_surface) {
            Log::Write(std::string("Unable to make the off-screen picture: ") + SDL_GetError());
            return 1;
        }
        _headless = std::make_unique<SdlHeadlessRenderer>(_surface);
    } else {
        if (width == 0) DefaultWindowSize(width, height);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow("Tavix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (!_window) {
            Log::Write(std::string("Unable to open a window: ") + SDL_GetError());
            return 1;
        }
        // The taskbar's picture of the window; without it the desktop shows a generic one.
        const std::filesystem::path iconFile = _assetsDir / "window_icon.png";
        const auto iconBytes = Resources::ReadFileOf(iconFile, MAX_PAGE_FILE_BYTES, "window icon");
        std::string problem;
        FPixelImage icon = iconBytes
                               ? DecodeAnyPng(reinterpret_cast<const uint8_t*>(iconBytes->data()),
                                              iconBytes->size(), MAX_PAGE_SIDE, problem)
                               : FPixelImage();
        SDL_Surface* iconSurface = icon.Empty() ? nullptr
                                                : SDL_CreateRGBSurfaceWithFormatFrom(
                                                      icon.pixels.data(), icon.width, icon.height,
                                                      32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (iconSurface) {
            SDL_SetWindowIcon(_window, iconSurface);
            SDL_FreeSurface(iconSurface);
        } else if (iconBytes) {
            Log::Write("No window icon: " + iconFile.string() + ": " +
                       (problem.empty() ? std::string(SDL_GetError()) : problem));
        }
        // A software renderer shows its picture through the window's surface, for which SDL
        // would otherwise load an OpenGL driver (tens of MiB) only to ask whether it is fast.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL draws in two dimensions: the window's OpenGL picture needs no depth or stencil
        // buffer (a software driver such as Mesa's llvmpipe keeps them in memory, MiBs).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        _sdlRenderer =
            SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // SDL keeps a software renderer's presents to the display's refresh when asked for vsync.
        if (!_sdlRenderer)
            _sdlRenderer =
                SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
        if (!_sdlRenderer) {
            Log::Write(std::string("Unable to draw into the window: ") + SDL_GetError());
            return 1;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(_sdlRenderer, &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
            // No graphics device: our renderer draws faster than SDL's software one, and its
            // picture goes to the window's surface, which can be shown a part at a time.
            SDL_DestroyRenderer(_sdlRenderer);
            _sdlRenderer = nullptr;
            _headless = std::make_unique<SdlHeadlessRenderer>(nullptr);
        } else {
            _renderer = std::make_unique<SdlRenderer>(_sdlRenderer);
        }
    }

    Platform::Services services;
    _dataDir = _options.dataDir.empty() ? DefaultDataDir() : _options.dataDir;
    std::error_code ec;
    if (!_dataDir.empty()) std::filesystem::create_directories(_dataDir, ec);
    if (_dataDir.empty() || ec) {
        Log::Write("No data directory (" +
                   (_dataDir.empty() ? std::string("no HOME") : _dataDir.string()) +
                   (ec ? ": " + ec.message() : std::string()) +
                   "); settings are kept in memory only");
        services.settings =
            std::make_unique<Settings>(std::filesystem::path(), "there is no data folder");
    } else {
        _dataLock = std::make_unique<DataFolderLock>(_dataDir);
        const std::filesystem::path file = _dataDir / "settings.json";
        switch (_dataLock->GetState()) {
            case DataFolderLock::State::Held:
                services.settings = std::make_unique<Settings>(file);
                break;
            case DataFolderLock::State::TakenElsewhere:
                // The copy that holds the folder writes it; this one shows what it holds.
                services.settings = std::make_unique<Settings>(
                    file, "another copy of the game is using " + _dataDir.string());
                break;
            case DataFolderLock::State::Unsupported:
                Log::Write("Unable to lock the data folder " + _dataDir.string() + " (" +
                           _dataLock->Problem() +
                           "); another copy of the game on it would not "
                           "be noticed");
                services.settings = std::make_unique<Settings>(file);
                break;
        }
    }
    services.audio = std::make_unique<SdlAudio>(_assetsDir);
    services.assetRoot = _assetsDir;
    _platform = std::make_unique<Platform>(std::move(services));
    _input = std::make_unique<SdlInput>(*_platform);
    _input->onToggleFullscreen = [this] { ToggleFullscreen(); };
    if (!_options.headless && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        _gamepad = std::make_unique<SdlGamepad>(*_platform);
    }
    if (_options.seed) Random::Shared().Seed(*_options.seed);
    // A desktop's picture never turns; a touch screen is there when SDL knows one (never
    // headless, so a run there is the same on every machine).
    FDeviceTraits traits;
    traits.turnsPicture = false;
    traits.touchScreen = !_options.headless && SDL_GetNumTouchDevices() > 0;
    _platform->SetDeviceTraits(traits);
    UpdateStageSize();
    return 0;
}

void SdlApp::UpdateStageSize() {
    int w = 0, h = 0;
    if (_window) {
        SDL_GetWindowSize(_window, &w, &h);
    } else if (_surface) {
        w = _surface->w;
        h = _surface->h;
    }
    if (w <= 0 || h <= 0) return;
    FStage& stage = _platform->Stage();
    if (stage.GetWidth() != static_cast<float>(w) || stage.GetHeight() != static_cast<float>(h))
        _platform->SetScreenSize(static_cast<float>(w), static_cast<float>(h));
}

void SdlApp::ToggleFullscreen() {
    if (!_window) return;
    bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Write(std::string("Unable to change full screen: ") + SDL_GetError());
}

void SdlApp::QuitKeepingState() {
    // Once, however many ways the end is asked for (a closed window sends two events); the
    // game sees the quit request already made, so it need not pause what is ending.
    _platform->RequestQuit();
    if (!_quitSuspended) _platform->SignalSuspend.Emit();
    _quitSuspended = true;
}

void SdlApp::Suspend() {
    if (!_suspended) _platform->SignalSuspend.Emit();
    _suspended = true;
}

void SdlApp::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
        QuitKeepingState();
        return;
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND) Suspend();
    if (e.type == SDL_APP_DIDENTERFOREGROUND) _suspended = false;
    // The graphics device lost what it showed: the next frame is drawn whatever it holds.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) _shown.Forget();
    // It lost its textures too: they are made again.
    if (e.type == SDL_RENDER_DEVICE_RESET && _renderer) _renderer->DeviceLost();
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateStageSize();
                _shown.Forget();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                _shown.Forget();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                _minimised = true;
                Suspend();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                _minimised = false;
                _suspended = false;
                _shown.Forget();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                QuitKeepingState();
                break;
            default:
                break;
        }
    }
    _input->HandleEvent(e);
    if (_gamepad) _gamepad->HandleEvent(e);
}

void SdlApp::ApplyScript(double until) {
    FTouchTracker& touches = _platform->Touches();
    for (FVector2 p : _tapReleases)
        touches.Release(SdlInput::MOUSE_FINGER, p);
    _tapReleases.clear();
    if (!_script) return;
    const float w = _platform->Stage().GetWidth(), h = _platform->Stage().GetHeight();
    for (const ScriptEvent& e : _script->TakeDue(until)) {
        FVector2 p = _platform->designToStage ? _platform->designToStage(e.design)
                                              : DesignAreaToStage(e.design, w, h, _scriptFit);
        switch (e.action) {
            case ScriptAction::Tap:
                touches.Press(SdlInput::MOUSE_FINGER, p);
                _tapReleases.push_back(p);
                break;
            case ScriptAction::Press:
                touches.Press(SdlInput::MOUSE_FINGER, p);
                break;
            case ScriptAction::Move:
                touches.Move(SdlInput::MOUSE_FINGER, p);
                break;
            case ScriptAction::Release:
                touches.Release(SdlInput::MOUSE_FINGER, p);
                break;
            case ScriptAction::Hover:
                touches.Hover(p);
                break;
            case ScriptAction::RightClick:
                _platform->SignalSecondaryClick.Emit(p);
                break;
            case ScriptAction::Key:
                if (auto key = InputScript::KeyNamed(e.text)) SdlInput::RaiseKey(*_platform, *key);
                if (e.text == "f11") ToggleFullscreen();
                break;
            case ScriptAction::Fit:
                _scriptFit = e.value;
                break;
            case ScriptAction::Screenshot:
                _scriptShots.push_back(e.text);
                break;
            case ScriptAction::Quit:
                _platform->RequestQuit();
                break;
        }
    }
}

bool SdlApp::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Surface* picture = _surface;
    SDL_Surface* owned = nullptr;
    if (!picture) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (owned && SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          owned->pixels, owned->pitch) != 0) {
            SDL_FreeSurface(owned);
            owned = nullptr;
        }
        picture = owned;
    }
    std::string problem = SDL_GetError();
    bool ok = picture && WriteArgbPng(file, static_cast<const uint32_t*>(picture->pixels),
                                      picture->w, picture->h, picture->pitch, problem);
    if (!ok) Log::Write("Unable to write screenshot " + file.string() + ": " + problem);
    if (owned) SDL_FreeSurface(owned);
    return ok;
}

bool SdlApp::PreparePages() {
    const bool ok = _headless ? _headless->PreparePages(_platform->Atlases())
                              : _renderer->PreparePages(_platform->Atlases());
#if defined(__GLIBC__)
    // The pages' files and decoded pictures (tens of MiB, now in textures or kept by our own
    // renderer) were freed, but glibc keeps freed memory of its heaps for later use.
    malloc_trim(0);
#endif
    return ok;
}

bool SdlApp::FitWindowPicture() {
    SDL_Surface* screen = SDL_GetWindowSurface(_window);
    if (screen && _surface && _surface->w == screen->w && _surface->h == screen->h) return true;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = screen ? SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32,
                                                       SDL_PIXELFORMAT_ARGB8888)
                      : nullptr;
    _headless->SetTarget(_surface);
    if (_surface) {
        SDL_SetSurfaceBlendMode(_surface, SDL_BLENDMODE_NONE);
        return true;
    }
    Log::Write(std::string("Unable to make the window's picture: ") + SDL_GetError());
    return false;
}

bool SdlApp::Draw(const FDrawList& list, bool mustDraw) {
    const float w = _platform->Stage().GetWidth(), h = _platform->Stage().GetHeight();
    if (_headless && _window && !FitWindowPicture()) return false;
    FFrameSize size{w, h, 0, 0};
    if (_surface) {
        size.pixelWidth = _surface->w;
        size.pixelHeight = _surface->h;
    } else {
        SDL_GetRendererOutputSize(_sdlRenderer, &size.pixelWidth, &size.pixelHeight);
    }
    if (mustDraw) _shown.Forget();
    const FFrameChange change = _shown.Compare(list, size);
    if (change.kind == FFrameChange::Kind::None) return false;
    ++_framesDrawn;
    std::optional<FPixelRect> part;
    if (change.kind == FFrameChange::Kind::Part) part = change.region;
    if (!_headless) {
        _renderer->Render(list, _platform->Atlases(), w, h, part);
        return true;
    }
    _headless->Render(list, _platform->Atlases(), w, h, part);
    if (_window) {
        // Into the window's surface; the present shows that part of it.
        SDL_Surface* screen = SDL_GetWindowSurface(_window);
        const FPixelRect drawn = screen == _shownSurface
                                     ? _headless->LastDrawn()
                                     : FPixelRect{0, 0, _surface->w, _surface->h};
        _shownRect = {drawn.left, drawn.top, drawn.Width(), drawn.Height()};
        SDL_Rect to = _shownRect;
        if (!screen || SDL_BlitSurface(_surface, &_shownRect, screen, &to) != 0) {
            Log::Write(std::string("Unable to draw into the window: ") + SDL_GetError());
            _shownSurface = nullptr;
            return false;
        }
        _shownSurface = screen;
    }
    return true;
}

void SdlApp::Present() {
    if (_renderer) {
        _renderer->Present();
    } else if (SDL_UpdateWindowSurfaceRects(_window, &_shownRect, 1) != 0) {
        Log::Write(std::string("Unable to show the window's picture: ") + SDL_GetError());
    }
}

int SdlApp::Run(FBehaviour* behaviour, const std::function<bool()>& startedOk) {
    if (behaviour) behaviour->Start(*_platform);
    if (startedOk && !startedOk()) {
        Log::Write("The game could not start; quitting");
        ShutdownPlatform();
        return 1;
    }
    // A game whose pictures are missing would run on, blank.
    if (startedOk && !PreparePages()) {
        Log::Write("The game could not start: an atlas page is missing; quitting");
        ShutdownPlatform();
        return 1;
    }
    // Caught until the program has closed everything, so a signal during the save or after
    // it cannot cut the ending short.
    _quitSignals.emplace();
    bool shotFailed = false;
    double gameClock = 0;
    auto last = Clock::now();
    bool renderedSinceQuit = false;
    while (true) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            HandleEvent(e);
        if (QuitSignals::Received()) QuitKeepingState();
        if (_platform->IsQuitRequested()) break;
        auto now = Clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        if (_minimised) {
            // Nothing advances while nobody can see it; stored settings still get written.
            _platform->GetSettings().Update(real);
            last = now;
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        last = now;
        // A headless frame without a fixed time is 1/60 s of game time, whatever the machine's
        // pace.
        const double dt = _options.headless && _options.fixedDt <= 0
                              ? HEADLESS_FRAME_SECONDS
                              : FrameSeconds(_options.fixedDt, real);
        const float frameSeconds = static_cast<float>(dt);
        if (_gamepad) _gamepad->Update(real);
        ApplyScript(gameClock + dt);
        gameClock += dt;
        const FDrawList& list = StepFrame(*_platform, behaviour, frameSeconds, real);
        ++_frames;
        renderedSinceQuit = true;
        const bool lastFrame =
            (_options.frames > 0 && _frames >= _options.frames) || _platform->IsQuitRequested();
        const bool shotDue =
            !_scriptShots.empty() ||
            (_options.screenshotEvery > 0 && _frames % _options.screenshotEvery == 0) ||
            (lastFrame && !_options.screenshot.empty());
        // A screenshot of a window that kept its picture is read back from the renderer, whose
        // drawing buffer after a present holds nothing to be relied on: that frame is drawn. Our
        // own renderer's picture stays as it was drawn.
        const bool drawn = Draw(list, shotDue && !_headless);
        for (const auto& shot : _scriptShots)
            shotFailed |= !SaveScreenshot(shot);
        _scriptShots.clear();
        if (_options.screenshotEvery > 0 && _frames % _options.screenshotEvery == 0)
            shotFailed |= !SaveScreenshot(NumberedScreenshot(_options.screenshot, _frames));
        if (lastFrame && !_options.screenshot.empty()) {
            shotFailed |= !SaveScreenshot(_options.screenshot);
            renderedSinceQuit = false;
        }
        if (_window) {
            if (drawn) Present();
            // With vsync the present has already waited for the refresh, and this wait is over;
            // a frame not drawn waits here.
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(DisplayFrameSeconds(_window))));
        }
        if (lastFrame) break;
    }
    // Closed from outside (window, Ctrl+C) before the last frame could be kept: keep the one
    // shown, drawn again from the unchanged scene.
    if (renderedSinceQuit && !_options.screenshot.empty()) {
        Draw(_platform->BuildDrawList(), !_headless);
        shotFailed |= !SaveScreenshot(_options.screenshot);
    }
    const bool saved = ShutdownPlatform();
    return shotFailed || !saved ? 1 : 0;
}

bool SdlApp::ShutdownPlatform() {
    if (_platform->Shutdown()) return true;
    const Settings& settings = _platform->GetSettings();
    Log::Write(
        "Quitting without saving: the settings could not be written" +
        (settings.IsMemoryOnly() ? " (" + settings.MemoryOnlyReason() + ")" : std::string()));
    return false;
}

}  // namespace tavix
