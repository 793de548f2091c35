#pragma once
// What a backend last put on the screen, so that a frame that would draw the very same picture
// is neither drawn nor presented, and one that changes a small part of it draws that part only:
// a still menu then costs the processor and the graphics chip nothing, and a blinking button
// little more. Every backend asks before it draws.
#include <vector>

#include "platform/render/FPixelImage.h"
#include "platform/scene/FDrawList.h"

namespace tavix {

// Where a frame is drawn: the stage's size, and the target's size in pixels.
struct FFrameSize {
    float stageWidth = 0, stageHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;
    constexpr bool operator==(const FFrameSize&) const = default;
};

// What a frame must draw over the picture shown.
struct FFrameChange {
    enum class Kind {
        None,  // the picture shown is the frame's: nothing to draw or present
        Part,  // only `region` differs: draw the frame there, over the picture kept elsewhere
        Whole  // draw all of it (`region` is then the whole target)
    };
    Kind kind = Kind::None;
    FPixelRect region;
};

class FShownFrame {
  public:
    // A part larger than this share of the target is drawn whole.
    static constexpr float LARGEST_PART = 0.5f;

    // Compares the frame with the one drawn last. Only the pixels a quad that differs covers
    // (in the old list or the new, its bounds rounded outward by a pixel) can differ, so the
    // change is the union of those bounds, clipped to the target (None when that is empty: no
    // quad differs, or only quads off the target). The whole frame when nothing is known to be
    // on the screen (none drawn yet, or Forget since), when the size changed, or when the part
    // would be large. The frame is then taken as the one shown: a caller given Part or Whole
    // must draw it.
    FFrameChange Compare(const FDrawList& list, const FFrameSize& size);
    // Compare for a backend that always draws whole frames: true when anything is to be drawn.
    bool NeedsDrawing(const FDrawList& list, const FFrameSize& size) {
        return Compare(list, size).kind != FFrameChange::Kind::None;
    }
    // The screen no longer shows the last frame drawn (the window was exposed or resized, the
    // graphics context lost, the picture wanted for a screenshot): the next one is drawn whole
    // whatever it holds.
    void Forget() { _known = false; }

  private:
    std::vector<FDrawQuad> _quads;
    FFrameSize _size;
    bool _known = false;
};

}  // namespace tavix
