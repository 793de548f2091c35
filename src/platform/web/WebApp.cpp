#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/FrameStep.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

extern "C" {
void tavix_web_listen_page();
void tavix_web_toggle_fullscreen(int orientation);
void tavix_web_frame_drawn(int frames, double milliseconds);
void tavix_web_fatal(const char* message);
void tavix_web_keep_file(const char* mount, const char* path);
void tavix_web_leave();
int tavix_web_storage_refused();
void tavix_web_safe_insets(double* topRightBottomLeft);
}

namespace tavix {

namespace {

WebApp* g_app = nullptr;

void OnAnimationFrame(void* app) {
    static_cast<WebApp*>(app)->Frame();
}

}  // namespace

WebApp::WebApp(WebOptions options) : _options(options) {}

WebApp::~WebApp() {
    if (g_app == this) g_app = nullptr;
    _input.reset();
    _platform.reset();
    _renderer.reset();
}

void WebApp::Fatal(const std::string& message) {
    tavix_web_fatal(message.c_str());
}

bool WebApp::Open() {
    _renderer = std::make_unique<WebRenderer>();
    std::string problem;
    if (!_renderer->Open(CANVAS, _options.frames > 0, problem)) {
        Fatal("The game cannot start: " + problem + ".");
        return false;
    }

    Platform::Services services;
    // A refused storage has said so on the console; its writes fail, so a save says so too.
    tavix_web_storage_refused();
    auto settings = std::make_unique<Settings>(std::filesystem::path(DATA_DIR) / "settings.json");
    settings->SetWrittenHandler([this, file = settings->File().string()] {
        // Kept only once the browser's copy has ended (OnFileKept).
        if (_platform) _platform->SetStoredCopy(FStoredCopy::Copying);
        tavix_web_keep_file(DATA_DIR, file.c_str());
    });
    services.settings = std::move(settings);
    auto audio = std::make_unique<WebAudio>(ASSET_ROOT);
    _audio = audio.get();
    services.audio = std::move(audio);
    services.assetRoot = ASSET_ROOT;
    _platform = std::make_unique<Platform>(std::move(services));
    if (_options.seed) Random::Shared().Seed(*_options.seed);
    // A touch screen where the browser reports one; a picture that turns where the main
    // pointer is a finger (a phone or a tablet, not a laptop with a touch screen).
    FDeviceTraits traits;
    traits.touchScreen = EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
    traits.turnsPicture =
        EM_ASM_INT({ return matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
    traits.keyboard = !traits.turnsPicture;  // a phone or tablet shows no key caps
    _platform->SetDeviceTraits(traits);

    _input = std::make_unique<WebInput>(*_platform, CANVAS);
    _input->onToggleFullscreen = [this] {
        const FScreenOrientation allowed = _platform->GetAllowedOrientation();
        tavix_web_toggle_fullscreen(allowed == FScreenOrientation::Portrait    ? 1
                                    : allowed == FScreenOrientation::Landscape ? 2
                                                                               : 0);
    };
    g_app = this;
    tavix_web_listen_page();
    FitCanvas();
    return true;
}

void WebApp::FitCanvas() {
    // The notch and the home bar, in the page's points (measured again only when the window
    // changed); a phone turned half round keeps its size but moves them.
    double insets[4] = {0, 0, 0, 0};
    tavix_web_safe_insets(insets);
    _platform->Stage().SetSafeInsets({static_cast<float>(insets[0]), static_cast<float>(insets[1]),
                                      static_cast<float>(insets[2]),
                                      static_cast<float>(insets[3])});
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    if (cssW == _cssWidth && cssH == _cssHeight && ratio == _ratio) return;
    _cssWidth = cssW;
    _cssHeight = cssH;
    _ratio = ratio;
    if (cssW < 1 || cssH < 1) return;  // not laid out yet
    // The backing store has a pixel for every device pixel; the stage has the page's points.
    _pixelWidth = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    _pixelHeight = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // A canvas given a size anew reallocates its drawing buffer and waits for the device, even
    // at the size it has: the page's early context (js/tavix_pre.js) was made at this one.
    int haveW = 0, haveH = 0;
    emscripten_get_canvas_element_size(CANVAS, &haveW, &haveH);
    if (haveW != _pixelWidth || haveH != _pixelHeight)
        emscripten_set_canvas_element_size(CANVAS, _pixelWidth, _pixelHeight);
    _platform->SetScreenSize(static_cast<float>(cssW), static_cast<float>(cssH));
}

bool WebApp::Start(FBehaviour& behaviour, bool startedOk) {
    if (!startedOk) {
        Fatal("The game could not start; the console says why.");
        return false;
    }
    // A game whose pictures are missing would run on, blank.
    if (!_renderer->PreparePages(_platform->Atlases())) {
        Fatal("The game could not start: an atlas page is missing.");
        return false;
    }
    _behaviour = &behaviour;
    emscripten_set_main_loop_arg(OnAnimationFrame, this, 0, false);
    return true;
}

void WebApp::Frame() {
    const double now = emscripten_get_now();
    // Nothing advances while nobody can see it: a hidden page, or a canvas whose context the
    // browser took away (drawn again once it gives it back).
    if (_hidden || !_renderer->CanDraw()) {
        _lastMs = -1;
        _shown.Forget();
        return;
    }
    if (_options.frames > 0 && _frames >= _options.frames) {
        // The last frame stays on the canvas; stored settings are still written.
        _platform->GetSettings().Update(_lastMs < 0 ? 0 : (now - _lastMs) / 1000.0);
        _lastMs = now;
        return;
    }
    FitCanvas();
    const double real = _lastMs < 0 ? 0 : (now - _lastMs) / 1000.0;
    _lastMs = now;
    const double dt = FrameSeconds(_options.fixedDt, real);
    const float frameSeconds = static_cast<float>(dt);
    const FDrawList& list = StepFrame(*_platform, _behaviour, frameSeconds, real);
    _audio->Update();
    _renderer->PreparePages(_platform->Atlases());
    // WebGL keeps showing the last picture through a frame that draws nothing; a resized
    // canvas is cleared, and its new size makes the frame differ.
    const float w = _platform->Stage().GetWidth(), h = _platform->Stage().GetHeight();
    if (_shown.NeedsDrawing(list, {w, h, _pixelWidth, _pixelHeight}))
        _renderer->Render(list, w, h, _pixelWidth, _pixelHeight);
    ++_frames;
    if (_platform->IsQuitRequested() && !_leaving) {
        // A page cannot end its program: what the game keeps is written, then the page is left.
        _leaving = true;
        _platform->Shutdown();
        tavix_web_leave();
    }
    tavix_web_frame_drawn(static_cast<int>(std::min<int64_t>(_frames, INT32_MAX)),
                          emscripten_get_now() - now);
}

void WebApp::OnHidden() {
    if (_hidden) return;
    _hidden = true;
    _input->CancelAll();
    _audio->SetPaused(true);
    // The game keeps what must survive; the settings go to storage now, not in two seconds.
    _platform->SignalSuspend.Emit();
    _platform->Shutdown();
}

void WebApp::OnShown() {
    if (!_hidden) return;
    _hidden = false;
    _lastMs = -1;
    _audio->SetPaused(false);
}

void WebApp::OnFileKept(bool kept) {
    if (_platform) _platform->SetStoredCopy(kept ? FStoredCopy::Kept : FStoredCopy::Failed);
}

void WebApp::OnBack() {
    if (!_hidden) _platform->SignalKey.Emit(FKey::Back);
}

}  // namespace tavix

// The page's events (js/tavix_web.js): 1 hidden or left, 2 shown again, 3 the Back gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void tavix_web_page_event(int kind) {
    using tavix::g_app;
    if (!g_app) return;
    if (kind == 1) g_app->OnHidden();
    if (kind == 2) g_app->OnShown();
    if (kind == 3) g_app->OnBack();
}

// How the latest copy of a stored file to IndexedDB ended (js/tavix_web.js): 1 kept, 0 not.
extern "C" EMSCRIPTEN_KEEPALIVE void tavix_web_file_kept(int kept) {
    if (tavix::g_app) tavix::g_app->OnFileKept(kept != 0);
}
