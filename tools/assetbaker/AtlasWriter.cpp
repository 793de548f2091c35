/*
 * Packs the pictures of one atlas onto as few or as many pages as the packer needs and writes a
 * PNG and a JSON description for each page. Pictures are first trimmed to their drawn part, then
 * sized with room for repeated edges and padding, placed, and copied pixel by pixel. The lists of
 * trimmed pictures, sizes and placements share one index, so none of them may be reordered alone.
 * A picture that does not fit or a file that cannot be written ends the run with an exception.
 */
#include "AtlasWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "MaxRectsPacker.h"

namespace tavix::baker {

namespace {

// Points into the caller's picture set, which must stay alive and unchanged while the atlas is
// written.
struct Trimmed {
    const Picture* picture;
    int x = 0, y = 0, w = 0, h = 0;  // kept part within the picture
};

Trimmed Trim(const Picture& p) {
    Trimmed t{&p, 0, 0, p.width, p.height};
    if (!p.trim) return t;
    cairo_surface_t* s = p.surface.get();
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The bounds start inside out, so the first drawn pixel sets all four, and a maxX still at -1
    // means that none was found.
    int minX = p.width, minY = p.height, maxX = -1, maxY = -1;
    for (int y = 0; y < p.height; ++y) {
        // The stride counts bytes, so the row is found before the cast to pixels. In cairo's
        // ARGB32 format a pixel is one 32-bit number with alpha in its top byte, which is what the
        // test below reads.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < p.width; ++x)
            if (row[x] >> 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    // The size must stay at least 1 × 1, because the copy in Write clamps to w - 1 and h - 1, and
    // a clamp with its upper bound below its lower is undefined.
    if (maxX < 0) return {&p, 0, 0, 1, 1};  // nothing drawn: one clear pixel
    return {&p, minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps line ends the same on every platform. A failed open also leaves the stream
    // in a failed state, so the check below catches it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<AtlasPageInfo> AtlasWriter::Write(const PictureSet& pictures, AtlasId atlas,
                                              const std::filesystem::path& dir,
                                              const std::string& baseName) {
    std::vector<Trimmed> items;
    for (const Picture& p : pictures.All())
        if (p.atlas == atlas) items.push_back(Trim(p));
    // A cell holds the picture, the repeated edge on both sides and one padding after it. If
    // EXTRUDE were 1 and PADDING 2, a picture 10 wide would take 10 + 2 + 2 = 14.
    const int border = EXTRUDE + PADDING;  // page edge keeps the same clearance
    std::vector<PackSize> sizes;
    for (const Trimmed& t : items)
        sizes.push_back(
            {t.w + 2 * EXTRUDE + PADDING, t.h + 2 * EXTRUDE + PADDING, t.picture->packLast});
    std::vector<PackPlacement> places;
    // The border is added to placements later, so the packer gets that much less room. Otherwise a
    // cell at the far side would run off the page.
    MaxRectsPacker packer(MAX_PAGE_SIZE - border, MAX_PAGE_SIZE - border);
    if (!packer.Pack(sizes, places)) throw std::runtime_error("a picture is larger than a page");

    int pageCount = 0;
    // Pages count from 0, so the highest number plus one is the count. With no placements there
    // are no pages, nothing is written and the result is empty.
    for (const auto& pl : places)
        pageCount = std::max(pageCount, pl.page + 1);
    std::vector<AtlasPageInfo> infos(static_cast<size_t>(pageCount));
    for (int page = 0; page < pageCount; ++page) {
        int usedW = 0, usedH = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (places[i].page == page) {
                usedW = std::max(usedW, border + places[i].x + sizes[i].width);
                usedH = std::max(usedH, border + places[i].y + sizes[i].height);
            }
        // Whole multiples of four keep page sizes tidy for every renderer.
        usedW = std::min(MAX_PAGE_SIZE, (usedW + 3) / 4 * 4);
        // Whole-number division does the rounding: 101 becomes 104 and 100 stays 100. The cap
        // keeps the rounding from going past the largest page.
        usedH = std::min(MAX_PAGE_SIZE, (usedH + 3) / 4 * 4);
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, usedW, usedH));
        // Cairo requires a flush before its pixels are touched directly, and the mark-dirty call
        // after the last change.
        cairo_surface_flush(surface.get());
        unsigned char* dst = cairo_image_surface_get_data(surface.get());
        const int dstStride = cairo_image_surface_get_stride(surface.get());
        std::memset(dst, 0, static_cast<size_t>(dstStride) * static_cast<size_t>(usedH));

        nlohmann::json frames = nlohmann::json::object();
        for (size_t i = 0; i < items.size(); ++i) {
            if (places[i].page != page) continue;
            const Trimmed& t = items[i];
            const Picture& p = *t.picture;
            // The position of the picture itself, after its repeated edge. The JSON gives this
            // point, so the repeated pixels stay outside the frame.
            const int fx = border + places[i].x + EXTRUDE, fy = border + places[i].y + EXTRUDE;
            const unsigned char* src = cairo_image_surface_get_data(p.surface.get());
            const int srcStride = cairo_image_surface_get_stride(p.surface.get());
            // Copy with the edge pixels repeated EXTRUDE times on every side.
            for (int y = -EXTRUDE; y < t.h + EXTRUDE; ++y) {
                // Rows outside the picture fall back to the nearest one: with h = 3, row -1 reads
                // row 0 and row 3 reads row 2. Columns do the same, which fills the corners too.
                // Filtering at a frame's edge then meets its own colour and not an empty gap.
                int sy = t.y + std::clamp(y, 0, t.h - 1);
                const auto* srow = reinterpret_cast<const uint32_t*>(src + sy * srcStride);
                auto* drow = reinterpret_cast<uint32_t*>(dst + (fy + y) * dstStride);
                for (int x = -EXTRUDE; x < t.w + EXTRUDE; ++x)
                    drow[fx + x] = srow[t.x + std::clamp(x, 0, t.w - 1)];
            }
            nlohmann::json f;
            f["frame"] = {{"x", fx}, {"y", fy}, {"w", t.w}, {"h", t.h}};
            f["rotated"] = false;
            f["trimmed"] = t.w != p.width || t.h != p.height;
            // Tells a reader where the kept part lay in the full picture. If a 100 × 50 picture is
            // drawn only in x 20..59 and y 10..29, this holds 20, 10, 40, 20 and sourceSize holds
            // 100 × 50.
            f["spriteSourceSize"] = {{"x", t.x}, {"y", t.y}, {"w", t.w}, {"h", t.h}};
            f["sourceSize"] = {{"w", p.width}, {"h", p.height}};
            // The name is the key, so names must differ within a page.
            frames[p.name] = f;
            ++infos[static_cast<size_t>(page)].elements;
        }
        cairo_surface_mark_dirty(surface.get());
        // The first page keeps the plain name and later ones count from 2: base, base_2, base_3.
        const std::string stem = page == 0 ? baseName : baseName + "_" + std::to_string(page + 1);
        const std::string image = stem + ".png";
        if (cairo_surface_write_to_png(surface.get(), (dir / image).string().c_str()) !=
            CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + (dir / image).string());
        nlohmann::json meta;
        meta["app"] = "tavix_assetbaker";
        meta["version"] = "1.0";
        meta["image"] = image;
        meta["format"] = "RGBA8888";
        meta["size"] = {{"w", usedW}, {"h", usedH}};
        meta["scale"] = "1";
        // Only the first page lists the others, so a reader that opens it can find the rest. With
        // three pages it names the files ending in _2 and _3.
        if (page == 0 && pageCount > 1) {
            nlohmann::json related = nlohmann::json::array();
            for (int other = 1; other < pageCount; ++other)
                related.push_back(baseName + "_" + std::to_string(other + 1) + ".json");
            meta["related_multi_packs"] = related;
        }
        nlohmann::json doc;
        doc["frames"] = frames;
        doc["meta"] = meta;
        // The description follows its image, so a failed image write leaves no new JSON for that
        // page. Pages finished earlier stay on disk.
        WriteText(dir / (stem + ".json"), doc.dump(1, '\t') + "\n");
        infos[static_cast<size_t>(page)].imageFile = image;
        infos[static_cast<size_t>(page)].width = usedW;
        infos[static_cast<size_t>(page)].height = usedH;
    }
    return infos;
}

}  // namespace tavix::baker
