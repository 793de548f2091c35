#pragma once
// Shows a part of a window's OpenGL picture without swapping buffers, where SDL's renderer
// draws through GLX and the driver has GLX_MESA_copy_sub_buffer (Mesa's, llvmpipe's among
// them): a rectangle of the back buffer is copied to the window and the back buffer keeps what
// it holds, so the next frame need only draw what changed over it. A swap instead leaves the
// back buffer undefined, and each frame must fill all of it again: on a software driver that
// whole-window copy costs more than the rest of a still screen's frame together.
struct SDL_Renderer;

namespace tavix {

class SdlRendererGlx {
  public:
    // Whether SDL's renderer, its OpenGL context current now (call after SDL_RenderFlush), can
    // show parts; asked once, the answer kept.
    bool Available(SDL_Renderer* renderer);
    bool Asked() const { return _asked; }
    // Copies the rectangle (pixels, row 0 at the top of a window of the given height) of the
    // back buffer to the window; false when it cannot (then nothing was shown).
    bool ShowPart(int left, int top, int width, int height, int windowHeight);

  private:
    bool _asked = false;
    bool _available = false;
    void* (*_currentDisplay)() = nullptr;
    unsigned long (*_currentDrawable)() = nullptr;
    void (*_copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
};

}  // namespace tavix
