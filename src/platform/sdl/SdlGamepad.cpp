/*
 * Turns controller events into pad button signals, including repeats for held directions.
 * HandleEvent opens and closes controllers and sends ordinary buttons straight to Press, while the
 * d-pad and the left stick both go through SetHeld, which merges them in _held. Update has to be
 * called regularly with the real time passed, since it alone raises the repeats. _held is kept per
 * direction and shared by all controllers.
 */
#include "platform/sdl/SdlGamepad.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/util/Log.h"

namespace tavix {

namespace {

// Buttons with no counterpart, such as the stick clicks, give nullopt, and HandleEvent drops them.
std::optional<FPadButton> ButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return FPadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return FPadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return FPadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return FPadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return FPadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return FPadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return FPadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return FPadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return FPadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return FPadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return FPadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return FPadButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlGamepad::~SdlGamepad() {
    for (auto& [id, controller] : _controllers)
        SDL_GameControllerClose(controller);
}

void SdlGamepad::Press(FPadButton button) {
    _platform.SignalPadButton.Emit(button);
}

// Raises a press only when the direction goes from held by neither source to held by one. Pushing
// the stick left while the d-pad already holds left adds no second press, and letting go of the
// d-pad then keeps the repeat running through the stick.
void SdlGamepad::SetHeld(FPadButton direction, bool pad, bool down) {
    Held& held = _held[direction];
    // Read before the flag below changes; afterwards a new press could not be told from a
    // continued one.
    const bool wasHeld = held.byPad || held.byStick;
    (pad ? held.byPad : held.byStick) = down;
    if (!wasHeld && down) {
        held.untilRepeat = REPEAT_DELAY_SECONDS;
        Press(direction);
    }
}

// Treats one axis as two opposite directions, so a value of -0.6 counts as 0.6 for the negative
// one and -0.6 for the positive one. A swing from one side to the other within a single event
// therefore releases the old direction as well as pushing the new one.
void SdlGamepad::StickAxis(bool horizontal, float value) {
    const FPadButton negative = horizontal ? FPadButton::Left : FPadButton::Up;
    const FPadButton positive = horizontal ? FPadButton::Right : FPadButton::Down;
    // SDL's stick y grows downwards.
    for (auto [direction, amount] : {std::pair{negative, -value}, std::pair{positive, value}}) {
        // Only the stick's own flag matters here, so a d-pad holding the same direction does not
        // hide the stick's push or release. A stick at 0.6 pushes, at 0.4 stays held and at 0.3
        // lets go.
        const bool held = _held[direction].byStick;
        if (!held && amount >= STICK_PUSH) SetHeld(direction, false, true);
        if (held && amount < STICK_RELEASE) SetHeld(direction, false, false);
    }
}

void SdlGamepad::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (!controller) {
                Log::Write(std::string("A game controller could not be opened: ") + SDL_GetError());
                break;
            }
            // The added event carries a device index, but the removed event carries the instance
            // id, so the map is keyed by the latter.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (_controllers.count(id)) {
                // SDL counts the opens of a controller, so this gives back only the extra one and
                // the stored pointer stays valid.
                SDL_GameControllerClose(controller);  // the same one, announced twice
                break;
            }
            _controllers[id] = controller;
            const char* name = SDL_GameControllerName(controller);
            Log::Write(std::string("Game controller: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = _controllers.find(e.cdevice.which);
            if (it == _controllers.end()) break;
            SDL_GameControllerClose(it->second);
            _controllers.erase(it);
            // Whatever it held is let go.
            if (_controllers.empty()) _held.clear();
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto button = ButtonFor(e.cbutton.button);
            if (!button) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Directions need both press and release to keep track of holding; other buttons
            // matter only when they go down.
            if (IsPadDirection(*button)) {
                SetHeld(*button, true, down);
            } else if (down) {
                Press(*button);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis runs from -32768 to 32767, so the value can fall just below -1. That does
            // no harm, as StickAxis only compares it with thresholds.
            const float value = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickAxis(true, value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickAxis(false, value);
            break;
        }
        default:
            break;
    }
}

void SdlGamepad::Update(double realSeconds) {
    for (auto& [direction, held] : _held) {
        // A released direction keeps its entry with both flags off, and SetHeld restarts its timer
        // on the next press.
        if (!held.byPad && !held.byStick) continue;
        held.untilRepeat -= realSeconds;
        if (held.untilRepeat > 0) continue;
        // A long stall repeats once, not a burst.
        held.untilRepeat = REPEAT_INTERVAL_SECONDS;
        Press(direction);
    }
}

}  // namespace tavix
