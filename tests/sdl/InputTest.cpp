// SDL's pointer and key events as the game receives them: touches in stage coordinates with
// their phases, fingers apart from the mouse, cancelling on focus loss, and the key signal.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SdlInput.h"

namespace tavix {
namespace {

// Records every touch the stage's touch manager hands to its multi-touch targets.
class Recorder : public FMultiTouchable {
  public:
    // Grows with every call until InputTest::Frame clears it, so between two clears it holds the
    // touches of one advanced frame.
    std::vector<FTouch> touches;
    void HandleMultiTouch(const std::vector<FTouch>& frame) override {
        // Appended, not assigned: should the manager call more than once in a frame, no earlier
        // touch is lost.
        touches.insert(touches.end(), frame.begin(), frame.end());
    }
};

// Each test builds raw SDL events with Mouse, Finger and Key, which go straight into SdlInput
// without SDL's own queue. Key events show their effect at once through the platform's signal;
// touches are looked at after Frame has advanced the platform.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stage's origin is the window's centre and its y axis points up, so a window point
        // (x, y) becomes (x - 200, 150 - y): (300, 200) is (100, -50) on the stage.
        _platform.SetScreenSize(400, 300);
        _platform.Stage().GetTouchManager().AddMultiTouchTarget(&_recorder);
    }
    void TearDown() override {
        // The touch manager was given a plain pointer, and _recorder, declared last, is destroyed
        // before _platform; it has to be taken out while both still live.
        _platform.Stage().GetTouchManager().RemoveMultiTouchTarget(&_recorder);
    }
    // The button is used for presses and releases only; a motion event ignores it. With `which`
    // set to SDL_TOUCH_MOUSEID the event counts as SDL's mouse echo of a touch screen.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must go into the member that belongs to the
        // event's type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        _input.HandleEvent(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not in
    // pixels: (0.5, 0.5) is the centre.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One touch device for all fingers, so that only fingerId tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        _input.HandleEvent(e);
    }
    void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        _input.HandleEvent(e);
    }
    // Returns a copy of what this one frame delivered; a test may keep it while it sends more
    // events and calls Frame again.
    std::vector<FTouch> Frame() {
        _recorder.touches.clear();
        _platform.AdvanceFrame(1 / 60.0f);
        return _recorder.touches;
    }

    // Must stay ahead of _input, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    Platform _platform;
    SdlInput _input{_platform};
    Recorder _recorder;
};

TEST_F(InputTest, TheMouseIsFingerZeroInStageCoordinatesAndSaysItIsAMouse) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: nothing
    EXPECT_TRUE(Frame().empty());
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);  // the window's top-left corner
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, FTouchPhase::Began);
    EXPECT_EQ(t[0].position, FVector2(-200, 150));
    EXPECT_TRUE(t[0].mouse);
    Mouse(SDL_MOUSEMOTION, 300, 200);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Moved);
    EXPECT_EQ(t[0].position, FVector2(100, -50));
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 200, SDL_BUTTON_RIGHT);  // other buttons are ignored
    Mouse(SDL_MOUSEBUTTONUP, 300, 200, SDL_BUTTON_RIGHT);
    // The left button is still held, so the touch goes on; the right button's release must not
    // have ended it.
    EXPECT_EQ(Frame()[0].phase, FTouchPhase::Stationary);
    Mouse(SDL_MOUSEBUTTONUP, 200, 150);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Ended);
    // The last touch carries the position of the release, not that of the last motion at (100,
    // -50).
    EXPECT_EQ(t[0].position, FVector2(0, 0));
    EXPECT_TRUE(t[0].mouse);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTest, LosingFocusMidPressCancelsTheTouch) {
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 150);
    // Lets the touch begin in a frame of its own, so that the next frame can show the cancelling
    // alone.
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    _input.HandleEvent(e);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Canceled);
    // The release that follows belongs to no touch.
    Mouse(SDL_MOUSEBUTTONUP, 200, 150);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTest, TouchFingersHaveTheirOwnIdsAndTheirMouseEchoIsIgnored) {
    Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 1002, 1.0f, 0.0f);
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    auto t = Frame();
    // Three events but two touches: the mouse press was SDL's echo of a finger.
    ASSERT_EQ(t.size(), 2u);
    // Finger ids start at 1, because 0 belongs to the mouse; SDL's own 1001 and 1002 do not show
    // through.
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].position, FVector2(0, 0));
    EXPECT_EQ(t[1].fingerId, 2);
    EXPECT_EQ(t[1].position, FVector2(200, 150));
    Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    // Delivers the end of finger 1001, after which id 1 is free while 1002 still holds id 2.
    Frame();
    // A new finger takes the lowest free id.
    Finger(SDL_FINGERDOWN, 1003, 0.0f, 1.0f);
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].position, FVector2(-200, -150));
    EXPECT_EQ(t[0].phase, FTouchPhase::Began);
    EXPECT_FALSE(t[0].mouse);  // fingers are no mouse
}

