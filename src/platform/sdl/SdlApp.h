#pragma once
// The desktop program's body: starts SDL, opens the window (or, headless, an off-screen
// surface drawn by our own software renderer), creates the platform with its settings file,
// SDL audio and asset root, and runs the main loop: events → script → frame step →
// behaviour → draw list → render → present, with screenshots on request.
#include <SDL_rect.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FBehaviour.h"
#include "platform/Platform.h"
#include "platform/render/FShownFrame.h"
#include "platform/sdl/DataFolderLock.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/SdlHeadlessRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlOptions.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace tavix {

class SdlApp {
  public:
    static constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;

    explicit SdlApp(SdlOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Starts everything; 0 when ready, otherwise the exit status (2 for a bad script file,
    // 1 when SDL or the window fails), with one clear line on the log.
    int Open();
    Platform& GetPlatform() { return *_platform; }
    // Starts the behaviour (none: an empty stage) and runs frames until a quit request, the
    // window's closing, SIGTERM, SIGINT or SIGHUP, or the frame limit; flushes the settings.
    // Before it ends for a closed window or a signal, and when the window is minimised, it
    // raises the platform's suspend signal. 0, or 1 if a screenshot failed or startedOk,
    // asked right after the behaviour's start, says it did not start.
    int Run(FBehaviour* behaviour, const std::function<bool()>& startedOk = {});

    // Writes a PNG of the frame last rendered; false with one log line.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The picture drawn when headless or in a window without a graphics device (null
    // otherwise).
    SDL_Surface* HeadlessSurface() const { return _surface; }
    const std::filesystem::path& AssetsDir() const { return _assetsDir; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    int64_t FramesRun() const { return _frames; }
    // How many of them were drawn (and, in a window, presented): a frame that would show the
    // picture already there is not.
    int64_t FramesDrawn() const { return _framesDrawn; }

    // The directory the running program lies in ("." when it cannot be told).
    static std::filesystem::path ExecutableDir();
    // FILE with the frame number: "shots/out.png", 60 → "shots/out_000060.png".
    static std::filesystem::path NumberedScreenshot(const std::filesystem::path& file,
                                                    int64_t frame);

  private:
    void HandleEvent(const union SDL_Event& event);
    // The program is asked to end from outside (a closed window, a signal): the game may keep
    // its state first (the platform's suspend signal, raised once), then the loop ends.
    void QuitKeepingState();
    // The window goes out of sight: the suspend signal, once until it is back.
    void Suspend();
    void ApplyScript(double until);
    void ToggleFullscreen();
    void UpdateStageSize();
    void DefaultWindowSize(int& width, int& height) const;
    bool PreparePages();
    // Draws the frame unless the screen shows it already (always when mustDraw); true when
    // drawn, and the window then needs a present.
    bool Draw(const FDrawList& list, bool mustDraw);
    // A window SDL can only draw in software gets our renderer's picture instead, of the size
    // of the window's surface; false (with one line) if the picture cannot be made.
    bool FitWindowPicture();
    // Shows the window's new picture: the renderer's present, or the part of the window's
    // surface drawn.
    void Present();
    // Writes what is pending; false, with one line, where that failed.
    bool ShutdownPlatform();

    SdlOptions _options;
    std::filesystem::path _assetsDir;
    std::filesystem::path _dataDir;
    bool _sdlStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;          // with a window
    std::unique_ptr<SdlHeadlessRenderer> _headless;  // without one, or without a device
    // A window without a device: the window's surface our picture was last copied to, and the
    // part of it that changed.
    SDL_Surface* _shownSurface = nullptr;
    SDL_Rect _shownRect{};
    std::unique_ptr<DataFolderLock> _dataLock;  // held until the platform has written its last
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<SdlGamepad> _gamepad;     // with a window only: a headless run hears no pad
    std::optional<QuitSignals> _quitSignals;  // from Run on
    std::optional<InputScript> _script;
    float _scriptFit = 1;
    std::vector<FVector2> _tapReleases;  // scripted taps lift one frame after they land
    std::vector<std::filesystem::path> _scriptShots;
    bool _minimised = false;
    bool _suspended = false;
    bool _quitSuspended = false;
    int64_t _frames = 0;
    int64_t _framesDrawn = 0;
    FShownFrame _shown;
};

}  // namespace tavix
