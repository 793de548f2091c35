#pragma once
// The headless mode's renderer (and a window's, where SDL has only its own software renderer):
// the core's software renderer drawing straight into an off-screen ARGB surface, with each atlas
// page's picture read from its PNG file (all pages at once, each on its own thread) before the
// first frame that needs them.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/render/FSoftRenderer.h"
#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FDrawList.h"

namespace tavix {

class SdlHeadlessRenderer {
  public:
    // The surface (32-bit ARGB) stays the caller's and must outlive the renderer; the worker
    // threads help draw each frame.
    explicit SdlHeadlessRenderer(SDL_Surface* target,
                                 int workerThreads = FWorkers::DefaultThreadCount())
        : _target(target), _soft(workerThreads) {}

    // Reads the pictures of the atlas pages not read yet, or whose file changed (the atlases
    // were reloaded); false if one cannot be had. Each failure is logged once.
    bool PreparePages(const FAtlasManager& atlases);
    // Clears the surface to black and draws the list over it, the stage stretched over the
    // whole surface. Given a part, only that part is drawn again, over the frame drawn last
    // (the whole surface when it holds none: the first frame, a new surface).
    void Render(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                float stageHeight, std::optional<FPixelRect> part = std::nullopt);
    // The part of the surface the last Render drew.
    const FPixelRect& LastDrawn() const { return _drawn; }
    // Forgets the pictures; they are read again when next needed.
    void ReleasePages();
    // Draws into another surface from now on (a window's picture after a resize).
    void SetTarget(SDL_Surface* target) {
        _target = target;
        _kept = false;
    }

  private:
    SDL_Surface* _target;
    bool _kept = false;  // the target holds the frame drawn last
    FPixelRect _drawn;
    FSoftRenderer _soft;
    std::vector<std::filesystem::path> _files;  // per page: the file its picture came from
    std::vector<bool> _failed;
};

}  // namespace tavix
