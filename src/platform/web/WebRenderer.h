#pragma once
// Draws the core's draw list with WebGL 2 into the page's canvas. Each atlas page is one
// texture whose mip levels are the page's own smaller copies (FMipLevels.h), so pictures drawn
// at half their size or less are taken from a copy with one to two texels a pixel, as the
// software renderer takes them. One shader draws both the normal and the additive-colour look
// (the mode travels with each vertex), so the list is drawn in one call per run of quads on
// the same page. A quad's texels are held to its own picture's rectangle on the page, and a
// picture drawn at its own size takes whole texels, as the software renderer does. A lost
// context (a phone drops it in the background) is drawn again once the browser restores it and
// has decoded the packed pages again: no copy of a page's pixels is kept once it is uploaded.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FDrawList.h"

namespace tavix {

class WebRenderer {
  public:
    WebRenderer() = default;
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Makes the WebGL 2 context on the canvas (CSS selector); false, with the reason, when the
    // browser has none. keepPicture keeps the drawing buffer after it is shown, so the last
    // frame can be read back (automation).
    bool Open(const char* canvasSelector, bool keepPicture, std::string& problem);
    // Checks every atlas page's file and takes it in hand: its picture, which the browser began
    // decoding as it arrived, becomes the page's texture (with the page's smaller copies made
    // from it) once decoded. False (each failure logged) when a page cannot be had.
    bool PreparePages(const FAtlasManager& atlases);
    // Whether frames can be drawn: the context is there and every page that can be had is on
    // the device; the pages whose decoding finished are uploaded by this call (at the start and
    // after a restored context). A page whose picture cannot be decoded at the start stops the
    // game with a message on the page.
    bool CanDraw();
    // Clears the canvas's drawing buffer (pixelWidth × pixelHeight) to black and draws the
    // list; the stage's size in points is stretched over it.
    void Render(const FDrawList& list, float stageWidth, float stageHeight, int pixelWidth,
                int pixelHeight);

    bool IsContextLost() const { return _lost; }
    // How many draw calls the last Render made.
    int LastDrawCalls() const { return _drawCalls; }

    // Called by the browser's context events.
    void OnContextLost();
    void OnContextRestored();

  private:
    struct Page {
        std::filesystem::path file;
        int width = 0, height = 0;  // of level 0; none when the page cannot be had
        int levels = 0;             // smaller copies below level 0
        unsigned texture = 0;
        bool decoding = false;   // the picture is on its way: decoded, then uploaded
        bool uploaded = false;   // once at least (the page was had)
        bool copiesDue = false;  // level 0 is there, the smaller copies are not yet
    };

  public:
    struct Vertex {
        float x, y;  // clip space
        float u, v;  // on the page, 0 to 1
        uint8_t r, g, b, a;
        uint16_t texMinX, texMinY, texMaxX, texMaxY;  // the picture's texels (level 0)
        uint8_t level, additive, nearest, unused;
    };

  private:
    // Quads in list order that lie on one page: one draw call.
    struct Run {
        int page;
        size_t firstQuad, quads;
    };
    bool MakeDeviceObjects();
    // Whether both programs linked (asked once, after the device had time to compile them),
    // their uniforms set; the reasons are logged when not.
    bool ProgramsReady();
    bool TakeDecodedPage(Page& page);
    bool UploadPage(Page& page);
    void MakeSmallerCopies(Page& page);
    void AppendQuad(const FDrawQuad& q, const Page& page, float halfW, float halfH, float sx,
                    float sy);

    int _context = 0;
    bool _lost = false;
    bool _restored = false;  // the browser gave the context back; pages are on their way
    bool _failed = false;    // a page could not be had at the start: nothing is drawn
    int _maxTextureSize = 0;
    unsigned _program = 0;
    unsigned _halvingProgram = 0;  // draws a page's smaller copies
    bool _programsReady = false;   // both linked, their uniforms set
    bool _started = false;         // drawn at least once
    int _pageSizeUniform = -1;     // the bound page's size in texels, for the vertex shader
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    size_t _indexQuads = 0;  // quads the index buffer has room for
    std::vector<Page> _pages;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    int _drawCalls = 0;
};

}  // namespace tavix
