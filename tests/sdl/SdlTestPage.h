#pragma once
// A small atlas page with known pixels for the backend's tests: it is written as a PNG into a
// scratch directory and loaded through the atlas manager like a baked one.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavix::test {

struct Rgba {
    int r, g, b, a;
};

// Elements of the page, each 8 × 8 unless noted, with 4 transparent pixels between them:
//   "white"  opaque white          "red"   opaque red          "blue"  opaque blue
//   "grey"   opaque (128,128,128)  "dot"   transparent, an opaque white 4 × 4 square in the
//                                          middle
//   "arrow"  8 × 4: left half red, right half blue
// Loads the atlas into the shared atlas manager (after clearing it); false on failure.
bool LoadSdlTestPage(const std::filesystem::path& dir, const std::string& pageName);

// The colour of a pixel of an ARGB8888 surface.
Rgba PixelAt(SDL_Surface* surface, int x, int y);
// The pixel under a stage point of a surface that shows the whole stage.
Rgba StagePixel(SDL_Surface* surface, float stageWidth, float stageHeight, float x, float y);

// A fresh scratch directory under the system's temporary directory.
std::filesystem::path ScratchDir(const std::string& name);

}  // namespace tavix::test
