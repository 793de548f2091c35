#include "platform/web/WebInput.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string_view>

#include "platform/DesignFit.h"
#include "platform/web/WebKeys.h"

// The canvas's top-left corner in the page's client coordinates. The browser's events on the
// window carry client coordinates only (emscripten no longer reports canvasX), so a drag or a
// release off the canvas is placed against the canvas here.
EM_JS(double, tavix_web_canvas_left, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    return canvas ? canvas.getBoundingClientRect().left : 0;
});
EM_JS(double, tavix_web_canvas_top, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    return canvas ? canvas.getBoundingClientRect().top : 0;
});

namespace tavix {

namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* input) {
    return static_cast<WebInput*>(input)->HandleTouch(type, *e);
}
EM_BOOL OnCanvasMouse(int type, const EmscriptenMouseEvent* e, void* input) {
    return static_cast<WebInput*>(input)->HandleMouse(type, *e, true);
}
EM_BOOL OnWindowMouse(int type, const EmscriptenMouseEvent* e, void* input) {
    return static_cast<WebInput*>(input)->HandleMouse(type, *e, false);
}
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* input) {
    return static_cast<WebInput*>(input)->HandleKey(*e);
}

}  // namespace

WebInput::WebInput(Platform& platform, const char* canvasSelector)
    : _platform(platform), _canvas(canvasSelector) {
    // Touches are handled on the canvas and their default (scrolling, zooming, the mouse
    // events a browser makes up from them) prevented.
    emscripten_set_touchstart_callback(_canvas, this, false, OnTouch);
    emscripten_set_touchmove_callback(_canvas, this, false, OnTouch);
    emscripten_set_touchend_callback(_canvas, this, false, OnTouch);
    emscripten_set_touchcancel_callback(_canvas, this, false, OnTouch);
    // A press starts on the canvas; moves and the release are heard anywhere in the window.
    emscripten_set_mousedown_callback(_canvas, this, false, OnCanvasMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnWindowMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnWindowMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnKey);
}

WebInput::~WebInput() {
    emscripten_html5_remove_all_event_listeners();
}

FVector2 WebInput::ToStage(long x, long y) const {
    const FStage& stage = _platform.Stage();
    return WindowToStage(static_cast<float>(x), static_cast<float>(y), stage.GetWidth(),
                         stage.GetHeight());
}

bool WebInput::HandleTouch(int type, const EmscriptenTouchEvent& e) {
    FTouchTracker& touches = _platform.Touches();
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        const FVector2 at = ToStage(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: {
                // A finger the browser never ended (a lost event) is let go first.
                if (int old = _fingers.Find(t.identifier); old >= 0) touches.Cancel(old);
                _fingers.Release(t.identifier);
                touches.Press(_fingers.Take(t.identifier), at);
                break;
            }
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (int id = _fingers.Find(t.identifier); id >= 0) touches.Move(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                if (int id = _fingers.Find(t.identifier); id >= 0) touches.Release(id, at);
                _fingers.Release(t.identifier);
                break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                if (int id = _fingers.Find(t.identifier); id >= 0) touches.Cancel(id);
                _fingers.Release(t.identifier);
                break;
            default:
                break;
        }
    }
    return true;
}

bool WebInput::HandleMouse(int type, const EmscriptenMouseEvent& e, bool onCanvas) {
    FTouchTracker& touches = _platform.Touches();
    // Positions relative to the canvas, whichever element heard the event.
    const FVector2 at = onCanvas ? ToStage(e.targetX, e.targetY)
                                 : ToStage(std::lround(e.clientX - tavix_web_canvas_left(_canvas)),
                                           std::lround(e.clientY - tavix_web_canvas_top(_canvas)));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // The right button is a click of its own, no touch (the page keeps its menu away).
            if (e.button == 2 && onCanvas) {
                _platform.SignalSecondaryClick.Emit(at);
                return true;
            }
            if (e.button != 0) return false;
            if (_mouseDown) touches.Cancel(MOUSE_FINGER);
            _mouseDown = true;
            touches.Press(MOUSE_FINGER, at, true);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Held, the mouse drags as a finger would; free, it only points at things.
            if (_mouseDown) {
                touches.Move(MOUSE_FINGER, at);
            } else {
                touches.Hover(at);
            }
            return false;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e.button != 0 || !_mouseDown) return false;
            _mouseDown = false;
            touches.Release(MOUSE_FINGER, at);
            return false;
        default:
            return false;
    }
}

bool WebInput::HandleKey(const EmscriptenKeyboardEvent& e) {
    const WebKeyMeaning meaning =
        WebKeyFor(std::string_view(e.code), e.ctrlKey || e.altKey || e.metaKey);
    switch (meaning.action) {
        case WebKeyAction::None:
            return false;
        case WebKeyAction::ToggleFullscreen:
            if (!e.repeat && onToggleFullscreen) onToggleFullscreen();
            return true;
        case WebKeyAction::GameKey:
            if (!e.repeat) _platform.SignalKey.Emit(meaning.key);
            return true;
    }
    return false;
}

void WebInput::CancelAll() {
    _platform.Touches().CancelAll();
    _mouseDown = false;
    _fingers.Clear();
}

}  // namespace tavix
