#pragma once
// Turns SDL's game controllers into the platform's pad buttons: every controller plugged in is
// opened (and closed when pulled out), its buttons are raised once per press, and a direction
// held on the d-pad or pushed on the left stick is raised at once and then repeated while held.
#include <map>

#include "platform/Platform.h"
#include "platform/input/FPadButton.h"

union SDL_Event;
struct _SDL_GameController;

namespace tavix {

class SdlGamepad {
  public:
    // A held direction repeats after this long, then at this interval.
    static constexpr double REPEAT_DELAY_SECONDS = 0.35;
    static constexpr double REPEAT_INTERVAL_SECONDS = 0.12;
    // The stick counts as pushed past this share of its travel, and as let go below the lower
    // one, so that a stick resting near the edge does not flicker.
    static constexpr float STICK_PUSH = 0.55f;
    static constexpr float STICK_RELEASE = 0.35f;

    explicit SdlGamepad(Platform& platform) : _platform(platform) {}
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Handles one event if it concerns a game controller.
    void HandleEvent(const SDL_Event& event);
    // Repeats the directions held, by real time.
    void Update(double realSeconds);

    int OpenCount() const { return static_cast<int>(_controllers.size()); }

  private:
    // One direction held, by the d-pad or the stick (either keeps it held).
    struct Held {
        bool byPad = false;
        bool byStick = false;
        double untilRepeat = 0;
    };
    void Press(FPadButton button);
    void SetHeld(FPadButton direction, bool pad, bool down);
    void StickAxis(bool horizontal, float value);

    Platform& _platform;
    std::map<int, _SDL_GameController*> _controllers;  // by joystick instance id
    std::map<FPadButton, Held> _held;
};

}  // namespace tavix
