/*
 * Turns a folder of atlas pages and their JSON descriptors into a folder of WebP pages with
 * descriptors renamed to match. The descriptors drive the work: each names its PNG in
 * `meta.image`, and a task per descriptor reads the pixels, encodes them, proves a lossless result
 * by decoding it, then writes page and descriptor. Between the steps pixels travel as
 * straight-alpha RGBA. Failures are exceptions; one thrown inside a task waits in its future until
 * the results are collected. The output folder loses its regular files at the start, so it has to
 * be a different folder from the input.
 */
#include "WebPages.h"

#include <cairo.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavix::baker {

namespace {

// The board backgrounds are painted surfaces, large and mostly opaque: a lossy copy at this
// quality is about an eighth of their PNG and looks the same. Every other page keeps its pixels.
const std::set<std::string> LOSSY_PAGES = {"2_bg"};
constexpr float LOSSY_QUALITY = 88;

// `bytes` holds width * height * 4 bytes with no padding between rows; the encoder's stride and
// the byte comparison in CheckExact both count on that.
struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;  // R, G, B, A, straight alpha, rows top to bottom
};

// The PNG's own pixels. Cairo hands them over premultiplied; undoing that by the rule its PNG
// writer used gives back exactly the stored colours (a fully clear pixel was stored as 0).
Rgba ReadPng(const std::filesystem::path& file) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.string().c_str()), cairo_surface_destroy);
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot read " + file.string());
    Rgba out;
    out.width = cairo_image_surface_get_width(surface.get());
    out.height = cairo_image_surface_get_height(surface.get());
    // A PNG without alpha loads in a format whose top byte is undefined, so it must not be read as
    // alpha below.
    if (cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error(file.string() + " has no alpha channel");
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    out.bytes.resize(static_cast<size_t>(out.width) * out.height * 4);
    uint8_t* to = out.bytes.data();
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by cairo's stride, which may exceed width * 4. A pixel is one
        // native-endian 32-bit word with alpha on top, hence shifts instead of byte offsets.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < out.width; ++x, to += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Also keeps the division below from dividing by zero.
            if (a == 0) {
                std::memset(to, 0, 4);
                continue;
            }
            // Adding a / 2 rounds to nearest: with a = 128 and c = 100 it gives (25500 + 64) / 128
            // = 199. Premultiplied c is at most a, so the result stays within 255.
            auto straight = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
            to[0] = straight((p >> 16) & 255);
            to[1] = straight((p >> 8) & 255);
            to[2] = straight(p & 255);
            to[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

std::vector<uint8_t> Encode(const Rgba& picture, bool lossy, const std::string& name) {
    WebPConfig config;
    // The presets fill in the config, so they run before the single fields are adjusted below.
    // Level 9 is the slowest and tightest lossless setting.
    if (lossy ? !WebPConfigPreset(&config, WEBP_PRESET_PICTURE, LOSSY_QUALITY)
              : !WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 9))
        throw std::runtime_error("libwebp refuses its own settings");
    config.method = 6;
    // Without this the encoder may also alter the zeros ReadPng stored for clear pixels, and
    // CheckExact would reject the page.
    config.exact = 1;  // clear texels keep their colour: the device's filtering blends it in
    if (lossy) {
        // At 100 the alpha plane is kept without loss; only the colours are approximated.
        config.alpha_quality = 100;
        config.use_sharp_yuv = 1;
    }
    WebPPicture frame;
    if (!WebPPictureInit(&frame)) throw std::runtime_error("libwebp version mismatch");
    // Set before the import, so that the pixels stay ARGB: lossless coding works on them directly,
    // and for a lossy page the encoder makes the sharp YUV conversion itself.
    frame.use_argb = 1;
    frame.width = picture.width;
    frame.height = picture.height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    frame.writer = WebPMemoryWrite;
    frame.custom_ptr = &writer;
    const bool ok = WebPPictureImportRGBA(&frame, picture.bytes.data(), picture.width * 4) &&
                    WebPEncode(&config, &frame);
    // Read before the picture is freed. The throw waits until picture and writer are both
    // released, so a failed encode frees them too.
    const int error = frame.error_code;
    WebPPictureFree(&frame);
    std::vector<uint8_t> bytes(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    if (!ok)
        throw std::runtime_error("cannot encode " + name + " (libwebp error " +
                                 std::to_string(error) + ")");
    return bytes;
}

// An exact copy must decode to the very pixels of its PNG.
void CheckExact(const Rgba& picture, const std::vector<uint8_t>& webp, const std::string& name) {
    int w = 0, h = 0;
    // Null when decoding fails. The sizes are compared before the bytes, so memcmp never reads
    // beyond the decoded buffer.
    std::unique_ptr<uint8_t, decltype(&WebPFree)> decoded(
        WebPDecodeRGBA(webp.data(), webp.size(), &w, &h), WebPFree);
    if (!decoded || w != picture.width || h != picture.height ||
        std::memcmp(decoded.get(), picture.bytes.data(), picture.bytes.size()) != 0)
        throw std::runtime_error(name + ": the WebP copy does not decode to the PNG's pixels");
}

// A failed open needs no check of its own: writing to a failed stream leaves it failed, and the
// test at the end sees it.
void WriteFile(const std::filesystem::path& file, const void* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteWebPages(const std::filesystem::path& atlases, const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    // Checked before anything is deleted, so a wrong input path leaves the output folder as it
    // was.
    if (!fs::is_directory(atlases)) throw std::runtime_error("no folder " + atlases.string());
    fs::create_directories(out);
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.is_regular_file()) fs::remove(entry.path());

    // Each page is encoded on a thread of its own: the exact copies take a while.
    std::set<std::string> pages;  // the PNG files the descriptors name
    // Futures from std::async wait for their task when destroyed, so if this loop throws, the
    // tasks already started still finish first.
    std::vector<std::future<std::string>> written;
    for (const auto& entry : fs::directory_iterator(atlases)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in);
        const std::string image = doc.at("meta").at("image").get<std::string>();
        const fs::path png = atlases / image;
        // Accepts a bare file name only: "sub/a.png" has the filename "a.png", which differs from
        // the text, and is refused.
        if (png.extension() != ".png" || png.filename() != image)
            throw std::runtime_error(entry.path().string() + " names an unexpected page " + image);
        pages.insert(image);
        // Everything is captured by value, because the loop's variables are gone or changed while
        // the task runs.
        written.push_back(std::async(
            std::launch::async, [doc, png, image, out, descriptor = entry.path().filename()] {
                const std::string stem = png.stem().string();
                const bool lossy = LOSSY_PAGES.count(stem) > 0;
                const Rgba picture = ReadPng(png);
                const std::vector<uint8_t> webp = Encode(picture, lossy, image);
                if (!lossy) CheckExact(picture, webp, image);
                const std::string copy = stem + ".webp";
                WriteFile(out / copy, webp.data(), webp.size());
                // The captured document is const inside the lambda, so the new name goes into a
                // copy; the other fields pass through unchanged.
                nlohmann::json named = doc;
                named["meta"]["image"] = copy;
                const std::string text = named.dump(1, '\t') + "\n";
                WriteFile(out / descriptor, text.data(), text.size());
                char line[256];
                std::snprintf(line, sizeof line, "  %s: %s, %ju bytes as PNG, %zu as WebP\n",
                              copy.c_str(), lossy ? "lossy" : "exact",
                              static_cast<uintmax_t>(fs::file_size(png)), webp.size());
                return std::string(line);
            }));
    }
    // Taken in starting order, so the lines don't mix however the tasks finish. `get` rethrows a
    // task's exception here.
    for (auto& page : written)
        std::fputs(page.get().c_str(), stdout);
    // Runs once `pages` is complete. A PNG that no descriptor names is copied as it is.
    for (const auto& entry : fs::directory_iterator(atlases)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() == ".json" || pages.count(name))
            continue;
        fs::copy_file(entry.path(), out / name, fs::copy_options::overwrite_existing);
    }
}

}  // namespace tavix::baker
