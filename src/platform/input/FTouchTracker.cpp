/*
 * Gathers pointer events between frames, which TakeFrameTouches then drains into one list of
 * touches. Press and Move record a held finger's state, while a release or cancel takes the finger
 * out and queues any closing touch. The clock behind tap counting advances only in
 * TakeFrameTouches, so that is to be called once a frame with the frame's length.
 */
#include "platform/input/FTouchTracker.h"

namespace tavix {

void FTouchTracker::Press(int fingerId, FVector2 position, bool mouse) {
    if (_fingers.count(fingerId)) Release(fingerId, position);
    Finger f;
    f.mouse = mouse;
    f.position = position;
    f.lastReported = position;
    f.began = true;
    // After a single tap released at clock 1.0, a press at 1.3 no more than 12 units away gets tap
    // count 2; at 1.4 it starts again from 1.
    bool again = _clock - _lastReleaseTime <= MULTI_TAP_SECONDS &&
                 (position - _lastReleasePosition).Length() <= MULTI_TAP_DISTANCE;
    f.tapCount = again ? _lastTapCount + 1 : 1;
    _fingers[fingerId] = f;
}

void FTouchTracker::Move(int fingerId, FVector2 position) {
    auto it = _fingers.find(fingerId);
    if (it == _fingers.end()) return;
    it->second.position = position;
    it->second.moved = true;
}

void FTouchTracker::Release(int fingerId, FVector2 position) {
    // Moving first lets the closing touch carry the final position and delta.
    Move(fingerId, position);
    Release(fingerId);
}

void FTouchTracker::Release(int fingerId) {
    auto it = _fingers.find(fingerId);
    if (it == _fingers.end()) return;
    Finger& f = it->second;
    FTouch ended{fingerId,      f.position, f.position - f.lastReported,
                 f.sinceReport, f.tapCount, FTouchPhase::Ended,
                 f.mouse};
    if (f.began) {
        // Pressed and released within one frame (a touchpad's tap): the press this frame, the
        // end the next, so that a finger has one phase a frame, as a screen that reads only a
        // frame's first touch needs.
        FTouch began{fingerId, f.lastReported, {}, 0, f.tapCount, FTouchPhase::Began, f.mouse};
        _pendingBegins.push_back(began);
        _endsNextFrame.push_back(ended);
    } else {
        _finished.push_back(ended);
    }
    _lastReleaseTime = _clock;
    _lastReleasePosition = f.position;
    _lastTapCount = f.tapCount;
    _fingers.erase(it);
}

void FTouchTracker::Cancel(int fingerId) {
    auto it = _fingers.find(fingerId);
    if (it == _fingers.end()) return;
    Finger& f = it->second;
    // A press not yet reported vanishes without a trace. The last release is left as it was, so a
    // cancelled touch adds nothing to a multi-tap.
    if (!f.began) {
        _finished.push_back({fingerId, f.position, f.position - f.lastReported, f.sinceReport,
                             f.tapCount, FTouchPhase::Canceled, f.mouse});
    }
    _fingers.erase(it);
}

void FTouchTracker::CancelAll() {
    while (!_fingers.empty())
        Cancel(_fingers.begin()->first);
}

std::vector<FTouch> FTouchTracker::TakeFrameTouches(float frameSeconds) {
    _clock += frameSeconds;
    // Delayed ends come first, so an id pressed again since then ends before it begins anew.
    std::vector<FTouch> touches = std::move(_endsThisFrame);
    _endsThisFrame = std::move(_endsNextFrame);
    _endsNextFrame.clear();
    for (auto& t : _pendingBegins)
        touches.push_back(t);
    _pendingBegins.clear();
    for (auto& [id, f] : _fingers) {
        f.sinceReport += frameSeconds;
        FTouch t{id,
                 f.position,
                 f.position - f.lastReported,
                 f.sinceReport,
                 f.tapCount,
                 FTouchPhase::Stationary,
                 f.mouse};
        if (f.began) {
            t.phase = FTouchPhase::Began;
            t.deltaPosition = {};
            f.began = false;
        } else if (f.moved && !(f.position == f.lastReported)) {
            // A finger that moved and came back within the frame stays Stationary.
            t.phase = FTouchPhase::Moved;
        }
        f.moved = false;
        f.lastReported = f.position;
        f.sinceReport = 0;
        touches.push_back(t);
    }
    for (auto& t : _finished)
        touches.push_back(t);
    _finished.clear();
    return touches;
}

}  // namespace tavix
