#pragma once
// Reading an atlas page's picture from its PNG file for either renderer.
#include <SDL.h>

#include <string>

#include "platform/render/FPixelImage.h"
#include "platform/scene/FAtlasManager.h"

namespace tavix {

// The page's picture as 32-bit ARGB; empty when it cannot be read, or breaks the page rules
// (FAtlasPageRules.h: too large, or not the size its atlas says). Why is told in the message
// (empty otherwise) for the caller to log: loads may run on other threads. The baked kind of
// PNG is decoded by PngDecode; any other kind by libpng.
FPixelImage LoadPagePicture(const FAtlasPage& page, std::string& message);

// The pixels of a surface as 32-bit ARGB; empty, with the reason in the message, when SDL
// cannot convert them.
FPixelImage ToPixelImage(SDL_Surface* picture, std::string& message);

}  // namespace tavix
