#pragma once
// Runs the whole game headless for end-to-end tests: a platform with in-memory (or file)
// settings, recording audio and the baked (or small synthetic) assets, the main behaviour
// started on it, frames at a fixed frame time, and taps and drags at design-area coordinates
// through the platform's real touch dispatch.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/TavixBehaviour.h"
#include "platform/Platform.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"
#include "support/FakeAdService.h"
#include "support/RecordingAudio.h"
#include "support/TestAtlas.h"

namespace tavix::test {

struct GameHarnessOptions {
    enum class Assets {
        Baked,     // the build's baked atlases, font, sounds and documents
        Synthetic  // plain elements of the shell (plus syntheticElements) and a test font
    };
    Assets assets = Assets::Baked;
    // With synthetic assets: more elements for the main atlas.
    std::vector<TestElement> syntheticElements;
    float screenWidth = 480;
    float screenHeight = 600;
    uint64_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
    // Stored before start-up, as if left by an earlier run.
    std::map<std::string, Settings::Value> settings;
    // A settings file instead of memory-only settings.
    std::filesystem::path settingsFile;
    // An advert service that loads on request (see FakeAds()) instead of the offline one.
    bool fakeAds = false;
    bool fakeAdsLoadAtOnce = false;
    // Echo the log to standard error as well as capturing it.
    bool echoLog = false;
};

class GameHarness {
  public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the main behaviour; returns whether start-up succeeded.
    bool Start();
    // Whether the baked assets of this build exist (tests needing them may skip without).
    static bool HaveBakedAssets();

    Platform& GetPlatform() { return *_platform; }
    TavixBehaviour& Behaviour() { return *_behaviour; }
    Settings& GetSettings() { return _platform->GetSettings(); }
    RecordingAudio& Audio() { return *_audio; }
    // None unless the options asked for fake adverts.
    FakeAdService* FakeAds() { return _ads; }
    // Every log line written since the harness was made.
    const std::vector<std::string>& LogLines() const { return _logLines; }
    bool LogContains(const std::string& fragment) const;
    float FrameSeconds() const { return _options.frameSeconds; }
    double ElapsedSeconds() const { return _elapsed; }

    // One frame as the backend runs it: the platform's frame step, then the behaviour's.
    void Frame();
    void RunFrames(int frames);
    // As many whole frames as fit into the seconds (at least one).
    void RunSeconds(float seconds);

    // Design-area point (origin at the centre, y up) to stage coordinates, as the game lays
    // its screen out.
    FVector2 ToStage(FVector2 design) const;
    // Touches at design-area points; each runs one frame so the phase is dispatched.
    void Press(FVector2 design, int finger = 0);
    // From now on the presses are a mouse's (true) or a finger's (false, the default).
    void UseMouse(bool mouse) { _mouse = mouse; }
    void Move(FVector2 design, int finger = 0);
    void Release(FVector2 design, int finger = 0);
    void Tap(FVector2 design, int finger = 0);
    // Press at from, move there in steps frames, release at to.
    void Drag(FVector2 from, FVector2 to, int steps = 10, int finger = 0);
    // Taps the centre of a node (a button, a label) wherever it is on screen.
    void TapNode(const FNode& node);
    void Resize(float width, float height);
    // A key as the backend reports it (before the frame's touches), then one frame.
    void PressKey(FKey key);
    // A desktop mouse resting at a design-area point with no button held, then one frame.
    void Hover(FVector2 design);
    // A right click at a design-area point, as the backend reports it, then one frame.
    void SecondaryClick(FVector2 design);

    // Scene queries over what is on the stage and visible.
    std::vector<std::string> VisibleTexts() const;
    bool IsTextVisible(const std::string& text) const;
    // The first visible label with exactly this text, or none.
    FLabel* FindLabel(const std::string& text) const;
    // The first visible sprite showing this element, or none.
    FSprite* FindSprite(const std::string& elementName) const;
    // A node's centre in design-area coordinates (a sprite's or label's drawn rectangle): the
    // point that ToStage puts where the node is drawn.
    FVector2 DesignPositionOf(const FNode& node) const;

  private:
    void PrepareSyntheticAssets();

    GameHarnessOptions _options;
    bool _mouse = false;
    std::vector<std::string> _logLines;
    Log::Sink _previousSink;
    std::filesystem::path _syntheticRoot;
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<TavixBehaviour> _behaviour;
    RecordingAudio* _audio = nullptr;
    FakeAdService* _ads = nullptr;
    double _elapsed = 0;
    bool _started = false;
};

}  // namespace tavix::test
