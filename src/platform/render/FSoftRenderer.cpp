/*
 * Draws a list of textured quads into a pixel buffer on the processor. Pages are set first and
 * kept with their smaller copies; a render then works in two stages. On the calling thread,
 * RenderPart turns each quad that can show into target-pixel geometry, a tint, a mode and a page,
 * and drops what a later opaque quad hides. Then DrawBandOfRows clears and draws separate bands of
 * rows, on the workers when the part is large enough. The bands share the prepared quads, the
 * target and the part, and only read them.
 */
#include "platform/render/FSoftRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/FMipLevels.h"
#include "platform/render/SoftSpans.h"

namespace tavix {

using namespace soft;

// A quad ready to be drawn band by band.
struct FSoftRenderer::PreparedQuad {
    QuadGeometry geometry;
    Tint tint;
    Mode mode;
    // Points into _pages or _levels, so it holds only until a page is set or cleared.
    const FPixelImage* page;
};

namespace {

// Turns the quad's run-time filter flag into a template argument, so the pixel loops carry no
// filter test. Rows are limited by the band, columns by the part.
template <Mode M>
void DrawBand(const QuadGeometry& g, const FPixelImage& page, const FPixelTarget& target,
              const Tint& tint, int bandFirst, int bandEnd, const FPixelRect& part) {
    if (g.nearest) {
        DrawRows<M, Filter::Nearest>(g, page, target, tint, bandFirst, bandEnd, part.left,
                                     part.right);
    } else {
        DrawRows<M, Filter::Linear>(g, page, target, tint, bandFirst, bandEnd, part.left,
                                    part.right);
    }
}

// Whether the quad lies along the axes and reaches past every edge of the target.
bool CoversTarget(const FDrawQuad& q, const FPixelTarget& target, float halfW, float halfH,
                  float sx, float sy) {
    // The edges must be exactly axis-aligned; quarter turns pass too, with the two edges' roles
    // swapped.
    const FVector2 e1 = q.corners[1] - q.corners[0], e2 = q.corners[3] - q.corners[0];
    const bool alongAxes = (e1.y == 0 && e2.x == 0) || (e1.x == 0 && e2.y == 0);
    if (!alongAxes) return false;
    const FExtent e = ExtentOf(q.corners);
    return (e.minX + halfW) * sx <= 0 && (e.maxX + halfW) * sx >= target.width &&
           (halfH - e.maxY) * sy <= 0 && (halfH - e.minY) * sy >= target.height;
}

}  // namespace

// The band callback captures this, so it relies on the object staying at one address; copying is
// deleted.
FSoftRenderer::FSoftRenderer(int workerThreads)
    : _workers(workerThreads), _drawBand([this](int band) { DrawBandOfRows(band); }) {}

// Defined here because PreparedQuad, held in a vector member, is complete only in this file.
FSoftRenderer::~FSoftRenderer() = default;

// The smaller copies are made before the picture is moved away.
void FSoftRenderer::SetPage(int index, FPixelImage picture) {
    std::vector<FPixelImage> levels = MakeMipLevels(picture);
    SetPage(index, std::move(picture), std::move(levels));
}

void FSoftRenderer::SetPage(int index, FPixelImage picture,
                            std::vector<FPixelImage> smallerLevels) {
    if (index < 0) return;
    const size_t at = static_cast<size_t>(index);
    if (_pages.size() <= at) {
        _pages.resize(at + 1);
        _levels.resize(at + 1);
    }
    _pages[at] = std::move(picture);
    _levels[at] = std::move(smallerLevels);
    // Answers are keyed by page index and texel rectangle, not by picture, so those for a replaced
    // picture would be stale.
    _opaque.clear();
}

const FPixelImage* FSoftRenderer::Page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _pages.size()) return nullptr;
    const FPixelImage& page = _pages[static_cast<size_t>(index)];
    return page.Empty() ? nullptr : &page;
}

// The texel rectangle is rounded outward: u from 0.1 to 0.5 on a page 64 wide gives columns 6 up
// to, but not including, 32. An empty rectangle counts as not opaque. The scan stops at the first
// texel whose alpha is below 255.
bool FSoftRenderer::IsOpaque(int pageIndex, const FDrawQuad& q) {
    const FPixelImage* page = Page(pageIndex);
    if (!page) return false;
    const FExtent uv = ExtentOf(q.uv);
    const float u0 = uv.minX, u1 = uv.maxX, v0 = uv.minY, v1 = uv.maxY;
    // The texel rectangle: blending at its edges stays inside it.
    const int x0 = std::clamp(static_cast<int>(std::floor(u0 * page->width)), 0, page->width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * page->width)), 0, page->width);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0 * page->height)), 0, page->height);
    const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * page->height)), 0, page->height);
    const std::array<int, 5> key{pageIndex, x0, y0, x1, y1};
    if (auto known = _opaque.find(key); known != _opaque.end()) return known->second;
    bool opaque = x0 < x1 && y0 < y1;
    for (int y = y0; y < y1 && opaque; ++y) {
        for (int x = x0; x < x1 && opaque; ++x)
            opaque = (page->At(x, y) >> 24) == 255;
    }
    _opaque.emplace(key, opaque);
    return opaque;
}

