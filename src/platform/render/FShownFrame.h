#pragma once
// What a backend last put on the screen, so that a frame that would draw the very same picture
// is neither drawn nor presented: a still menu then costs the processor and the graphics chip
// nothing. Every backend asks before it draws.
#include <vector>

#include "platform/scene/FDrawList.h"

namespace tavix {

// Where a frame is drawn: the stage's size, and the target's size in pixels.
struct FFrameSize {
    float stageWidth = 0, stageHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;
    constexpr bool operator==(const FFrameSize&) const = default;
};

class FShownFrame {
  public:
    // True when the frame must be drawn: its quads or its size differ from the frame drawn last,
    // or nothing is known to be on the screen (none drawn yet, or Forget since). The frame is
    // then taken as the one shown; a caller that answers true must draw it.
    bool NeedsDrawing(const FDrawList& list, const FFrameSize& size);
    // The screen no longer shows the last frame drawn (the window was exposed or resized, the
    // graphics context lost, the picture wanted for a screenshot): the next one is drawn
    // whatever it holds.
    void Forget() { _known = false; }

  private:
    std::vector<FDrawQuad> _quads;
    FFrameSize _size;
    bool _known = false;
};

}  // namespace tavix
