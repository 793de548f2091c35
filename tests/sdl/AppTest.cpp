// Runs the headless program body with a behaviour of its own: scripted taps at design-area
// coordinates reach touch targets in a window of another shape, keys reach the key signal,
// frames, screenshots and settings are kept as the command line asks.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "SdlTestPage.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"
#include "platform/sdl/SdlApp.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// A button-like target: takes touches that begin within 20 units of its centre and counts
// those that also end there.
class TapTarget : public FNode, public FSingleTouchable {
  public:
    int taps = 0;
    FVector2 lastLocal;
    void HandleAddedToStage() override {
        GetStage()->GetTouchManager().AddSingleTouchTarget(this, this);
    }
    void HandleRemovedFromStage() override {
        GetStage()->GetTouchManager().RemoveSingleTouchTarget(this);
    }
    bool HandleSingleTouchBegan(const FTouch& touch) override { return Inside(touch.position); }
    void HandleSingleTouchEnded(const FTouch& touch) override {
        if (!Inside(touch.position)) return;
        ++taps;
        lastLocal = GlobalToLocal(touch.position);
    }

  private:
    bool Inside(FVector2 global) const {
        FVector2 p = GlobalToLocal(global);
        return p.x >= -20 && p.x <= 20 && p.y >= -20 && p.y <= 20;
    }
};

// Fits a 480 × 600 layer into the stage as the game does and puts two targets on it.
class FitBehaviour : public FBehaviour {
  public:
    std::shared_ptr<TapTarget> low = std::make_shared<TapTarget>();
    std::shared_ptr<TapTarget> high = std::make_shared<TapTarget>();
    std::vector<FKey> keys;
    int updates = 0;
    double gameTime = 0;
    int quitAfter = -1;
    float layerScale = 0;

    void Start(Platform& platform) override {
        _platform = &platform;
        FStage& stage = platform.Stage();
        auto layer = std::make_shared<FContainer>();
        layerScale = std::min(stage.GetWidth() / 480, stage.GetHeight() / 600);
        layer->SetScale(layerScale);
        stage.AddChild(layer);
        low->SetPosition(100, -200);
        high->SetPosition(-100, 200);
        layer->AddChild(low);
        layer->AddChild(high);
        _keys = ScopedConnection(platform.SignalKey,
                                 platform.SignalKey.Connect([this](FKey k) { keys.push_back(k); }));
        platform.GetSettings().SetInt("started", 1);
    }
    void Update(float dt) override {
        ++updates;
        gameTime += dt;
        if (updates == quitAfter) _platform->RequestQuit();
    }

  private:
    Platform* _platform = nullptr;
    ScopedConnection _keys;
};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { _dir = test::ScratchDir("app"); }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    SdlOptions Headless(int w, int h, int frames) {
        SdlOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.frames = frames;
        o.assetsDir = _dir;
        o.dataDir = _dir / "data";
        return o;
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / name) << text;
        return _dir / name;
    }
    std::filesystem::path _dir;
};

TEST_F(AppTest, ScriptedTapsReachTargetsAtTheirDesignCoordinatesInAWideWindow) {
    SdlOptions o = Headless(800, 500, 30);
    o.fixedDt = 0.05;
    o.script = Write("script.txt",
                     "0.10 tap 104 -196   # on the low target, 4 units off its centre\n"
                     "0.40 tap -100 160   # 40 units below the high target: a miss\n"
                     "0.60 press -103 205\n"
                     "0.70 move -98 198\n"
                     "0.80 release -97 197\n"
                     "0.90 key escape\n"
                     "1.00 key back\n");
    SdlApp app(o);
    ASSERT_EQ(app.Open(), 0);
    FitBehaviour game;
    EXPECT_EQ(app.Run(&game), 0);

    EXPECT_FLOAT_EQ(game.layerScale, 500.0f / 600);
    EXPECT_EQ(game.low->taps, 1);
    EXPECT_NEAR(game.low->lastLocal.x, 4, 0.01);
    EXPECT_NEAR(game.low->lastLocal.y, 4, 0.01);
    EXPECT_EQ(game.high->taps, 1);
    EXPECT_NEAR(game.high->lastLocal.x, 3, 0.01);
    EXPECT_NEAR(game.high->lastLocal.y, -3, 0.01);
    EXPECT_EQ(game.keys, (std::vector<FKey>{FKey::Escape, FKey::Back}));
    EXPECT_EQ(game.updates, 30);
    EXPECT_NEAR(game.gameTime, 1.5, 1e-4);
}

