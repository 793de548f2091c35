#include "platform/sdl/SdlPagePicture.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

namespace tavix {

SDL_Surface* LoadPagePicture(const FAtlasPage& page, std::string& message) {
    message.clear();
    const std::string file = page.imageFile.string();
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) {
        message = "Unable to load atlas page " + file + ": " + IMG_GetError();
        return nullptr;
    }
    if (picture->w != page.width || picture->h != page.height) {
        message = "Atlas page " + file + " is " + std::to_string(picture->w) + "x" +
                  std::to_string(picture->h) + ", its atlas says " + std::to_string(page.width) +
                  "x" + std::to_string(page.height);
    }
    if (picture->format->format == SDL_PIXELFORMAT_ARGB8888) return picture;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    if (!argb) message = "Unable to convert atlas page " + file + ": " + SDL_GetError();
    return argb;
}

FPixelImage ToPixelImage(SDL_Surface* argb) {
    FPixelImage image(argb->w, argb->h);
    const size_t rowBytes = static_cast<size_t>(argb->w) * sizeof(uint32_t);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(y) * argb->w],
                    static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(argb);
    return image;
}

}  // namespace tavix
