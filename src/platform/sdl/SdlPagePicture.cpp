/*
 * Produces atlas page pixels in memory, either from a page's PNG file or from an SDL surface. File
 * bytes go to the fast-path decoder first, to the general one only if the format is unsupported,
 * and the decoded size is then checked against the page. Failure is an empty image plus a message.
 */
#include "platform/sdl/SdlPagePicture.h"

#include <string>
#include <vector>

#include "platform/scene/FAtlasPageRules.h"
#include "platform/sdl/LibpngCodec.h"
#include "platform/sdl/PngDecode.h"

namespace tavix {

FPixelImage LoadPagePicture(const FAtlasPage& page, std::string& message) {
    const std::vector<uint8_t> bytes = ReadPageFile(page, message);
    if (bytes.empty()) return FPixelImage();
    const std::string file = page.imageFile.string();
    FPixelImage image;
    std::string problem;
    switch (DecodePng(bytes.data(), bytes.size(), MAX_PAGE_SIDE, image, problem)) {
        case PngDecoded::Done:
            break;
        case PngDecoded::Unsupported:
            // A palette, grey, 16-bit or interlaced pixels.
            image = DecodeAnyPng(bytes.data(), bytes.size(), MAX_PAGE_SIDE, problem);
            // An empty image is how this second decoder's failure is recognised; problem then
            // supplies the reason.
            if (image.Empty()) {
                message = "Unable to load atlas page " + file + ": " + problem;
                return image;
            }
            break;
        case PngDecoded::Broken:
            message = "Unable to load atlas page " + file + ": " + problem;
            return FPixelImage();
    }
    // The header said so already; what was decoded must say the same.
    if (!CheckPageSize(page, image.width, image.height, message)) return FPixelImage();
    return image;
}

// The surface must not be null, as it is read unchecked.
FPixelImage ToPixelImage(SDL_Surface* picture, std::string& message) {
    message.clear();
    FPixelImage image(picture->w, picture->h);
    // SDL guarantees valid pixels on some surfaces only while locked.
    SDL_LockSurface(picture);
    // Source rows may be padded, hence pitch; destination rows are packed at four bytes a pixel.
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
