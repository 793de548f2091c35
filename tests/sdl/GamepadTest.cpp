// A game controller as the game receives it, played on SDL's virtual joystick: its buttons once
// per press, the d-pad and the left stick as directions that repeat while held, and a controller
// plugged in or pulled out at any time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SdlGamepad.h"

namespace tavix {
namespace {

class GamepadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        _connection =
            _platform.SignalPadButton.Connect([this](FPadButton b) { _pressed.push_back(b); });
        _device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(_device, 0) << SDL_GetError();
        _joystick = SDL_JoystickOpen(_device);
        ASSERT_NE(_joystick, nullptr) << SDL_GetError();
        Pump();
        ASSERT_EQ(_pad.OpenCount(), 1);
        _pressed.clear();
    }
    void TearDown() override {
        _platform.SignalPadButton.Disconnect(_connection);
        if (_joystick) SDL_JoystickClose(_joystick);
        if (_device >= 0) SDL_JoystickDetachVirtual(_device);
        Pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Delivers what the virtual controller did to the pad, as the main loop does.
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            _pad.HandleEvent(e);
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, b, down ? 1 : 0);
        Pump();
    }
    void Axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(_joystick, a, value);
        Pump();
    }
    std::vector<FPadButton> Take() { return std::exchange(_pressed, {}); }

    Platform _platform;
    SdlGamepad _pad{_platform};
    ConnectionId _connection = 0;
    int _device = -1;
    SDL_Joystick* _joystick = nullptr;
    std::vector<FPadButton> _pressed;
};

TEST_F(GamepadTest, EachButtonIsRaisedOncePerPress) {
    const std::vector<std::pair<SDL_GameControllerButton, FPadButton>> cases = {
        {SDL_CONTROLLER_BUTTON_A, FPadButton::A},
        {SDL_CONTROLLER_BUTTON_B, FPadButton::B},
        {SDL_CONTROLLER_BUTTON_X, FPadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, FPadButton::Y},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, FPadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, FPadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_START, FPadButton::Start},
        {SDL_CONTROLLER_BUTTON_BACK, FPadButton::Back},
    };
    for (const auto& [sdl, pad] : cases) {
        Button(sdl, true);
        _pad.Update(1.0);  // held long: only directions repeat
        Button(sdl, false);
        EXPECT_EQ(Take(), std::vector<FPadButton>{pad})
            << SDL_GameControllerGetStringForButton(sdl);
    }
    Button(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);  // no use to the game
    EXPECT_TRUE(Take().empty());
}

TEST_F(GamepadTest, HeldDirectionsRepeatAndTheStickActsAsTheDpad) {
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(Take(), std::vector<FPadButton>{FPadButton::Right});
    _pad.Update(SdlGamepad::REPEAT_DELAY_SECONDS - 0.01);
    EXPECT_TRUE(Take().empty());
    _pad.Update(0.02);
    _pad.Update(SdlGamepad::REPEAT_INTERVAL_SECONDS);
    EXPECT_EQ(Take(), (std::vector<FPadButton>{FPadButton::Right, FPadButton::Right}));
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    _pad.Update(1.0);
    EXPECT_TRUE(Take().empty());

    // The stick: pushed past the threshold is a press; resting between the two thresholds
    // neither lets go nor presses again; y grows downwards on the stick.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(Take(), std::vector<FPadButton>{FPadButton::Down});
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 14000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_TRUE(Take().empty());
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 2000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(Take(), (std::vector<FPadButton>{FPadButton::Up, FPadButton::Left}));
    _pad.Update(SdlGamepad::REPEAT_DELAY_SECONDS + 0.01);
    EXPECT_EQ(Take().size(), 2u);  // both held directions repeat
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    _pad.Update(1.0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GamepadTest, AControllerPulledOutLetsGoOfWhatItHeld) {
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(Take(), std::vector<FPadButton>{FPadButton::Up});
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    SDL_JoystickDetachVirtual(_device);
    _device = -1;
    Pump();
    EXPECT_EQ(_pad.OpenCount(), 0);
    _pad.Update(1.0);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace tavix
