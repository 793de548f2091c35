#include "platform/render/FShownFrame.h"

#include <algorithm>
#include <cmath>

namespace tavix {

namespace {

// The pixels a quad may touch, as floating-point bounds, grown by what it covers; false when
// its corners are not all finite (it may then touch anything).
class PixelBounds {
  public:
    explicit PixelBounds(const FFrameSize& size)
        : _halfW(size.stageWidth / 2),
          _halfH(size.stageHeight / 2),
          _sx(static_cast<double>(size.pixelWidth) / size.stageWidth),
          _sy(static_cast<double>(size.pixelHeight) / size.stageHeight) {}

    bool Add(const FDrawQuad& q) {
        // A renderer may take the quad as the parallelogram of its first, second and fourth
        // corners: that one's last corner counts as well.
        const FVector2 implied = q.corners[1] + q.corners[3] - q.corners[0];
        for (const FVector2& c :
             {q.corners[0], q.corners[1], q.corners[2], q.corners[3], implied}) {
            const double x = (static_cast<double>(c.x) + _halfW) * _sx;
            const double y = (_halfH - static_cast<double>(c.y)) * _sy;
            if (!std::isfinite(x) || !std::isfinite(y)) return false;
            _minX = std::min(_minX, x);
            _maxX = std::max(_maxX, x);
            _minY = std::min(_minY, y);
            _maxY = std::max(_maxY, y);
        }
        return true;
    }

    // Rounded outward by a pixel more than needed (what a renderer's rounding may add),
    // clipped to the target.
    FPixelRect Clipped(int width, int height) const {
        if (_minX > _maxX) return {};
        auto clamp = [](double v, int hi) {
            return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi)));
        };
        FPixelRect r{clamp(std::floor(_minX) - 1, width), clamp(std::floor(_minY) - 1, height),
                     clamp(std::ceil(_maxX) + 1, width), clamp(std::ceil(_maxY) + 1, height)};
        return r.Empty() ? FPixelRect{} : r;
    }

  private:
    double _halfW, _halfH, _sx, _sy;
    double _minX = INFINITY, _maxX = -INFINITY, _minY = INFINITY, _maxY = -INFINITY;
};

}  // namespace

FFrameChange FShownFrame::Compare(const FDrawList& list, const FFrameSize& size) {
    const std::vector<FDrawQuad>& now = list.quads;
    const bool sameSize = _known && size == _size;
    // Exact equality: a quad that moved by the least amount may have moved a pixel.
    if (sameSize && now == _quads) return {};
    const FPixelRect whole{0, 0, size.pixelWidth, size.pixelHeight};
    FFrameChange change{FFrameChange::Kind::Whole, whole};
    if (sameSize && size.stageWidth > 0 && size.stageHeight > 0) {
        PixelBounds bounds(size);
        bool bounded = true;
        if (now.size() == _quads.size()) {
            // The same quads but some changed in place: those, before and after.
            for (size_t i = 0; i < now.size() && bounded; ++i) {
                if (now[i] != _quads[i]) bounded = bounds.Add(now[i]) && bounds.Add(_quads[i]);
            }
        } else {
            // Quads came or went: all but the run they share at each end.
            const size_t shorter = std::min(now.size(), _quads.size());
            size_t head = 0, tail = 0;
            while (head < shorter && now[head] == _quads[head])
                ++head;
            while (tail < shorter - head &&
                   now[now.size() - 1 - tail] == _quads[_quads.size() - 1 - tail])
                ++tail;
            for (size_t i = head; i + tail < now.size() && bounded; ++i)
                bounded = bounds.Add(now[i]);
            for (size_t i = head; i + tail < _quads.size() && bounded; ++i)
                bounded = bounds.Add(_quads[i]);
        }
        if (bounded) {
            change.region = bounds.Clipped(size.pixelWidth, size.pixelHeight);
            const double area = static_cast<double>(change.region.Width()) * change.region.Height();
            if (change.region.Empty()) {
                // Changes off the target only: the picture shown is this frame's already.
                change = {};
            } else if (area <= LARGEST_PART * static_cast<double>(whole.Width()) * whole.Height()) {
                change.kind = FFrameChange::Kind::Part;
            } else {
                change.region = whole;
            }
        }
    }
    _quads.assign(now.begin(), now.end());
    _size = size;
    _known = true;
    return change;
}

}  // namespace tavix
