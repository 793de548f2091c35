#pragma once
// Turns pointer events (press, move, release, cancel per finger) into each frame's touches
// with their phases, deltas and tap counts. Backends and scripted input feed it.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input/FTouch.h"

namespace tavix {

class FTouchTracker {
  public:
    // A second press within this time and distance of the last release counts as another tap.
    static constexpr double MULTI_TAP_SECONDS = 0.35;
    static constexpr float MULTI_TAP_DISTANCE = 12;

    // mouse: the press is a mouse button's, and so are the touch's later phases.
    void Press(int fingerId, FVector2 position, bool mouse = false);
    void Move(int fingerId, FVector2 position);
    void Release(int fingerId, FVector2 position);
    void Release(int fingerId);
    void Cancel(int fingerId);
    void CancelAll();
    bool IsDown(int fingerId) const { return _fingers.count(fingerId) != 0; }

    // A pointer that moves with no button held (a desktop mouse over the window). Only the
    // last position of a frame counts; it is no touch and reaches no touch target.
    void Hover(FVector2 position) { _hover = position; }
    // The position hovered since the last call, or none when the pointer did not move.
    std::optional<FVector2> TakeHover() { return std::exchange(_hover, std::nullopt); }

    // The touches of the frame that lasted frameSeconds; held fingers that did not move are
    // reported stationary.
    std::vector<FTouch> TakeFrameTouches(float frameSeconds);

  private:
    struct Finger {
        FVector2 position;
        FVector2 lastReported;
        int tapCount = 1;
        bool began = false;  // pressed this frame, not yet reported
        bool mouse = false;
        bool moved = false;
        float sinceReport = 0;
    };
    std::map<int, Finger> _fingers;
    std::optional<FVector2> _hover;
    std::vector<FTouch> _finished;       // ended or cancelled this frame
    std::vector<FTouch> _pendingBegins;  // pressed and released in one frame
    std::vector<FTouch> _endsNextFrame;  // their ends, reported a frame after the press
    std::vector<FTouch> _endsThisFrame;
    double _clock = 0;
    double _lastReleaseTime = -1000;
    FVector2 _lastReleasePosition;
    int _lastTapCount = 0;
};

}  // namespace tavix