void FSoftRenderer::Render(const FDrawList& list, const FPixelTarget& target, float stageWidth,
                           float stageHeight) {
    RenderPart(list, target, stageWidth, stageHeight, {0, 0, target.width, target.height});
}

void FSoftRenderer::RenderPart(const FDrawList& list, const FPixelTarget& target, float stageWidth,
                               float stageHeight, const FPixelRect& part) {
    // Reset before the early return, so a render with nothing to draw reports 0 quads.
    _drawn = 0;
    _prepared.clear();
    _part = {std::max(part.left, 0), std::max(part.top, 0), std::min(part.right, target.width),
             std::min(part.bottom, target.height)};
    if (!target.pixels || _part.Empty()) return;
    const bool stageOk = stageWidth > 0 && stageHeight > 0;
    const float sx = stageOk ? target.width / stageWidth : 0;
    const float sy = stageOk ? target.height / stageHeight : 0;
    const float halfW = stageWidth / 2, halfH = stageHeight / 2;
    // With a stage size that is not positive no quad is prepared, yet the bands below still clear
    // the part to black.
    for (size_t i = 0; stageOk && i < list.quads.size(); ++i) {
        const FDrawQuad& q = list.quads[i];
        PreparedQuad p;
        p.tint = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a), 0};
        p.tint.rgb = p.tint.r << 16 | p.tint.g << 8 | p.tint.b;
        p.page = Page(q.page);
        if (p.tint.a == 0 || !p.page) continue;
        // Geometry is made against the whole target, not the part, so a pixel gets the same texel
        // position in a partial render as in a full one.
        if (!p.geometry.Make(q, *p.page, target, halfW, halfH, sx, sy)) continue;
        if (p.geometry.endRow <= _part.top || p.geometry.firstRow >= _part.bottom ||
            p.geometry.endColumn <= _part.left || p.geometry.firstColumn >= _part.right)
            continue;
        if (p.geometry.level > 0) {
            // Shrunk to a half or less: from the smaller copy with one to two texels a pixel.
            const auto& levels = _levels[static_cast<size_t>(q.page)];
            // A page may have fewer copies than the quad asks for: level 5 with three copies uses
            // level 3, and with none the page itself stays.
            const int level = std::min(p.geometry.level, static_cast<int>(levels.size()));
            if (level > 0) p.page = &levels[static_cast<size_t>(level - 1)];
            // Must follow the change of page, since the texel rectangle is held to the new image's
            // size.
            p.geometry.UseLevel(level, *p.page);
        }
        // Additive is tested first, as a white tint there still adds its colour; otherwise white
        // skips the multiplication.
        p.mode = q.shader == FShader::AdditiveColor                      ? Mode::Additive
                 : p.tint.r == 255 && p.tint.g == 255 && p.tint.b == 255 ? Mode::White
                                                                         : Mode::Tinted;
        // An opaque picture over the whole target hides everything drawn before it.
        if (p.tint.a == 255 && CoversTarget(q, target, halfW, halfH, sx, sy) && IsOpaque(q.page, q))
            _prepared.clear();
        // Added after the clearing, so the covering quad itself stays as the first one drawn.
        _prepared.push_back(p);
    }
    _drawn = static_cast<int>(_prepared.size());

    // Bands of rows, each cleared and drawn on its own: every pixel still sees the quads in
    // list order, whichever thread draws its band.
    _target = target;
    // Rounded up: 20 rows make 3 bands, the last of 4 rows.
    const int bands = (_part.Height() + BAND_ROWS - 1) / BAND_ROWS;
    if (_part.Width() * _part.Height() < SMALL_PART_PIXELS) {
        for (int band = 0; band < bands; ++band)
            DrawBandOfRows(band);
    } else {
        _workers.Run(bands, _drawBand);
    }
}

void FSoftRenderer::DrawBandOfRows(int band) {
    const FPixelTarget& target = _target;
    // Bands count from the part's top: with top 10, band 2 starts at row 26.
    const int first = _part.top + band * BAND_ROWS;
    const int end = std::min(_part.bottom, first + BAND_ROWS);
    for (int row = first; row < end; ++row) {
        // The pitch counts pixels, not bytes, as it steps a pointer to 32-bit values.
        uint32_t* line = target.pixels + static_cast<size_t>(row) * target.pitch;
        std::fill(line + _part.left, line + _part.right, OPAQUE);
    }
    for (const PreparedQuad& p : _prepared) {
        if (p.geometry.endRow <= first || p.geometry.firstRow >= end) continue;
        switch (p.mode) {
            case Mode::White:
                DrawBand<Mode::White>(p.geometry, *p.page, target, p.tint, first, end, _part);
                break;
            case Mode::Tinted:
                DrawBand<Mode::Tinted>(p.geometry, *p.page, target, p.tint, first, end, _part);
                break;
            case Mode::Additive:
                DrawBand<Mode::Additive>(p.geometry, *p.page, target, p.tint, first, end, _part);
                break;
        }
    }
}

}  // namespace tavix
