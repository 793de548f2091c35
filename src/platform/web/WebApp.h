#pragma once
// The browser program's body: makes the WebGL canvas, the platform with its settings file in
// IndexedDB (/data, read in before start by js/tavix_pre.js, the file copied back after every
// write), Web Audio and the packed assets (/assets), and lets the browser drive the frames
// (one per animation frame): the canvas's size → input → frame step → behaviour → draw list →
// WebGL. A hidden page advances nothing and makes no sound, and coming back does not jump the
// game forward. The page learns of every drawn frame (Module.tavixFrames, onFirstFrame; and
// for measurements Module.tavixFrameMs, tavixHeaviestFrameMs) and of a failed start (onFatal).
// The game's quit (the main menu's QUIT!) writes what it keeps and leaves the page.
//
// With --frames N the drawing buffer is kept after it is shown (preserveDrawingBuffer), so
// that the N-th frame can be read from the canvas (toDataURL, readPixels) as well as seen.
#include <memory>
#include <string>
#include <vector>

#include "platform/FBehaviour.h"
#include "platform/Platform.h"
#include "platform/render/FShownFrame.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebRenderer.h"

namespace tavix {

class WebApp {
  public:
    static constexpr const char* CANVAS = "#canvas";
    static constexpr const char* ASSET_ROOT = "/assets";
    static constexpr const char* DATA_DIR = "/data";

    explicit WebApp(WebOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Makes the canvas's context and the platform; false when the game cannot run here (the
    // page is told why).
    bool Open();
    Platform& GetPlatform() { return *_platform; }
    // Starts the behaviour and hands the frames to the browser; false (the page told) when it
    // did not start. The app and the behaviour must outlive the page.
    bool Start(FBehaviour& behaviour, bool startedOk);

    // One animation frame.
    void Frame();
    // The page was hidden (or is being left) or shown again.
    void OnHidden();
    void OnShown();
    void OnBack();
    // The browser's copy of the settings file to IndexedDB has ended.
    void OnFileKept(bool kept);

    // Tells the page the game cannot start, and logs it.
    static void Fatal(const std::string& message);

  private:
    void FitCanvas();

    WebOptions _options;
    std::unique_ptr<WebRenderer> _renderer;
    std::unique_ptr<Platform> _platform;
    WebAudio* _audio = nullptr;  // the platform's
    std::unique_ptr<WebInput> _input;
    FBehaviour* _behaviour = nullptr;
    int _pixelWidth = 0, _pixelHeight = 0;
    double _cssWidth = 0, _cssHeight = 0, _ratio = 0;
    double _lastMs = -1;  // the previous frame's time; none after a pause
    bool _hidden = false;
    bool _leaving = false;  // the game asked to quit
    int64_t _frames = 0;
    FShownFrame _shown;  // a frame the canvas shows already is not drawn again
};

}  // namespace tavix
