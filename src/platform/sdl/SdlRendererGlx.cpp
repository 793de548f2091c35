#include "platform/sdl/SdlRendererGlx.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace tavix {

namespace {

constexpr int GLX_SCREEN = 0x800C;

// Whether a space-separated extension list names the extension.
bool Names(const char* list, const char* name) {
    const size_t n = std::strlen(name);
    for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += n) {
        const bool starts = at == list || at[-1] == ' ';
        if (starts && (at[n] == ' ' || at[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

bool SdlRendererGlx::Available(SDL_Renderer* renderer) {
    if (_asked) return _available;
    _asked = true;
    // Only SDL's OpenGL renderer on X11 goes through GLX (unless SDL was told to use EGL, when
    // no GLX context is current); the names below are looked up in the driver SDL loaded, so
    // the program needs no OpenGL library of its own.
    const char* video = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info;
    if (!video || std::string(video) != "x11" || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name) != "opengl" || !SDL_GL_GetCurrentContext())
        return false;
    _currentDisplay = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    _currentDrawable =
        reinterpret_cast<unsigned long (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto currentContext =
        reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto queryContext = reinterpret_cast<int (*)(void*, void*, int, int*)>(
        SDL_GL_GetProcAddress("glXQueryContext"));
    auto extensions = reinterpret_cast<const char* (*)(void*, int)>(
        SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    _copySubBuffer = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
        SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!_currentDisplay || !_currentDrawable || !currentContext || !queryContext || !extensions ||
        !_copySubBuffer)
        return false;
    void* display = _currentDisplay();
    void* context = currentContext();
    int screen = 0;
    if (!display || !context || !_currentDrawable() ||
        queryContext(display, context, GLX_SCREEN, &screen) != 0)
        return false;
    _available = Names(extensions(display, screen), "GLX_MESA_copy_sub_buffer");
    return _available;
}

bool SdlRendererGlx::ShowPart(int left, int top, int width, int height, int windowHeight) {
    if (!_available) return false;
    void* display = _currentDisplay();
    const unsigned long drawable = _currentDrawable();
    if (!display || !drawable) return false;
    // GLX counts rows from the bottom.
    _copySubBuffer(display, drawable, left, windowHeight - top - height, width, height);
    return true;
}

}  // namespace tavix
