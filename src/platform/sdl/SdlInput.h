#pragma once
// Turns SDL's pointer and key events into the platform's touches, hover, secondary clicks and
// key signal: the mouse's left button is finger 0 (began on press, moved while held, ended on
// release, cancelled when the window loses focus), the mouse moving with no button held is the
// hover, its right button the secondary click; touch-screen fingers get ids of their own from
// 1 up; positions are in stage coordinates. Esc, Back, the digits 1-8 (keypad too), the
// letters, Space, the arrows, Enter and Backspace reach the key signal, F11 asks for full screen.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/DesignFit.h"
#include "platform/Platform.h"
#include "platform/input/FFingerIds.h"

union SDL_Event;

namespace tavix {

class SdlInput {
  public:
    explicit SdlInput(Platform& platform) : _platform(platform) {}

    // Handles one event if it is input; the stage has the window's size in points.
    void HandleEvent(const SDL_Event& event);
    // Called when F11 is pressed.
    std::function<void()> onToggleFullscreen;

    // A point of the window (points, top-left origin, y down) on the stage.
    static FVector2 WindowToStage(float x, float y, float stageWidth, float stageHeight) {
        return tavix::WindowToStage(x, y, stageWidth, stageHeight);
    }
    // Raises the key signal (the game decides what a key does; with nobody listening, nothing).
    static void RaiseKey(Platform& platform, FKey key);

    static constexpr int MOUSE_FINGER = 0;

  private:
    Platform& _platform;
    bool _mouseDown = false;
    FFingerIds<std::pair<int64_t, int64_t>> _fingers{MOUSE_FINGER + 1};
};

}  // namespace tavix
