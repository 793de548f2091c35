#pragma once
// Collects the named pictures the baker draws, renders them on worker threads and hands them
// to the packer in a stable order.
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavix::baker {

enum class AtlasId { Main, Background };

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

using DrawFn = std::function<void(cairo_t* cr)>;

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    AtlasId atlas = AtlasId::Main;
    // Transparent borders are cut away in the atlas unless the picture's exact extent matters
    // (hit areas, the glyph sheet, beam cross-sections).
    bool trim = true;
    // Packed after every other picture of its atlas, so that adding it moves none of them (and
    // no picture drawn today changes by a texel).
    bool packLast = false;
    DrawFn draw;
    SurfacePtr surface;
};

class PictureSet {
  public:
    void Add(std::string name, int width, int height, AtlasId atlas, DrawFn draw, bool trim = true);
    // Marks an added picture to be packed after the rest.
    void PackLast(const std::string& name);
    // Draws every picture not drawn yet; pictures are independent, so threads share the work.
    void Render(unsigned threads);

    const std::vector<Picture>& All() const { return _pictures; }
    const Picture* Find(const std::string& name) const;

  private:
    std::vector<Picture> _pictures;
};

}  // namespace tavix::baker
