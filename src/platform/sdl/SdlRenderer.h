#pragma once
// Submits the core's draw list to an SDL renderer: SDL_RenderGeometry batched by page and
// shader, with a white-silhouette copy of each page drawn additively for the additive-colour
// shader. Page textures are loaded on first use and kept.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FDrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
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

    // Clears the target to black and draws the list; the stage's size maps stage units to the
    // renderer's output pixels (more than one pixel per unit on high-DPI screens).
    // Loads every atlas page's picture now; false (each failure logged) if one cannot be had.
    bool PreparePages(const FAtlasManager& atlases);
    void Render(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                float stageHeight);
    // Drops the page textures; they are loaded again when next used.
    void ReleasePages();
    // How many geometry submissions the last Render made.
    int LastBatchCount() const { return _batches; }

    // Makes the two textures of a page from its picture: the picture itself and its white
    // silhouette (every pixel white, alpha kept). False (with one log line) when SDL refuses.
    bool MakePageTextures(SDL_Surface* picture, SDL_Texture*& texture, SDL_Texture*& silhouette,
                          const std::string& name);

  private:
    struct PageTextures {
        std::filesystem::path file;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        bool failed = false;
    };
    const PageTextures* TexturesFor(int page, const FAtlasManager& atlases);
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);

    SDL_Renderer* _renderer;
    std::vector<PageTextures> _pages;
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _silhouetteVertices;
    std::vector<int> _indices;
    int _batches = 0;
    bool _loggedBadPage = false;
};

}  // namespace tavix
