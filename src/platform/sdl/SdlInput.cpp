/*
 * Translates SDL's mouse, touch, window and key events into calls on the platform's touch tracker
 * and signals. Mouse and fingers take the same path, through WindowToStage into Press, Move and
 * Release, told apart by finger id. _mouseDown and _fingers remember which presses are open, so a
 * move or release without a known press does not reach the tracker as one. Losing the window's
 * focus resets them together with the tracker, and keys go separately through KeyFor to RaiseKey.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace tavix {

namespace {

// The keys the game reacts to; the keypad's digits count as the row above the letters.
std::optional<FKey> KeyFor(SDL_Keycode code) {
    // These are key codes and not scan codes, so the match follows the keyboard layout: what
    // counts is the character on the key, not its place.
    switch (code) {
        case SDLK_ESCAPE:
            return FKey::Escape;
        case SDLK_AC_BACK:
            return FKey::Back;
        case SDLK_1:
        case SDLK_KP_1:
            return FKey::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return FKey::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return FKey::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return FKey::Digit4;
        case SDLK_5:
        case SDLK_KP_5:
            return FKey::Digit5;
        case SDLK_6:
        case SDLK_KP_6:
            return FKey::Digit6;
        case SDLK_7:
        case SDLK_KP_7:
            return FKey::Digit7;
        case SDLK_8:
        case SDLK_KP_8:
            return FKey::Digit8;
        case SDLK_SPACE:
            return FKey::Space;
        case SDLK_UP:
            return FKey::Up;
        case SDLK_DOWN:
            return FKey::Down;
        case SDLK_LEFT:
            return FKey::Left;
        case SDLK_RIGHT:
            return FKey::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return FKey::Enter;
        case SDLK_BACKSPACE:
            return FKey::Backspace;
        default:
            // SDL's letter key codes are the lower-case letters themselves.
            if (code >= SDLK_a && code <= SDLK_z) return LetterKey(static_cast<char>(code));
            // F11 ends up here as well, which lets HandleEvent deal with it apart from the game's
            // keys.
            return std::nullopt;
    }
}

}  // namespace

void SdlInput::RaiseKey(Platform& platform, FKey key) {
    platform.SignalKey.Emit(key);
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    FTouchTracker& touches = _platform.Touches();
    // The stage size is read anew for each event, so positions follow a resized stage.
    const float w = _platform.Stage().GetWidth();
    const float h = _platform.Stage().GetHeight();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event, marked with this id. Without the test,
            // one tap would press twice, once as a finger and once as the mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                _platform.SignalSecondaryClick.Emit(WindowToStage(
                    static_cast<float>(e.button.x), static_cast<float>(e.button.y), w, h));
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            touches.Press(
                MOUSE_FINGER,
                WindowToStage(static_cast<float>(e.button.x), static_cast<float>(e.button.y), w, h),
                true);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const FVector2 p =
                WindowToStage(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), w, h);
            // The same motion is a drag while the left button is down and a hover otherwise.
            if (_mouseDown) {
                touches.Move(MOUSE_FINGER, p);
            } else {
                touches.Hover(p);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The press may already have been cancelled by a loss of focus, and then its late
            // release must not reach the tracker.
            if (!_mouseDown) break;
            _mouseDown = false;
            touches.Release(MOUSE_FINGER, WindowToStage(static_cast<float>(e.button.x),
                                                        static_cast<float>(e.button.y), w, h));
            break;
        case SDL_FINGERDOWN: {
            // Touch device and finger together form the key, so equal finger ids on two devices
            // stay apart.
            int id = _fingers.Take({e.tfinger.touchId, e.tfinger.fingerId});
            // SDL gives finger positions as shares of the window from 0 to 1, unlike the mouse's
            // points. They are scaled first: 0.5 on a stage 800 wide becomes 400.
            touches.Press(id, WindowToStage(e.tfinger.x * w, e.tfinger.y * h, w, h));
            break;
        }
        case SDL_FINGERMOTION: {
            int id = _fingers.Find({e.tfinger.touchId, e.tfinger.fingerId});
            // A negative id means the finger is not known, for instance because a loss of focus
            // cleared it while it still rested on the screen.
            if (id >= 0) touches.Move(id, WindowToStage(e.tfinger.x * w, e.tfinger.y * h, w, h));
            break;
        }
        case SDL_FINGERUP: {
            int id = _fingers.Find({e.tfinger.touchId, e.tfinger.fingerId});
            if (id < 0) break;
            touches.Release(id, WindowToStage(e.tfinger.x * w, e.tfinger.y * h, w, h));
            // The id is given up only after the tracker has been told of the release under it.
            _fingers.Release({e.tfinger.touchId, e.tfinger.fingerId});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // A press that can no longer end where the player sees it is cancelled.
                touches.CancelAll();
                // Forgetting the button and the fingers along with the tracker's touches keeps
                // their later moves and releases from acting on presses that no longer exist.
                _mouseDown = false;
                _fingers.Clear();
            }
            break;
        case SDL_KEYDOWN:
            if (auto key = KeyFor(e.key.keysym.sym)) {
                // A held arrow walks on through a menu; every other key counts once.
                const bool walks = *key == FKey::Up || *key == FKey::Down || *key == FKey::Left ||
                                   *key == FKey::Right;
                // SDL sends further key-down events while a key is held, so without this test
                // holding Enter would raise it again and again.
                if (e.key.repeat && !walks) break;
                RaiseKey(_platform, *key);
            } else if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && onToggleFullscreen) {
                onToggleFullscreen();
            }
            break;
        default:
            break;
    }
}

}  // namespace tavix
