#include "platform/web/WebRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include "platform/render/FMipLevels.h"
#include "platform/render/QuadSampling.h"
#include "platform/scene/FAtlasPageRules.h"
#include "platform/util/Log.h"

extern "C" {
int tavix_web_picture(const char* path, int* width, int* height);
void tavix_web_decode_picture(const char* path);
int tavix_web_upload_picture(const char* path);
void tavix_web_fatal(const char* message);
}

namespace tavix {

static_assert(sizeof(WebRenderer::Vertex) == 32);

namespace {

// The level's size and the picture's texels on it are the same for the whole quad: worked out
// once a corner rather than at every pixel. The level's size comes from the page's own size by
// the rule every mip chain follows (halved and rounded down, never below 1), not from
// textureSize(uPage, level): a driver may answer that query with one vertex's level for a whole
// batch of vertices (Mesa's llvmpipe does, under ANGLE, Firefox and WebKit alike), and the quads
// of one draw call name different levels.
const char* VERTEX_SHADER = R"(#version 300 es
uniform highp vec2 uPageSize;
in vec2 aPosition;
in vec2 aUV;
in vec4 aColor;
in vec4 aRect;
in vec3 aMode;
out vec2 vTexel;
out vec4 vColor;
flat out vec2 vLo;
flat out vec2 vHi;
flat out vec2 vSize;
flat out vec3 vMode;
void main() {
    int level = int(aMode.x + 0.5);
    float k = exp2(-float(level));
    vec2 size = max(floor(uPageSize * k), 1.0);
    vLo = min(floor(aRect.xy * k), size - 1.0);
    vHi = min(floor(aRect.zw * k), size - 1.0);
    vSize = size;
    vTexel = aUV * size;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// The texel under a pixel (a picture drawn at its own size) or the four nearest blended (any
// other), from the mip level the vertex names, held to the picture's own texels; then the tint
// multiplied in, or for the additive-colour look added to the colour.
const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D uPage;
in vec2 vTexel;
in vec4 vColor;
flat in vec2 vLo;
flat in vec2 vHi;
flat in vec2 vSize;
flat in vec3 vMode;
out vec4 outColor;
void main() {
    vec4 texel;
    if (vMode.z > 0.5) {
        texel = texelFetch(uPage, ivec2(clamp(floor(vTexel + 1.0 / 512.0), vLo, vHi)), 0);
    } else {
        texel = textureLod(uPage, clamp(vTexel, vLo + 0.5, vHi + 0.5) / vSize, vMode.x);
    }
    vec3 rgb = vMode.y > 0.5 ? min(texel.rgb + vColor.rgb, 1.0) : texel.rgb * vColor.rgb;
    outColor = vec4(rgb, texel.a * vColor.a);
}
)";

// One texel of a page's next smaller copy from the four it stands for, by the rule of
// FMipLevels.h in whole numbers (the same texels as MakeMipLevels): drawn over the whole copy by
// one triangle, reading the copy above it.
const char* HALVING_VERTEX_SHADER = R"(#version 300 es
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* HALVING_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D uAbove;
out vec4 outColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy) * 2;
    uvec4 sum = uvec4(0u);
    for (int i = 0; i < 4; ++i) {
        uvec4 t = uvec4(texelFetch(uAbove, at + ivec2(i & 1, i >> 1), 0) * 255.0 + 0.5);
        sum += uvec4(t.rgb * t.a, t.a);
    }
    if (sum.a == 0u) {
        outColor = vec4(0.0);
        return;
    }
    uvec3 rgb = (sum.rgb + sum.a / 2u) / sum.a;
    outColor = vec4(vec3(rgb), float((sum.a + 2u) / 4u)) / 255.0;
}
)";

enum Attribute : GLuint { POSITION, UV, COLOR, RECT, MODE };

// A program of the two shaders (attribute locations bound by beforeLink), asked to compile and
// link and not waited for: the device does that while the game starts, and Linked() says later
// how it went. Asking at once would wait for the device's compiler (tens of milliseconds each,
// with a software rasteriser) before the game could go on.
template <typename BeforeLink>
GLuint StartLink(const char* vertex, const char* fragment, BeforeLink beforeLink) {
    GLuint program = glCreateProgram();
    if (!program) return 0;
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    beforeLink(program);
    glLinkProgram(program);
    return program;
}

// Whether a program StartLink began linked; if not, the device's reasons (each shader's and the
// link's) are logged. Either way its shaders are let go: a linked program keeps what it needs.
bool Linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    GLuint shaders[2] = {};
    GLsizei count = 0;
    glGetAttachedShaders(program, 2, &count, shaders);
    char text[1024] = {};
    for (GLsizei i = 0; i < count; ++i) {
        GLint compiled = 1;
        if (!ok) glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            glGetShaderInfoLog(shaders[i], sizeof text, nullptr, text);
            Log::Write(std::string("WebGL shader does not compile: ") + text);
        }
        glDetachShader(program, shaders[i]);
        glDeleteShader(shaders[i]);
    }
    if (!ok) {
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::Write(std::string("WebGL program does not link: ") + text);
    }
    return ok != 0;
}

uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN as well
    if (v >= 1) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

EM_BOOL OnLost(int, const void*, void* renderer) {
    static_cast<WebRenderer*>(renderer)->OnContextLost();
    return EM_TRUE;  // the browser may then restore it
}

EM_BOOL OnRestored(int, const void*, void* renderer) {
    static_cast<WebRenderer*>(renderer)->OnContextRestored();
    return EM_TRUE;
}

// How a quad samples its page, judged as the software renderer judges it (QuadSampling.h):
// from the texel position's change per pixel across the quad.
bool SamplingOf(const FDrawQuad& q, int pageW, int pageH, float halfW, float halfH, float sx,
                float sy, FQuadSampling& out) {
    FQuadPixels p;
    if (!p.Make(q, halfW, halfH, sx, sy)) return false;
    for (const FVector2& uv : q.uv) {
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
    }
    const double dsdx = p.dsdx, dsdy = p.dsdy, dtdx = p.dtdx, dtdy = p.dtdy;
    const double uds = (q.uv[1].x - q.uv[0].x) * pageW, vds = (q.uv[1].y - q.uv[0].y) * pageH;
    const double udt = (q.uv[3].x - q.uv[0].x) * pageW, vdt = (q.uv[3].y - q.uv[0].y) * pageH;
    out.SetTexels(ExtentOf(q.uv), pageW, pageH);
    out.SetFootprint(uds * dsdx + udt * dtdx, vds * dsdx + vdt * dtdx, uds * dsdy + udt * dtdy,
                     vds * dsdy + vdt * dtdy);
    return true;
}

}  // namespace

WebRenderer::~WebRenderer() {
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

bool WebRenderer::Open(const char* canvas, bool keepPicture, std::string& problem) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = keepPicture ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // WebGL 2 itself is all it draws with; turning every extension on costs a start-up.
    attributes.enableExtensionsByDefault = EM_FALSE;
    _context = emscripten_webgl_create_context(canvas, &attributes);
    if (_context <= 0) {
        problem = "this browser cannot draw with WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    emscripten_set_webglcontextlost_callback(canvas, this, false, OnLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, false, OnRestored);
    if (!MakeDeviceObjects()) {
        problem = "this browser cannot draw with WebGL 2";
        return false;
    }
    return true;
}

bool WebRenderer::MakeDeviceObjects() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    _program = StartLink(VERTEX_SHADER, FRAGMENT_SHADER, [](GLuint program) {
        glBindAttribLocation(program, POSITION, "aPosition");
        glBindAttribLocation(program, UV, "aUV");
        glBindAttribLocation(program, COLOR, "aColor");
        glBindAttribLocation(program, RECT, "aRect");
        glBindAttribLocation(program, MODE, "aMode");
    });
    _halvingProgram = StartLink(HALVING_VERTEX_SHADER, HALVING_FRAGMENT_SHADER, [](GLuint) {});
    _programsReady = false;
    if (!_program || !_halvingProgram) return false;

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    _indexQuads = 0;
    const GLsizei stride = sizeof(Vertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(POSITION);
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(UV);
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(COLOR);
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
    glEnableVertexAttribArray(RECT);
    glVertexAttribPointer(RECT, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                          at(offsetof(Vertex, texMinX)));
    glEnableVertexAttribArray(MODE);
    glVertexAttribPointer(MODE, 3, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(Vertex, level)));

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha, as the pages are; the drawing buffer keeps no alpha of its own.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    // Sent now, so the device compiles while the game starts.
    glFlush();
    return true;
}

bool WebRenderer::ProgramsReady() {
    if (_programsReady) return true;
    const bool drawing = Linked(_program), halving = Linked(_halvingProgram);
    if (!drawing || !halving) return false;
    // Uniforms, of a linked program only.
    glUseProgram(_halvingProgram);
    glUniform1i(glGetUniformLocation(_halvingProgram, "uAbove"), 0);
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "uPage"), 0);
    _pageSizeUniform = glGetUniformLocation(_program, "uPageSize");
    _programsReady = true;
    return true;
}