TEST_F(AppTest, TheFitFactorOfAScriptFollowsTheGamesMargin) {
    SdlOptions o = Headless(480, 600, 10);
    o.script = Write("script.txt", "0 fit 0.5\n0.05 tap 200 -400\n");
    SdlApp app(o);
    ASSERT_EQ(app.Open(), 0);
    FitBehaviour game;
    app.Run(&game);
    // At half the fit, design (200, -400) is stage (100, -200): the low target at scale 1.
    EXPECT_EQ(game.low->taps, 1);
}

TEST_F(AppTest, ScreenshotsAndSettingsAreWrittenAndTheFrameLimitHolds) {
    SdlOptions o = Headless(120, 150, 4);
    o.screenshot = _dir / "out.png";
    o.screenshotEvery = 2;
    {
        SdlApp app(o);
        ASSERT_EQ(app.Open(), 0);
        FitBehaviour game;
        EXPECT_EQ(app.Run(&game), 0);
        EXPECT_EQ(game.updates, 4);
        EXPECT_NEAR(game.gameTime, 4 * SdlApp::HEADLESS_FRAME_SECONDS, 1e-5);
    }
    for (const char* name : {"out.png", "out_000002.png", "out_000004.png"}) {
        SDL_Surface* shot = IMG_Load((_dir / name).string().c_str());
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_EQ(shot->w, 120);
        EXPECT_EQ(shot->h, 150);
        SDL_FreeSurface(shot);
    }
    EXPECT_FALSE(std::filesystem::exists(_dir / "out_000003.png"));
    std::ifstream settings(_dir / "data" / "settings.json");
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_NE(text.str().find("started"), std::string::npos) << text.str();
}

TEST_F(AppTest, AQuitRequestEndsTheLoopAfterThatFrameAndKeepsItsPicture) {
    SdlOptions o = Headless(100, 100, 0);
    o.screenshot = _dir / "last.png";
    SdlApp app(o);
    ASSERT_EQ(app.Open(), 0);
    FitBehaviour game;
    game.quitAfter = 3;
    EXPECT_EQ(app.Run(&game), 0);
    EXPECT_EQ(game.updates, 3);
    EXPECT_EQ(app.FramesRun(), 3);
    EXPECT_TRUE(std::filesystem::exists(_dir / "last.png"));
}

TEST_F(AppTest, AScriptedQuitEndsARunWithoutAFrameLimit) {
    SdlOptions o = Headless(100, 100, 0);
    o.fixedDt = 0.1;
    o.script = Write("script.txt", "1.0 quit\n");
    SdlApp app(o);
    ASSERT_EQ(app.Open(), 0);
    FitBehaviour game;
    app.Run(&game);
    EXPECT_EQ(game.updates, 10);
}

// Counts the platform's suspend signals and does something of its own at its third frame.
class SuspendBehaviour : public FitBehaviour {
  public:
    std::function<void()> atThirdFrame;
    int suspends = 0;
    bool quitRequestedAtSuspend = false;

    void Start(Platform& platform) override {
        FitBehaviour::Start(platform);
        _suspend = ScopedConnection(platform.SignalSuspend,
                                    platform.SignalSuspend.Connect([this, &platform] {
                                        ++suspends;
                                        quitRequestedAtSuspend = platform.IsQuitRequested();
                                    }));
    }
    void Update(float dt) override {
        FitBehaviour::Update(dt);
        if (updates == 3 && atThirdFrame) atThirdFrame();
    }

  private:
    ScopedConnection _suspend;
};

