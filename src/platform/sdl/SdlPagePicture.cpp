#include "platform/sdl/SdlPagePicture.h"

#include <SDL_image.h>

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
    return picture;
}

FPixelImage ToPixelImage(SDL_Surface* picture, std::string& message) {
    message.clear();
    FPixelImage image(picture->w, picture->h);
    SDL_LockSurface(picture);
    const int failed = SDL_ConvertPixels(picture->w, picture->h, picture->format->format,
                                         picture->pixels, picture->pitch, SDL_PIXELFORMAT_ARGB8888,
                                         image.pixels.data(), picture->w * 4);
    SDL_UnlockSurface(picture);
    if (failed != 0) {
        message = std::string("Unable to convert a page picture: ") + SDL_GetError();
        return FPixelImage();
    }
    return image;
}

}  // namespace tavix
