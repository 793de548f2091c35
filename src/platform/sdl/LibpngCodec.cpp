/*
 * Decodes PNG data from memory into ARGB pixels and writes such pixels to a file, both through
 * libpng. The public functions own the libpng structs, pixel buffers and row tables, while
 * ReadHeader, ReadRows and WriteRows make the calls that may fail. Each of those three sets its
 * own jump target and turns a jump into false, so no C++ object's destructor is skipped. OnError
 * leaves the message in the Failure given at creation, and the public function reports it after
 * cleaning up.
 */
#include "platform/sdl/LibpngCodec.h"

#include <SDL_endian.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tavix {

namespace {

// libpng reports errors by a long jump back to where the work began: everything between the
// jump's target and its source is plain data, and what is kept is made before.
struct Failure {
    char text[256] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    // Copied before the jump, because the message may live in a stack frame the jump abandons;
    // longer texts are cut to 255 characters.
    std::snprintf(failure->text, sizeof failure->text, "%s", message);
    std::longjmp(png_jmpbuf(png), 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // Since at never passes size, the subtraction cannot wrap, as at + count might.
    if (source->size - source->at < count) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// 32-bit ARGB in memory: B, G, R, A on a little-endian machine.
void AskForArgb(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Once transparency has become an alpha channel, the filler below no longer applies; it adds
    // 0xFF only to pixels that have no alpha.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    png_set_swap_alpha(png);
#else
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
#endif
    png_set_interlace_handling(png);
    // Makes libpng work out the row layout after the transformations, which the row size check in
    // ReadHeader relies on.
    png_read_update_info(png, info);
}

// Reads the header and sets the reading up; false on an error.
bool ReadHeader(png_structp png, png_infop info, uint32_t& width, uint32_t& height) {
    // The jump target is valid only until this function returns, so each function that may fail
    // inside libpng sets it anew before its first call.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    AskForArgb(png, info);
    // The row pointers are laid out for 4 bytes a pixel, 12 for a width of 3; a longer row would
    // be written past its place. The error jumps back to the top of this function.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "an unexpected row size");
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its pixels still counts as damaged.
    png_read_end(png, nullptr);
    return true;
}

bool WriteRows(png_structp png, png_infop info, FILE* out, int width, int height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_swap_alpha(png);
#else
    // The pixels lie in memory as B, G, R, A and the file wants R, G, B, A. libpng reorders its
    // own copy of each row, so the caller's pixels stay as they are.
    png_set_bgr(png);
#endif
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

FPixelImage DecodeAnyPng(const uint8_t* data, size_t size, int maxSide, std::string& problem) {
    problem.clear();
    // The size is tested first because the signature check reads 8 bytes. They are not consumed:
    // the source below starts at 0 and libpng reads them again.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        problem = "not a PNG file";
        return FPixelImage();
    }
    Failure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        if (png) png_destroy_read_struct(&png, nullptr, nullptr);
        problem = "out of memory";
        return FPixelImage();
    }
    Source source{data, size, 0};
    png_set_read_fn(png, &source, ReadFromMemory);
    // Enforced while the header is read, so an oversized picture fails before memory is taken for
    // its pixels.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    uint32_t width = 0, height = 0;
    FPixelImage image;
    if (ReadHeader(png, info, width, height)) {
        // Made between the two guarded calls, when the size is known and no jump can pass over the
        // image or the row table.
        image = FPixelImage(static_cast<int>(width), static_cast<int>(height));
        std::vector<png_bytep> rows(height);
        for (uint32_t y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(&image.pixels[static_cast<size_t>(y) * width]);
        // Rows read before the error are dropped too, and the empty image is what marks the
        // failure below.
        if (!ReadRows(png, rows.data())) image = FPixelImage();
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (image.Empty()) problem = failure.text[0] ? failure.text : "no pixels";
    return image;
}

bool WriteArgbPng(const std::filesystem::path& file, const uint32_t* pixels, int width, int height,
                  int pitch, std::string& problem) {
    problem.clear();
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        problem = std::strerror(errno);
        return false;
    }
    Failure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Rows are found by pitch in bytes, not by width: with a pitch of 16 and a width of 3, row 2
    // starts at byte 32 and the padding is left out of the file.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(reinterpret_cast<const uint8_t*>(pixels) +
                                        static_cast<size_t>(y) * pitch);
    bool ok = info && WriteRows(png, info, out, width, height, rows.data());
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose comes first so that the file is closed even after a failure, and so that an error in
    // flushing the last bytes counts. In that case libpng has left no text, and the general
    // message is used.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) problem = failure.text[0] ? failure.text : "the file could not be written";
    return ok;
}

}  // namespace tavix