// Level 0 only: the smaller copies are drawn once the programs are known to have linked
// (MakeSmallerCopies), so that this page's pixels are on their way while the device compiles.
bool WebRenderer::UploadPage(Page& page) {
    if (page.width <= 0) return false;
    const std::string name = page.file.string();
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1 + page.levels, GL_RGBA8, page.width, page.height);
    if (!tavix_web_upload_picture(name.c_str())) {
        Log::Write("Unable to upload atlas page " + name);
        glDeleteTextures(1, &page.texture);
        page.texture = 0;
        return false;
    }
    page.uploaded = true;
    page.copiesDue = page.levels > 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, page.levels);
    return true;
}

// The page's smaller copies (FMipLevels.h), each drawn by the device from the one above it:
// no texel of the page passes through memory. While a copy is drawn, the texture is sampled
// only at the level above, so it never reads what it writes. A level of an RGBA8 texture of
// fixed storage is always a complete colour attachment, so the framebuffer is not asked: the
// question would wait for the device to finish the upload before the next page's could begin.
void WebRenderer::MakeSmallerCopies(Page& page) {
    page.copiesDue = false;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(0);
    glUseProgram(_halvingProgram);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    for (int level = 1; level <= page.levels; ++level) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture,
                               level);
        glViewport(0, 0, std::max(page.width >> level, 1), std::max(page.height >> level, 1));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glEnable(GL_BLEND);
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, page.levels);
}

bool WebRenderer::PreparePages(const FAtlasManager& atlases) {
    const auto& pages = atlases.Pages();
    bool ok = true;
    if (_pages.size() > pages.size()) {
        for (size_t i = pages.size(); i < _pages.size(); ++i) {
            if (_pages[i].texture && !_lost) glDeleteTextures(1, &_pages[i].texture);
        }
    }
    _pages.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        Page& page = _pages[i];
        if (page.file == pages[i].imageFile) {
            ok = ok && page.width > 0;
            continue;
        }
        if (page.texture && !_lost) glDeleteTextures(1, &page.texture);
        page = Page{};
        page.file = pages[i].imageFile;
        const std::string name = page.file.string();
        // The platform's rules for a page, before its picture is taken: a WebP of an allowed
        // size, the size its atlas gives; then the decoded picture must say the same.
        std::string message;
        uint8_t header[PAGE_HEADER_BYTES] = {};
        std::ifstream in(page.file, std::ios::binary);
        if (!in.is_open()) {
            Log::Write("Unable to load atlas page " + name + ": it is not among the packed files");
            ok = false;
            continue;
        }
        in.read(reinterpret_cast<char*>(header), sizeof header);
        if (!CheckPageHeader(pages[i], header, static_cast<size_t>(in.gcount()), FPageFormat::WebP,
                             message)) {
            Log::Write(message);
            ok = false;
            continue;
        }
        if (std::max(pages[i].width, pages[i].height) > _maxTextureSize) {
            Log::Write("Atlas page " + name + " is larger than this device's largest texture (" +
                       std::to_string(_maxTextureSize) + ")");
            ok = false;
            continue;
        }
        int width = 0, height = 0;
        const int state = tavix_web_picture(name.c_str(), &width, &height);
        if (state == 0) {
            Log::Write("Unable to load atlas page " + name + ": the browser could not decode it");
            ok = false;
            continue;
        }
        page.width = pages[i].width;
        page.height = pages[i].height;
        page.levels = MipLevelCount(page.width, page.height);
        // Still decoding (the game starts meanwhile), or the context is away: uploaded by
        // CanDraw once both are there.
        page.decoding = true;
    }
    return ok;
}

bool WebRenderer::TakeDecodedPage(Page& page) {
    const std::string name = page.file.string();
    int width = 0, height = 0;
    if (tavix_web_picture(name.c_str(), &width, &height) != 2) {
        Log::Write("Unable to load atlas page " + name + ": the browser could not decode it");
        return false;
    }
    FAtlasPage expected;
    expected.imageFile = page.file;
    expected.width = page.width;
    expected.height = page.height;
    std::string message;
    if (!CheckPageSize(expected, width, height, message)) {
        Log::Write(message);
        return false;
    }
    return UploadPage(page);
}

bool WebRenderer::CanDraw() {
    if (_failed || (_lost && !_restored)) return false;
    if (!_lost && emscripten_is_webgl_context_lost(_context)) return false;
    bool waiting = false;
    for (Page& page : _pages) {
        if (!page.decoding) continue;
        int width = 0, height = 0;
        if (tavix_web_picture(page.file.string().c_str(), &width, &height) == 1) {
            waiting = true;
            continue;
        }
        page.decoding = false;
        if (TakeDecodedPage(page)) continue;
        if (page.uploaded) {
            Log::Write("Atlas page " + page.file.string() +
                       " cannot be had again; drawn without it");
            continue;
        }
        // A game whose pictures are missing would run on, blank.
        _failed = true;
        tavix_web_fatal("The game could not start: an atlas page cannot be decoded.");
        return false;
    }
    if (waiting) return false;
    // Asked once every page is on its way: by then the device has had time to compile.
    if (!ProgramsReady()) {
        if (emscripten_is_webgl_context_lost(_context)) return false;  // asked again once restored
        _failed = true;
        if (_started) {
            Log::Write("The restored WebGL context cannot draw");
        } else {
            tavix_web_fatal("The game cannot start: WebGL 2 refused the game's shader.");
        }
        return false;
    }
    for (Page& page : _pages) {
        if (page.copiesDue && page.texture) MakeSmallerCopies(page);
    }
    _started = true;
    if (_lost) {
        _lost = _restored = false;
        Log::Write("WebGL context restored; pages uploaded again");
    }
    return true;
}

