#include "platform/sdl/SdlPagePicture.h"

#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/scene/FAtlasPageRules.h"

namespace tavix {

SDL_Surface* LoadPagePicture(const FAtlasPage& page, std::string& message) {
    const std::vector<uint8_t> bytes = ReadPageFile(page, message);
    if (bytes.empty()) return nullptr;
    const std::string file = page.imageFile.string();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* picture = source ? IMG_LoadTyped_RW(source, 1, "PNG") : nullptr;
    if (!picture) {
        message = "Unable to load atlas page " + file + ": " + IMG_GetError();
        return nullptr;
    }
    // The header said so already; what was decoded must say the same.
    if (!CheckPageSize(page, picture->w, picture->h, message)) {
        SDL_FreeSurface(picture);
        return nullptr;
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
