#pragma once
// Submits the core's draw list to an SDL renderer: SDL_RenderGeometry batched by page and
// shader, one texture a page (loaded on first use and kept). The frame is drawn into a texture
// of the output's size, then copied to the window: the additive-colour shader needs a
// destination alpha channel, which a window's picture need not have. There a quad's picture
// is drawn as it is, its alpha is stamped into the destination's alpha channel, and the tint's
// colour, drawn as plain geometry, is added in proportion to that alpha: the picture's
// silhouette lit in the tint's colour, with no second, white copy of the page.
// A frame that changed in part is drawn there only, clipped to it, over the picture kept. Where
// the window keeps its picture between frames (SdlRendererGlx) only that part is copied and
// shown, and a part without additive colours is drawn straight into the window.
#include <SDL_blendmode.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/FPixelImage.h"
#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FDrawList.h"
#include "platform/sdl/SdlRendererGlx.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace tavix {

// Cuts a quad whose edges run along the axes down to the viewport of the given half size
// (stage coordinates), texture coordinates included; false when none of it is on screen.
// Turned quads are kept whole.
bool ClipQuadToViewport(FDrawQuad& quad, float halfWidth, float halfHeight);

class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Loads every atlas page's picture now; false (each failure logged) if one cannot be had.
    bool PreparePages(const FAtlasManager& atlases);
    // Clears the frame to black and draws the list, then copies it to the output; the
    // stage's size maps stage units to the renderer's output pixels (more than one pixel per
    // unit on high-DPI screens). Given a part, only the quads that reach it are drawn, clipped
    // to it, over the frame drawn last, which gives the pixels of a whole frame; the whole
    // frame is drawn where none was kept (the first, a new size, no frame texture).
    void Render(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                float stageHeight, std::optional<FPixelRect> part = std::nullopt);
    // Shows what Render drew: a frame drawn in part only there where the window can show a
    // part and keep the rest (SdlRendererGlx), otherwise SDL's present of the whole window.
    void Present();
    // Drops the page textures; they are loaded again when next used.
    void ReleasePages();
    // The device has lost every texture: the pages are decoded again from their files when
    // next drawn (no copy of their pixels is kept) and the frame's texture is made anew.
    void DeviceLost();
    // How many geometry submissions the last Render made, and the part of the frame it drew.
    int LastBatchCount() const { return _batches; }
    const FPixelRect& LastDrawn() const { return _drawn; }

    // The page's texture made from its picture; null (with one log line) when SDL refuses.
    SDL_Texture* MakePageTexture(const FPixelImage& picture, const std::string& name);

  private:
    struct PageTexture {
        std::filesystem::path file;
        SDL_Texture* texture = nullptr;
        bool failed = false;
    };
    SDL_Texture* TextureFor(int page, const FAtlasManager& atlases);
    // Draws into the frame's texture, made anew when the output's size changed; false (with
    // one log line) when there can be none, and the frame is then drawn straight to the output.
    bool DrawIntoFrameTexture(int width, int height);
    // The target of outW × outH pixels cleared within `_drawn` and the list drawn there
    // (DrawQuads).
    void DrawPart(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                  float stageHeight, int outW, int outH, bool withLight);
    // The list drawn over the target of outW × outH pixels, only the quads that reach
    // `_drawn`; additive colours only withLight (a target with an alpha channel).
    void DrawQuads(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                   float stageHeight, int outW, int outH, bool withLight);
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, SDL_BlendMode mode);

    SDL_Renderer* _renderer;
    std::vector<PageTexture> _pages;
    SDL_Texture* _frame = nullptr;
    int _frameWidth = 0, _frameHeight = 0;
    bool _frameKept = false;  // the frame texture holds the frame drawn last, but for _behind
    FPixelRect _behind;       // where parts were drawn straight into the window since
    FPixelRect _drawn;
    // Whether the window can show parts of its picture (and then keeps the rest), whether it
    // holds the frame drawn last (no swap since), whether the next present shows a part, and
    // the part of the window the frame was copied to.
    SdlRendererGlx _glx;
    bool _showParts = false;
    bool _windowKept = false;
    bool _presentPart = false;
    FPixelRect _copied;
    int _outputHeight = 0;
    bool _loggedFrame = false;
    bool _canLight = true;  // the renderer takes the blend modes of the additive colour
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _lightVertices;
    std::vector<int> _indices;
    int _batches = 0;
    bool _loggedBadPage = false;
};

}  // namespace tavix