TEST_F(InputTest, EscapeAndBackReachTheKeySignalOncePerPressAndF11AsksForFullScreen) {
    std::vector<FKey> keys;
    // The lambda writes to the local `keys`, which dies before _platform, hence the Disconnect at
    // the end of the test.
    auto id = _platform.SignalKey.Connect([&](FKey k) { keys.push_back(k); });
    int toggles = 0;
    _input.onToggleFullscreen = [&] { ++toggles; };
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, true);  // held down: no repeats
    Key(SDLK_AC_BACK);
    Key(SDLK_F11);
    Key(SDLK_F11, true);
    Key(SDLK_F1);
    // F11 is missing here because it goes to onToggleFullscreen instead, and F1 because it has no
    // meaning at all.
    EXPECT_EQ(keys, (std::vector<FKey>{FKey::Escape, FKey::Back}));
    EXPECT_EQ(toggles, 1);
    // Escape and Back are only reported; SdlInput does not turn them into a request to quit.
    EXPECT_FALSE(_platform.IsQuitRequested());
    _platform.SignalKey.Disconnect(id);
}

TEST_F(InputTest, TheMouseWithoutAButtonHoversOnceAFrameAndItsRightButtonClicks) {
    std::vector<FVector2> hovers, clicks;
    // Both connections are declared after the vectors their lambdas fill, so they go out of scope
    // first.
    ScopedConnection hover(_platform.SignalHover,
                           _platform.SignalHover.Connect([&](FVector2 p) { hovers.push_back(p); }));
    ScopedConnection click(
        _platform.SignalSecondaryClick,
        _platform.SignalSecondaryClick.Connect([&](FVector2 p) { clicks.push_back(p); }));
    Mouse(SDL_MOUSEMOTION, 10, 10);
    Mouse(SDL_MOUSEMOTION, 300, 200);  // the frame's last position counts
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(hovers, (std::vector<FVector2>{{100, -50}}));
    EXPECT_TRUE(Frame().empty());  // still: no new hover
    EXPECT_EQ(hovers.size(), 1u);

    // Held, the left button drags instead; the right one clicks without touching.
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 150);
    Mouse(SDL_MOUSEMOTION, 220, 150);
    Mouse(SDL_MOUSEBUTTONDOWN, 220, 150, SDL_BUTTON_RIGHT);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    // The press and the drag fell into the same frame: they come as one touch that begins, not as
    // a second one that moved.
    EXPECT_EQ(t[0].phase, FTouchPhase::Began);
    EXPECT_EQ(hovers.size(), 1u);
    EXPECT_EQ(clicks, (std::vector<FVector2>{{20, 0}}));
    // With the button still down a motion would not hover anyway, so it is released before the
    // echo is tried.
    Mouse(SDL_MOUSEBUTTONUP, 220, 150);
    Frame();
    // A touch screen's mouse echo neither hovers nor clicks.
    Mouse(SDL_MOUSEMOTION, 0, 0, 0, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(hovers.size(), 1u);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InputTest, ThePlayKeysLettersArrowsEnterAndBackspaceReachTheKeySignal) {
    const std::vector<std::pair<SDL_Keycode, FKey>> cases = {
        {SDLK_1, FKey::Digit1},
        {SDLK_KP_1, FKey::Digit1},
        {SDLK_4, FKey::Digit4},
        {SDLK_KP_7, FKey::Digit7},
        {SDLK_8, FKey::Digit8},
        {SDLK_u, FKey::U},
        {SDLK_s, FKey::S},
        {SDLK_d, FKey::D},
        {SDLK_n, FKey::N},
        {SDLK_SPACE, FKey::Space},
        {SDLK_p, FKey::P},
        {SDLK_m, FKey::M},
        {SDLK_f, FKey::F},
        {SDLK_a, FKey::A},
        {SDLK_q, FKey::Q},
        {SDLK_z, FKey::Z},
        {SDLK_RETURN, FKey::Enter},
        {SDLK_KP_ENTER, FKey::Enter},
        {SDLK_BACKSPACE, FKey::Backspace},
    };
    std::vector<FKey> keys;
    ScopedConnection id(_platform.SignalKey,
                        _platform.SignalKey.Connect([&](FKey k) { keys.push_back(k); }));
    for (const auto& [code, key] : cases) {
        // Each case starts empty, so that the comparison sees this key's signals only.
        keys.clear();
        Key(code);
        Key(code, true);  // held: counted once
        EXPECT_EQ(keys, std::vector<FKey>{key}) << SDL_GetKeyName(code);
    }
    // A held arrow repeats, so that it walks on through a menu.
    for (const auto& [code, key] :
         std::vector<std::pair<SDL_Keycode, FKey>>{{SDLK_UP, FKey::Up},
                                                   {SDLK_DOWN, FKey::Down},
                                                   {SDLK_LEFT, FKey::Left},
                                                   {SDLK_RIGHT, FKey::Right}}) {
        keys.clear();
        Key(code);
        Key(code, true);
        EXPECT_EQ(keys, (std::vector<FKey>{key, key})) << SDL_GetKeyName(code);
    }
    keys.clear();
    // Keys without a meaning in the game send no signal even on their first press.
    Key(SDLK_9);
    Key(SDLK_TAB);
    EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace tavix
