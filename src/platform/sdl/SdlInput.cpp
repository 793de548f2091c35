#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace tavix {

void SdlInput::RaiseKey(Platform& platform, FKey key) {
    platform.SignalKey.Emit(key);
}

int SdlInput::FingerFor(int64_t touchId, int64_t fingerId, bool create) {
    auto key = std::make_pair(touchId, fingerId);
    if (auto it = _fingers.find(key); it != _fingers.end()) return it->second;
    if (!create) return -1;
    // The smallest id above the mouse's that no finger holds.
    int id = MOUSE_FINGER + 1;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [id](const auto& finger) { return finger.second == id; }))
        ++id;
    _fingers[key] = id;
    return id;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    FTouchTracker& touches = _platform.Touches();
    const float w = _platform.Stage().GetWidth();
    const float h = _platform.Stage().GetHeight();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            touches.Press(MOUSE_FINGER, WindowToStage(static_cast<float>(e.button.x),
                                                      static_cast<float>(e.button.y), w, h));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            touches.Move(MOUSE_FINGER, WindowToStage(static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y), w, h));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!_mouseDown) break;
            _mouseDown = false;
            touches.Release(MOUSE_FINGER, WindowToStage(static_cast<float>(e.button.x),
                                                        static_cast<float>(e.button.y), w, h));
            break;
        case SDL_FINGERDOWN: {
            int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, true);
            touches.Press(id, WindowToStage(e.tfinger.x * w, e.tfinger.y * h, w, h));
            break;
        }
        case SDL_FINGERMOTION: {
            int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (id >= 0) touches.Move(id, WindowToStage(e.tfinger.x * w, e.tfinger.y * h, w, h));
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (id < 0) break;
            touches.Release(id, WindowToStage(e.tfinger.x * w, e.tfinger.y * h, w, h));
            _fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // A press that can no longer end where the player sees it is cancelled.
                touches.CancelAll();
                _mouseDown = false;
                _fingers.clear();
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) {
                RaiseKey(_platform, FKey::Escape);
            } else if (e.key.keysym.sym == SDLK_AC_BACK) {
                RaiseKey(_platform, FKey::Back);
            } else if (e.key.keysym.sym == SDLK_F11 && onToggleFullscreen) {
                onToggleFullscreen();
            }
            break;
        default:
            break;
    }
}

}  // namespace tavix
