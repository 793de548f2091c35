#pragma once
// The frame step every backend runs: how much game time a frame advances, and the frame itself
// (the platform's step, the behaviour, the draw list), so that a desktop window, the headless
// mode and a browser tab step the game the same way.
#include <algorithm>

#include "platform/FBehaviour.h"
#include "platform/Platform.h"

namespace tavix {

// The longest frame the game is handed: a stalled or suspended program never fast-forwards.
inline constexpr double MAX_FRAME_SECONDS = 0.1;

// Exactly fixedSeconds when that is set (above zero), otherwise the real time since the last
// frame, held to MAX_FRAME_SECONDS (and to zero when a clock goes back).
inline double FrameSeconds(double fixedSeconds, double realSeconds) {
    if (fixedSeconds > 0) return fixedSeconds;
    return std::clamp(realSeconds, 0.0, MAX_FRAME_SECONDS);
}

// One frame: touches, the frame signal, tweens and settings (Platform::AdvanceFrame), then the
// behaviour, then the draw list built from the scene as the frame left it.
inline const FDrawList& StepFrame(Platform& platform, FBehaviour* behaviour, float frameSeconds,
                                  double realSeconds) {
    platform.AdvanceFrame(frameSeconds, realSeconds);
    if (behaviour) behaviour->Update(frameSeconds);
    return platform.BuildDrawList();
}

}  // namespace tavix
