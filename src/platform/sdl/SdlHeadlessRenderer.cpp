/*
 * Draws a frame's list in software into an SDL surface. Render first has PreparePages load the
 * pictures of new or changed atlas pages, then works out which area to redraw and lets _soft draw
 * into the surface's pixels. _files and _failed run parallel to the atlas's pages, and _kept tells
 * whether the surface holds a frame that a partial redraw can build on.
 */
#include "platform/sdl/SdlHeadlessRenderer.h"

#include <algorithm>
#include <future>
#include <string>

#include "platform/render/FMipLevels.h"
#include "platform/sdl/SdlPagePicture.h"
#include "platform/util/Log.h"

namespace tavix {

bool SdlHeadlessRenderer::PreparePages(const FAtlasManager& atlases) {
    const auto& pages = atlases.Pages();
    // Most frames: every page as it was.
    bool same = _files.size() == pages.size();
    for (size_t i = 0; same && i < pages.size(); ++i)
        same = !_files[i].empty() && _files[i] == pages[i].imageFile;
    // A failed page also has its file recorded, so it is not read or logged again each frame, but
    // the result stays false until its file changes or the pages are released.
    if (same) return std::find(_failed.begin(), _failed.end(), true) == _failed.end();
    _files.resize(pages.size());
    _failed.resize(pages.size(), false);
    struct Loaded {
        FPixelImage image;
        std::vector<FPixelImage> levels;
        std::string message;
    };
    // A page that needs no loading leaves its future invalid, which the collecting loop tests for.
    std::vector<std::future<Loaded>> loads(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (_files[i] == pages[i].imageFile && !_files[i].empty()) continue;
        _files[i] = pages[i].imageFile;
        // The thread works on its own copy, so it does not refer to the atlas manager's list.
        const FAtlasPage page = pages[i];
        loads[i] = std::async(std::launch::async, [page] {
            Loaded loaded;
            loaded.image = LoadPagePicture(page, loaded.message);
            if (!loaded.image.Empty()) loaded.levels = MakeMipLevels(loaded.image);
            // SDL keeps its error text per thread; this thread is not one of SDL's own.
            SDL_TLSCleanup();
            return loaded;
        });
    }
    bool ok = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (loads[i].valid()) {
            // Waits for that page's thread. Results are handed to _soft here, on the calling
            // thread, so the loading threads do not share it.
            Loaded loaded = loads[i].get();
            if (!loaded.message.empty()) Log::Write(loaded.message);
            _failed[i] = loaded.image.Empty();
            _soft.SetPage(static_cast<int>(i), std::move(loaded.image), std::move(loaded.levels));
        }
        ok = ok && !_failed[i];
    }
    return ok;
}

// Emptying _files is what makes the next PreparePages treat every page as unread.
void SdlHeadlessRenderer::ReleasePages() {
    _soft.ClearPages();
    _files.clear();
    _failed.clear();
}

void SdlHeadlessRenderer::Render(const FDrawList& list, const FAtlasManager& atlases,
                                 float stageWidth, float stageHeight,
                                 std::optional<FPixelRect> part) {
    PreparePages(atlases);
    _drawn = {};
    if (!_target) return;
    _drawn = {0, 0, _target->w, _target->h};
    if (part && _kept) {
        // Clips the part to the surface: from -10 to 50 across becomes 0 to 50. A part wholly
        // outside would come out inverted, so it is reset to an empty rectangle.
        _drawn = {std::max(part->left, 0), std::max(part->top, 0),
                  std::min(part->right, _target->w), std::min(part->bottom, _target->h)};
        if (_drawn.Empty()) _drawn = {};
    }
    if (SDL_MUSTLOCK(_target)) SDL_LockSurface(_target);
    // SDL gives the pitch in bytes, the target wants pixels: 2560 bytes are 640 pixels. Rows may
    // be padded, so the width cannot stand in for it.
    FPixelTarget target{static_cast<uint32_t*>(_target->pixels), _target->w, _target->h,
                        _target->pitch / static_cast<int>(sizeof(uint32_t))};
    _soft.RenderPart(list, target, stageWidth, stageHeight, _drawn);
    if (SDL_MUSTLOCK(_target)) SDL_UnlockSurface(_target);
    _kept = true;
}

}  // namespace tavix
