#include "platform/render/FShownFrame.h"

namespace tavix {

bool FShownFrame::NeedsDrawing(const FDrawList& list, const FFrameSize& size) {
    // Exact equality: a quad that moved by the least amount may have moved a pixel.
    if (_known && size == _size && list.quads == _quads) return false;
    _quads.assign(list.quads.begin(), list.quads.end());
    _size = size;
    _known = true;
    return true;
}

}  // namespace tavix
