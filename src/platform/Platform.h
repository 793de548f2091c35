#pragma once
// The platform as the game sees it: the stage, tweens, touches, stored settings, resources,
// audio, adverts, random numbers, the screen and the quit request, plus the frame step that
// ties them together. Backends (SDL, headless, tests) create one and drive its frames.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ads/AdService.h"
#include "platform/audio/Audio.h"
#include "platform/input/FKey.h"
#include "platform/input/FPadButton.h"
#include "platform/input/FTouchTracker.h"
#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FStage.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "platform/tween/FTween.h"
#include "platform/util/Random.h"
#include "platform/util/Signal.h"

namespace tavix {

// Which screen orientations the game allows (a phone turns its picture; a desktop ignores it).
enum class FScreenOrientation { Auto, Portrait, Landscape };

// What the device offers, as far as its backend can tell, so that the game offers only what
// applies. A backend that cannot tell leaves everything on.
struct FDeviceTraits {
    bool touchScreen = true;   // fingers may touch the picture
    bool turnsPicture = true;  // the picture turns with the device (a phone or a tablet)
    bool keyboard = true;      // keys to press (a desktop, a laptop)
};

// Whether the settings file as last written is kept for good. A file on a disk is once it is
// written; a browser copies it to its own storage afterwards, which ends some frames later.
enum class FStoredCopy { Kept, Copying, Failed };

class Platform {
  public:
    struct Services {
        std::unique_ptr<Settings> settings;  // memory-only settings when none
        std::unique_ptr<Audio> audio;        // silent when none
        std::unique_ptr<AdService> ads;      // the offline service when none
        std::filesystem::path assetRoot;
    };

    explicit Platform(Services services = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The platform the game runs on; there is one at a time.
    static Platform& Current();
    static bool HasCurrent();

    FStage& Stage() { return *_stage; }
    FTweenManager& Tweens() { return _tweens; }
    FTouchTracker& Touches() { return _touchTracker; }
    Settings& GetSettings() { return *_settings; }
    Resources& GetResources() { return _resources; }
    Audio& GetAudio() { return *_audio; }
    AdService& GetAds() { return *_ads; }
    FAtlasManager& Atlases() { return FAtlasManager::Shared(); }
    Random& GetRandom() { return Random::Shared(); }

    void SetScreenSize(float width, float height) { _stage->SetSize(width, height); }
    const FDeviceTraits& GetDeviceTraits() const { return _deviceTraits; }
    void SetDeviceTraits(const FDeviceTraits& traits) { _deviceTraits = traits; }
    FScreenOrientation GetAllowedOrientation() const { return _orientation; }
    void SetAllowedOrientation(FScreenOrientation orientation) { _orientation = orientation; }

    // Keys the backend reports (FKey), once per press, before the frame's touches.
    Signal<FKey> SignalKey;
    // A game controller's button, once per press, before the frame's touches; a direction held
    // on the d-pad or the stick is raised again and again while held, as a held key repeats.
    Signal<FPadButton> SignalPadButton;
    // Where a pointer rests while no button is held (a desktop mouse), in stage coordinates:
    // raised at most once a frame, after the frame's touches and before its update, when the
    // pointer has moved. A backend feeds it through Touches().Hover(position); touch screens
    // never raise it.
    Signal<FVector2> SignalHover;
    // A secondary click (a mouse's right button) at a stage position, once per press, before
    // the frame's touches; a backend raises it directly. It is no touch: the primary button's
    // press, drag and release go on as they are.
    Signal<FVector2> SignalSecondaryClick;
    // Raised by a backend when the game may end or go unseen for long: before it quits on a
    // closed window or a signal (IsQuitRequested() is then already true), and when its window
    // is minimised or its page hidden. The game keeps here what must survive (the game in
    // progress) and writes it out at once.
    Signal<> SignalSuspend;

    // Where a point of the design area (origin at its centre, y up) is on the stage as the game
    // lays its screens out; scripted input goes through it. Unset, the plain fit of DesignFit.h.
    std::function<FVector2(FVector2)> designToStage;

    // How the latest write of the settings file stands; a backend that copies the file on
    // after writing it reports Copying, then how the copy ended.
    FStoredCopy GetStoredCopy() const { return _storedCopy; }
    void SetStoredCopy(FStoredCopy state) { _storedCopy = state; }

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    // One frame of frameSeconds of game time: the frame's touches are dispatched, then the
    // hover, the frame signal runs, tweens advance, settings pending for long enough are written
    // (by real time, which may differ from game time), and nodes removed meanwhile are released.
    void AdvanceFrame(float frameSeconds, double realSeconds);
    void AdvanceFrame(float frameSeconds) { AdvanceFrame(frameSeconds, frameSeconds); }
    // The frame's quads, built from the scene graph after the frame's updates.
    const FDrawList& BuildDrawList();
    const FDrawList& GetDrawList() const { return _drawList; }
    uint64_t FrameCount() const { return _frameCount; }

    // Writes pending settings; called at quit. False when they could not be written.
    bool Shutdown();

  private:
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<AdService> _ads;
    Resources _resources;
    std::unique_ptr<FStage> _stage;
    FTweenManager _tweens;
    FTouchTracker _touchTracker;
    FDrawList _drawList;
    FScreenOrientation _orientation = FScreenOrientation::Auto;
    FDeviceTraits _deviceTraits;
    FStoredCopy _storedCopy = FStoredCopy::Kept;
    bool _quitRequested = false;
    uint64_t _frameCount = 0;
};

}  // namespace tavix