void PushEvent(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

// Shows one sprite and moves it at the fifth frame; at the seventh the window is exposed (the
// system asks for it to be painted again). Notes how many frames were drawn before each one.
class StillBehaviour : public FBehaviour {
  public:
    explicit StillBehaviour(const SdlApp& app) : _app(app) {}
    std::vector<int64_t> drawnBefore;
    std::shared_ptr<FSprite> sprite = std::make_shared<FSprite>("white");

    void Start(Platform& platform) override {
        sprite->SetScale(4);
        sprite->SetPosition(-25, 0);
        platform.Stage().AddChild(sprite);
    }
    void Update(float) override {
        drawnBefore.push_back(_app.FramesDrawn());
        if (drawnBefore.size() == 5) sprite->SetPosition(25, 0);
        if (drawnBefore.size() == 7) PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
    }

  private:
    const SdlApp& _app;
};

TEST_F(AppTest, AStillFrameIsNotDrawnAgainAndTheFirstChangeIsDrawnInItsOwnFrame) {
    ASSERT_TRUE(test::LoadSdlTestPage(_dir, "page"));
    // Headless, and a window drawn by our own renderer (SDL's dummy video driver).
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        SdlOptions o = Headless(100, 100, 10);
        o.headless = !window;
        o.screenshot = _dir / "last.png";
        if (window) setenv("SDL_VIDEODRIVER", "dummy", 1);
        {
            SdlApp app(o);
            ASSERT_EQ(app.Open(), 0);
            StillBehaviour game(app);
            EXPECT_EQ(app.Run(&game), 0);
            // Drawn: the first frame, the fifth (the move) and the eighth (the exposure, seen
            // at the start of the frame after it was asked for).
            EXPECT_EQ(game.drawnBefore, (std::vector<int64_t>{0, 1, 1, 1, 1, 2, 2, 2, 3, 3}));
            EXPECT_EQ(app.FramesDrawn(), 3);
            EXPECT_EQ(app.FramesRun(), 10);
        }
        unsetenv("SDL_VIDEODRIVER");
        // The last frame was not drawn; its screenshot is the picture shown: the sprite moved.
        SDL_Surface* loaded = IMG_Load((_dir / "last.png").string().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(test::StagePixel(shot, 100, 100, 25, 0).g, 255);
        EXPECT_EQ(test::StagePixel(shot, 100, 100, -25, 0).g, 0);
        SDL_FreeSurface(shot);
    }
}

TEST_F(AppTest, SignalsAndAClosedWindowEndTheRunAfterOneSuspend) {
    struct Case {
        const char* what;
        int signal;  // 0: none
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        // A second signal while the game is saving is only another request.
        {"SIGTERM twice", SIGTERM, [] { std::raise(SIGTERM), std::raise(SIGTERM); }},
        {"SIGINT", SIGINT, [] { std::raise(SIGINT); }},
        {"SIGHUP", SIGHUP, [] { std::raise(SIGHUP); }},
        {"closed window", 0,
         [] {
             PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
             PushEvent(SDL_QUIT);
         }},
    };
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run in the background (SIGINT ignored), the program keeps ignoring it; so does this.
        struct sigaction now {};
        if (c.signal && ::sigaction(c.signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
            continue;
        SdlApp app(Headless(100, 100, 50));
        ASSERT_EQ(app.Open(), 0);
        SuspendBehaviour game;
        game.atThirdFrame = c.end;
        EXPECT_EQ(app.Run(&game), 0);
        EXPECT_EQ(game.updates, 3);  // no frame after the request
        EXPECT_EQ(game.suspends, 1);
        EXPECT_TRUE(game.quitRequestedAtSuspend);
    }
    // Outside the main loop the signals are as they were.
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(AppTest, ASignalIgnoredFromTheStartStaysIgnored) {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);  // as nohup starts a program
    {
        SdlApp app(Headless(100, 100, 6));
        ASSERT_EQ(app.Open(), 0);
        SuspendBehaviour game;
        game.atThirdFrame = [] { std::raise(SIGHUP); };
        EXPECT_EQ(app.Run(&game), 0);
        EXPECT_EQ(game.updates, 6);
        EXPECT_EQ(game.suspends, 0);
    }
    ::sigaction(SIGHUP, &before, nullptr);
}

TEST_F(AppTest, AMinimisedWindowSuspendsOnceUntilItIsBack) {
    SdlApp app(Headless(100, 100, 8));
    ASSERT_EQ(app.Open(), 0);
    SuspendBehaviour game;
    game.atThirdFrame = [] {
        PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN);
        PushEvent(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    };
    EXPECT_EQ(app.Run(&game), 0);
    EXPECT_EQ(game.suspends, 1);
    EXPECT_FALSE(game.quitRequestedAtSuspend);
    EXPECT_EQ(game.updates, 8);  // and it went on
}

TEST_F(AppTest, ABehaviourThatCouldNotStartEndsTheRunWithAFailure) {
    SdlApp app(Headless(100, 100, 10));
    ASSERT_EQ(app.Open(), 0);
    FitBehaviour game;
    EXPECT_EQ(app.Run(&game, [] { return false; }), 1);
    EXPECT_EQ(game.updates, 0);
    EXPECT_TRUE(std::filesystem::exists(_dir / "data" / "settings.json"));
}

TEST_F(AppTest, AnUnwritableScreenshotMakesTheRunFail) {
    SdlOptions o = Headless(100, 100, 1);
    o.screenshot = _dir / "no" / "such" / "dir" / "out.png";
    SdlApp app(o);
    ASSERT_EQ(app.Open(), 0);
    LogCapture log;
    EXPECT_EQ(app.Run(nullptr), 1);
    EXPECT_TRUE(log.Contains("Unable to write screenshot"));
}

TEST_F(AppTest, AnUnreadableScriptIsRefusedAtStart) {
    SdlOptions o = Headless(100, 100, 1);
    o.script = _dir / "missing.txt";
    SdlApp app(o);
    LogCapture log;
    EXPECT_EQ(app.Open(), 2);
    EXPECT_TRUE(log.Contains("missing.txt"));
}

}  // namespace
}  // namespace tavix
