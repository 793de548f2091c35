#include "platform/web/WebRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/render/FMipLevels.h"
#include "platform/render/QuadSampling.h"
#include "platform/scene/FAtlasPageRules.h"
#include "platform/util/Log.h"

extern "C" void tavix_web_forget_picture(const char* path);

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

enum Attribute : GLuint { POSITION, UV, COLOR, RECT, MODE };

// Whether a shader compiled or a program linked; if not, the device's reason is logged.
template <typename GetStatus, typename GetLog>
bool Succeeded(GLuint object, GetStatus getStatus, GLenum status, GetLog getLog, const char* what) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return true;
    char text[1024] = {};
    getLog(object, sizeof text, nullptr, text);
    Log::Write(std::string(what) + text);
    return false;
}

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!Succeeded(shader, glGetShaderiv, GL_COMPILE_STATUS, glGetShaderInfoLog,
                   "WebGL shader does not compile: ")) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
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

// The picture the browser decoded while the assets loaded, as 0xAARRGGBB pixels.
FPixelImage PreloadedPicture(const std::filesystem::path& file) {
    int w = 0, h = 0;
    const std::string path = file.string();
    auto* rgba =
        reinterpret_cast<uint8_t*>(emscripten_get_preloaded_image_data(path.c_str(), &w, &h));
    if (!rgba) return {};
    FPixelImage image(w, h);
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + 4 * i;
        image.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                          static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    std::free(rgba);
    // The browser's decoded copy is not needed again: the pixels are ours now.
    tavix_web_forget_picture(path.c_str());
    return image;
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
    _context = emscripten_webgl_create_context(canvas, &attributes);
    if (_context <= 0) {
        problem = "this browser cannot draw with WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    emscripten_set_webglcontextlost_callback(canvas, this, false, OnLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, false, OnRestored);
    if (!MakeDeviceObjects()) {
        problem = "WebGL 2 refused the game's shader";
        return false;
    }
    return true;
}

bool WebRenderer::MakeDeviceObjects() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (!vs || !fs) return false;
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glBindAttribLocation(_program, POSITION, "aPosition");
    glBindAttribLocation(_program, UV, "aUV");
    glBindAttribLocation(_program, COLOR, "aColor");
    glBindAttribLocation(_program, RECT, "aRect");
    glBindAttribLocation(_program, MODE, "aMode");
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!Succeeded(_program, glGetProgramiv, GL_LINK_STATUS, glGetProgramInfoLog,
                   "WebGL program does not link: "))
        return false;
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "uPage"), 0);
    _pageSizeUniform = glGetUniformLocation(_program, "uPageSize");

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
    return true;
}

void WebRenderer::UploadPage(Page& page) {
    if (page.picture.Empty()) return;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    const int levels = 1 + static_cast<int>(page.levels.size());
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, page.picture.width, page.picture.height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int level = 0; level < levels; ++level) {
        const FPixelImage& image = level == 0 ? page.picture : page.levels[level - 1];
        // 0xAARRGGBB words are bytes B, G, R, A in memory; WebGL wants R, G, B, A.
        _rgba.resize(image.pixels.size());
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            const uint32_t p = image.pixels[i];
            _rgba[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.width, image.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, _rgba.data());
    }
    _rgba.clear();
    _rgba.shrink_to_fit();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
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
            ok = ok && !page.picture.Empty();
            continue;
        }
        if (page.texture && !_lost) glDeleteTextures(1, &page.texture);
        page = Page{};
        page.file = pages[i].imageFile;
        const std::string name = page.file.string();
        // The platform's rules for a page, before its pixels are taken: a PNG of an allowed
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
        if (!CheckPageHeader(pages[i], header, static_cast<size_t>(in.gcount()), message)) {
            Log::Write(message);
            ok = false;
            continue;
        }
        page.picture = PreloadedPicture(page.file);
        if (page.picture.Empty()) {
            Log::Write("Unable to load atlas page " + name + ": the browser could not decode it");
            ok = false;
            continue;
        }
        if (!CheckPageSize(pages[i], page.picture.width, page.picture.height, message)) {
            Log::Write(message);
            page.picture = FPixelImage();
            ok = false;
            continue;
        }
        if (std::max(page.picture.width, page.picture.height) > _maxTextureSize) {
            Log::Write("Atlas page " + name + " is larger than this device's largest texture (" +
                       std::to_string(_maxTextureSize) + ")");
            page.picture = FPixelImage();
            ok = false;
            continue;
        }
        page.levels = MakeMipLevels(page.picture);
        if (!_lost) UploadPage(page);
    }
    return ok;
}

void WebRenderer::OnContextLost() {
    _lost = true;
    // Every device object went with the context.
    _program = _vertexArray = _vertexBuffer = _indexBuffer = 0;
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
    for (Page& page : _pages)
        UploadPage(page);
    _lost = false;
    Log::Write("WebGL context restored; pages uploaded again");
}

void WebRenderer::AppendQuad(const FDrawQuad& q, const Page& page, float halfW, float halfH,
                             float sx, float sy) {
    FQuadSampling s;
    if (!SamplingOf(q, page.picture.width, page.picture.height, halfW, halfH, sx, sy, s)) return;
    Vertex v{};
    v.r = ToByte(q.color.r);
    v.g = ToByte(q.color.g);
    v.b = ToByte(q.color.b);
    v.a = ToByte(q.color.a);
    v.texMinX = static_cast<uint16_t>(s.texMinX);
    v.texMinY = static_cast<uint16_t>(s.texMinY);
    v.texMaxX = static_cast<uint16_t>(s.texMaxX);
    v.texMaxY = static_cast<uint16_t>(s.texMaxY);
    v.level = static_cast<uint8_t>(std::min(s.level, static_cast<int>(page.levels.size())));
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
        glUniform2f(_pageSizeUniform, static_cast<float>(page.picture.width),
                    static_cast<float>(page.picture.height));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(uint32_t)));
        ++_drawCalls;
    }
}

}  // namespace tavix
