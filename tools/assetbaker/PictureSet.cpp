/*
 * Holds pictures as drawing callbacks and turns them into surfaces later. Every Add must be
 * finished before Render starts, because the workers index the list without a lock. The list keeps
 * the order of the Add calls, whichever thread draws a picture.
 */
#include "PictureSet.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <unordered_set>

namespace tavix::baker {

void PictureSet::PackLast(const std::string& name) {
    for (auto& p : _pictures)
        if (p.name == name) p.packLast = true;
}

void PictureSet::Add(std::string name, int width, int height, AtlasId atlas, DrawFn draw,
                     bool trim) {
    for (const auto& p : _pictures)
        if (p.name == name) throw std::runtime_error("picture drawn twice: " + name);
    Picture p;
    p.name = std::move(name);
    p.width = width;
    p.height = height;
    p.atlas = atlas;
    p.trim = trim;
    p.draw = std::move(draw);
    _pictures.push_back(std::move(p));
}

void PictureSet::Render(unsigned threads) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (;;) {
            // Each index is handed out once, so no two threads touch the same picture.
            size_t i = next.fetch_add(1);
            if (i >= _pictures.size()) return;
            Picture& p = _pictures[i];
            if (p.surface) continue;
            SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height));
            cairo_t* cr = cairo_create(s.get());
            p.draw(cr);
            cairo_destroy(cr);
            cairo_surface_flush(s.get());
            p.surface = std::move(s);
        }
    };
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    // The calling thread works too, so the pool starts at one.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
}

// A later Add can move the list and leave this pointer dangling.
const Picture* PictureSet::Find(const std::string& name) const {
    for (const auto& p : _pictures)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace tavix::baker
