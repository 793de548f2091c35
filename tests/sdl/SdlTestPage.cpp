/*
 * Paints a 64 × 64 page of flat colour blocks in memory, saves it as a PNG in the given directory
 * and passes a matching JSON atlas text to the shared atlas manager. The block positions in the
 * painting and in the frame table are written separately and have to agree. PixelAt and StagePixel
 * read a surface back, the second by turning a stage point into a pixel for the first.
 */
#include "SdlTestPage.h"

#include <SDL_image.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/scene/FAtlasManager.h"

namespace tavix::test {

namespace {

constexpr int PAGE = 64;

void Fill(SDL_Surface* s, int x, int y, int w, int h, Rgba c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r,
                 SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                             static_cast<Uint8>(c.b), static_cast<Uint8>(c.a)));
}

nlohmann::json Frame(int x, int y, int w, int h) {
    return {{"frame", {{"x", x}, {"y", y}, {"w", w}, {"h", h}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", w}, {"h", h}}},
            {"sourceSize", {{"w", w}, {"h", h}}}};
}

}  // namespace

bool LoadSdlTestPage(const std::filesystem::path& dir, const std::string& pageName) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, PAGE, PAGE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) return false;
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
    Fill(page, 0, 0, PAGE, PAGE, {0, 0, 0, 0});
    Fill(page, 0, 0, 8, 8, {255, 255, 255, 255});   // white
    Fill(page, 12, 0, 8, 8, {255, 0, 0, 255});      // red
    Fill(page, 24, 0, 8, 8, {0, 0, 255, 255});      // blue
    Fill(page, 36, 0, 8, 8, {128, 128, 128, 255});  // grey
    // The frame is 8 × 8 from (0, 12), so a 4 × 4 square centred in it starts 2 further on each
    // way, at (2, 14).
    Fill(page, 2, 14, 4, 4, {255, 255, 255, 255});  // dot at (0, 12)
    Fill(page, 12, 12, 4, 4, {255, 0, 0, 255});     // arrow at (12, 12)
    Fill(page, 16, 12, 4, 4, {0, 0, 255, 255});
    std::filesystem::path file = dir / (pageName + ".png");
    bool saved = IMG_SavePNG(page, file.string().c_str()) == 0;
    // Freed before the result is tested, so a failed save does not leak the page.
    SDL_FreeSurface(page);
    if (!saved) return false;
    nlohmann::json frames = {{"white.png", Frame(0, 0, 8, 8)}, {"red.png", Frame(12, 0, 8, 8)},
                             {"blue.png", Frame(24, 0, 8, 8)}, {"grey.png", Frame(36, 0, 8, 8)},
                             {"dot.png", Frame(0, 12, 8, 8)},  {"arrow.png", Frame(12, 12, 8, 4)}};
    nlohmann::json atlas = {
        {"frames", frames},
        {"meta", {{"image", pageName + ".png"}, {"size", {{"w", PAGE}, {"h", PAGE}}}}}};
    FAtlasManager::Shared().Clear();
    return FAtlasManager::Shared().LoadAtlasFromText(atlas.dump(), dir, pageName);
}

Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes and a pixel takes 4, so pitch / 4 is the step from row to row. The
    // point must lie on the surface.
    Uint32 p = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The stage has its origin in the centre and y upwards; the surface starts at the top left with y
// downwards. For a 480 × 320 stage on a 960 × 640 surface both scales are 2, so (-240, 160) reads
// pixel (0, 0) and (0, 0) reads (480, 320).
Rgba StagePixel(SDL_Surface* surface, float stageWidth, float stageHeight, float x, float y) {
    float sx = static_cast<float>(surface->w) / stageWidth;
    float sy = static_cast<float>(surface->h) / stageHeight;
    return PixelAt(surface, static_cast<int>((x + stageWidth / 2) * sx),
                   static_cast<int>((stageHeight / 2 - y) * sy));
}

std::filesystem::path ScratchDir(const std::string& name) {
    static int counter = 0;
    auto dir =
        std::filesystem::temp_directory_path() /
        ("tavix_sdl_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // A process id can come round again, so what an earlier run left under the same name is
    // cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace tavix::test
