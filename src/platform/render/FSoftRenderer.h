#pragma once
// Draws the core's draw list into pixels in memory without any graphics device: the renderer
// of the headless mode (tests, screenshots, automation). Every quad is a parallelogram in
// screen space; each screen pixel whose centre lies inside takes the page texel under it
// (nearest texel), modulated by the tint and alpha blended, or for the additive-colour shader
// with the tint's colour added first. The target is drawn in bands of rows spread over a few
// worker threads; every pixel sees the quads in list order, so the picture is the same
// whatever the number of threads.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/render/FPixelImage.h"
#include "platform/scene/FDrawList.h"
#include "platform/util/FWorkers.h"

namespace tavix {

class FSoftRenderer {
  public:
    explicit FSoftRenderer(int workerThreads = FWorkers::DefaultThreadCount());
    ~FSoftRenderer();
    FSoftRenderer(const FSoftRenderer&) = delete;
    FSoftRenderer& operator=(const FSoftRenderer&) = delete;

    // The picture of a page, as the draw list's page index names it; replaces an earlier one.
    // Its smaller copies (FMipLevels.h) are made here unless the caller made them already.
    void SetPage(int index, FPixelImage picture);
    void SetPage(int index, FPixelImage picture, std::vector<FPixelImage> smallerLevels);
    // Null when the page has no picture (quads on it are not drawn).
    const FPixelImage* Page(int index) const;
    void ClearPages() {
        _pages.clear();
        _levels.clear();
        _opaque.clear();
    }

    // Clears the target to opaque black and draws the list; the stage's size (origin at its
    // centre, y up) is stretched over the whole target.
    void Render(const FDrawList& list, const FPixelTarget& target, float stageWidth,
                float stageHeight);
    // The same within `part` of the target only, the pixels elsewhere left as they are: those
    // of the part come out as a whole Render makes them.
    void RenderPart(const FDrawList& list, const FPixelTarget& target, float stageWidth,
                    float stageHeight, const FPixelRect& part);
    // How many quads of the last Render reached the target (or the part) and were not hidden.
    int LastDrawnQuads() const { return _drawn; }

  private:
    struct PreparedQuad;
    static constexpr int BAND_ROWS = 8;
    // A part of fewer pixels is drawn on the calling thread alone: waking the workers would
    // cost more than they save.
    static constexpr int SMALL_PART_PIXELS = 128 * 128;
    void DrawBandOfRows(int band);
    // Whether every texel under the quad is opaque; worked out once per picture and kept.
    bool IsOpaque(int page, const FDrawQuad& quad);

    std::vector<FPixelImage> _pages;
    std::vector<std::vector<FPixelImage>> _levels;  // per page: its levels 1, 2, …
    std::map<std::array<int, 5>, bool> _opaque;
    std::vector<PreparedQuad> _prepared;
    FWorkers _workers;
    FPixelTarget _target;  // of the Render under way
    FPixelRect _part;      // the part of it drawn, in bands of rows from its top
    std::function<void(int)> _drawBand;
    int _drawn = 0;
};

}  // namespace tavix
