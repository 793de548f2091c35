#pragma once
// Turns the page's pointer and key events into the platform's touches and key signal: every
// finger on a touch screen is a touch of its own (touchcancel cancels it), the mouse's left
// button is finger 0 (held drags continue outside the canvas), a free mouse hovers and its
// right button is the secondary click, keys go through WebKeys.h, and F11 asks for full screen
// from inside the key's own event, as browsers require.
#include <functional>

#include "platform/Platform.h"
#include "platform/input/FFingerIds.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace tavix {

class WebInput {
  public:
    static constexpr int MOUSE_FINGER = 0;

    // Listens on the canvas (CSS selector) and the window.
    WebInput(Platform& platform, const char* canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Every press ends: the page went out of sight, and no release will come for them.
    void CancelAll();
    // Called inside the F11 key's event.
    std::function<void()> onToggleFullscreen;

    bool HandleTouch(int eventType, const EmscriptenTouchEvent& e);
    bool HandleMouse(int eventType, const EmscriptenMouseEvent& e, bool onCanvas);
    bool HandleKey(const EmscriptenKeyboardEvent& e);

  private:
    FVector2 ToStage(long x, long y) const;

    Platform& _platform;
    const char* _canvas;
    bool _mouseDown = false;
    FFingerIds<long> _fingers{MOUSE_FINGER + 1};  // by the browser's touch identifier
};

}  // namespace tavix