void WebRenderer::OnContextLost() {
    _lost = true;
    _restored = false;
    // Every device object went with the context.
    _program = _halvingProgram = _vertexArray = _vertexBuffer = _indexBuffer = 0;
    _indexQuads = 0;
    for (Page& page : _pages)
        page.texture = 0;
}

void WebRenderer::OnContextRestored() {
    emscripten_webgl_make_context_current(_context);
    if (!MakeDeviceObjects()) {
        Log::Write("The restored WebGL context cannot draw");
        return;
    }
    // The pictures are decoded again from the packed files; CanDraw uploads them.
    for (Page& page : _pages) {
        if (page.width <= 0 || page.decoding) continue;
        page.decoding = true;
        tavix_web_decode_picture(page.file.string().c_str());
    }
    _restored = true;
}

void WebRenderer::AppendQuad(const FDrawQuad& q, const Page& page, float halfW, float halfH,
                             float sx, float sy) {
    FQuadSampling s;
    if (!SamplingOf(q, page.width, page.height, halfW, halfH, sx, sy, s)) return;
    Vertex v{};
    v.r = ToByte(q.color.r);
    v.g = ToByte(q.color.g);
    v.b = ToByte(q.color.b);
    v.a = ToByte(q.color.a);
    v.texMinX = static_cast<uint16_t>(s.texMinX);
    v.texMinY = static_cast<uint16_t>(s.texMinY);
    v.texMaxX = static_cast<uint16_t>(s.texMaxX);
    v.texMaxY = static_cast<uint16_t>(s.texMaxY);
    v.level = static_cast<uint8_t>(std::min(s.level, page.levels));
    v.additive = q.shader == FShader::AdditiveColor ? 1 : 0;
    v.nearest = s.nearest ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        v.x = q.corners[i].x / halfW;
        v.y = q.corners[i].y / halfH;
        v.u = q.uv[i].x;
        v.v = q.uv[i].y;
        _vertices.push_back(v);
    }
}

void WebRenderer::Render(const FDrawList& list, float stageWidth, float stageHeight, int pixelWidth,
                         int pixelHeight) {
    _drawCalls = 0;
    if (_lost || emscripten_is_webgl_context_lost(_context)) return;
    glViewport(0, 0, pixelWidth, pixelHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (stageWidth <= 0 || stageHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    const float halfW = stageWidth / 2, halfH = stageHeight / 2;
    const float sx = pixelWidth / stageWidth, sy = pixelHeight / stageHeight;

    std::vector<Run>& runs = _runs;
    runs.clear();
    _vertices.clear();
    for (const FDrawQuad& q : list.quads) {
        if (q.page < 0 || static_cast<size_t>(q.page) >= _pages.size()) continue;
        const Page& page = _pages[static_cast<size_t>(q.page)];
        if (!page.texture || ToByte(q.color.a) == 0) continue;
        const FExtent e = ExtentOf(q.corners);
        if (!(e.maxX > -halfW && e.minX < halfW && e.maxY > -halfH && e.minY < halfH)) continue;
        const size_t before = _vertices.size();
        AppendQuad(q, page, halfW, halfH, sx, sy);
        if (_vertices.size() == before) continue;
        if (runs.empty() || runs.back().page != q.page) runs.push_back({q.page, before / 4, 0});
        ++runs.back().quads;
    }
    if (_vertices.empty()) return;

    const size_t quads = _vertices.size() / 4;
    glBindVertexArray(_vertexArray);
    if (quads > _indexQuads) {
        const size_t room = std::max(quads, _indexQuads * 2);
        std::vector<uint32_t> indices;
        indices.reserve(room * 6);
        AppendQuadIndices(indices, 0, room);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                     indices.data(), GL_STATIC_DRAW);
        _indexQuads = room;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glUseProgram(_program);
    for (const Run& run : runs) {
        const Page& page = _pages[static_cast<size_t>(run.page)];
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glUniform2f(_pageSizeUniform, static_cast<float>(page.width),
                    static_cast<float>(page.height));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(uint32_t)));
        ++_drawCalls;
    }
}

}  // namespace tavix
