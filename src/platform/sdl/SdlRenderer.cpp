#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/SdlPagePicture.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {

// Consecutive additive quads share a submission only while they do not overlap, because each
// must be lit after its own picture is drawn; this bounds the overlap test.
constexpr size_t MAX_ADDITIVE_BATCH = 128;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The part of a parameter p in [0, 1] for which lo <= a + p d <= hi; false when none.
bool ClipRange(float a, float d, float lo, float hi, float& p0, float& p1) {
    if (d == 0) return a >= lo && a <= hi;
    float u = (lo - a) / d, v = (hi - a) / d;
    if (u > v) std::swap(u, v);
    p0 = std::max(p0, u);
    p1 = std::min(p1, v);
    return p0 < p1;
}

}  // namespace

// A quad whose edges run along the axes and that reaches past the viewport is cut down to the
// viewport, its texture coordinates with it: the software rasteriser otherwise walks every
// pixel of a huge frame (the dark surround is drawn at thirty times its size) only to drop
// them. Turned quads are left whole. Returns false when nothing of the quad is on screen.
bool ClipQuadToViewport(FDrawQuad& q, float halfW, float halfH) {
    const FVector2 o = q.corners[0];
    const FVector2 e1 = q.corners[1] - o;  // top edge
    const FVector2 e2 = q.corners[3] - o;  // left edge
    const bool alongAxes = (e1.y == 0 && e2.x == 0) || (e1.x == 0 && e2.y == 0);
    if (!alongAxes) return true;
    bool inside = true;
    for (const FVector2& c : q.corners) {
        inside = inside && c.x >= -halfW && c.x <= halfW && c.y >= -halfH && c.y <= halfH;
    }
    if (inside) return true;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    // x and y each depend on one of the two edge parameters only.
    bool ok = e1.y == 0 ? ClipRange(o.x, e1.x, -halfW, halfW, s0, s1) &&
                              ClipRange(o.y, e2.y, -halfH, halfH, t0, t1)
                        : ClipRange(o.y, e1.y, -halfH, halfH, s0, s1) &&
                              ClipRange(o.x, e2.x, -halfW, halfW, t0, t1);
    if (!ok) return false;
    const FVector2 uv0 = q.uv[0], du = q.uv[1] - uv0, dv = q.uv[3] - uv0;
    auto at = [&](float s, float t) { return o + e1 * s + e2 * t; };
    auto uvAt = [&](float s, float t) { return uv0 + du * s + dv * t; };
    q.corners[0] = at(s0, t0);
    q.corners[1] = at(s1, t0);
    q.corners[2] = at(s1, t1);
    q.corners[3] = at(s0, t1);
    q.uv[0] = uvAt(s0, t0);
    q.uv[1] = uvAt(s1, t0);
    q.uv[2] = uvAt(s1, t1);
    q.uv[3] = uvAt(s0, t1);
    return true;
}

namespace {

struct Box {
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Box BoxOf(const SDL_Vertex* v) {
    Box b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < 4; ++i) {
        b.left = std::min(b.left, v[i].position.x);
        b.right = std::max(b.right, v[i].position.x);
        b.top = std::min(b.top, v[i].position.y);
        b.bottom = std::max(b.bottom, v[i].position.y);
    }
    return b;
}

}  // namespace

// The two steps of the additive colour after the picture: its alpha into the destination's
// alpha channel (the colour left as it is), then plain geometry in the tint's colour added in
// proportion to that alpha (the alpha left as it is).
const SDL_BlendMode STAMP_ALPHA =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
const SDL_BlendMode ADD_BY_ALPHA = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
    ReleasePages();
    if (_frame) SDL_DestroyTexture(_frame);
}

void SdlRenderer::ReleasePages() {
    for (auto& p : _pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
    _pages.clear();
}

void SdlRenderer::DeviceLost() {
    ReleasePages();
    if (_frame) SDL_DestroyTexture(_frame);
    _frame = nullptr;
}

SDL_Texture* SdlRenderer::MakePageTexture(const FPixelImage& picture, const std::string& name) {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          picture.width, picture.height);
    if (!texture ||
        SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
        Log::Write("Unable to make the texture of page " + name + ": " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool SdlRenderer::PreparePages(const FAtlasManager& atlases) {
    bool ok = true;
    for (int page = 0; page < static_cast<int>(atlases.Pages().size()); ++page)
        ok = TextureFor(page, atlases) != nullptr && ok;
    return ok;
}

SDL_Texture* SdlRenderer::TextureFor(int page, const FAtlasManager& atlases) {
    const auto& pages = atlases.Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) {
        if (!_loggedBadPage)
            Log::Write("Draw list names page " + std::to_string(page) + ", which no atlas has");
        _loggedBadPage = true;
        return nullptr;
    }
    if (_pages.size() < pages.size()) _pages.resize(pages.size());
    PageTexture& p = _pages[page];
    if (p.file != pages[page].imageFile) {
        // The atlases were reloaded: this index is another page now.
        if (p.texture) SDL_DestroyTexture(p.texture);
        p = PageTexture{};
        p.file = pages[page].imageFile;
        std::string message;
        const FPixelImage picture = LoadPagePicture(pages[page], message);
        if (!message.empty()) Log::Write(message);
        if (!picture.Empty()) p.texture = MakePageTexture(picture, p.file.string());
        p.failed = p.texture == nullptr;
    }
    return p.failed ? nullptr : p.texture;
}

bool SdlRenderer::DrawIntoFrameTexture(int width, int height) {
    if (!_frame || _frameWidth != width || _frameHeight != height) {
        if (_frame) SDL_DestroyTexture(_frame);
        _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
        _frameWidth = width;
        _frameHeight = height;
        _frameKept = false;
        if (_frame) SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
    if (_frame && SDL_SetRenderTarget(_renderer, _frame) == 0) return true;
    if (!_loggedFrame)
        Log::Write(std::string("Unable to draw into a texture (") + SDL_GetError() +
                   "); additive colours are left out");
    _loggedFrame = true;
    return false;
}

void SdlRenderer::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                         SDL_BlendMode mode) {
    size_t quads = vertices.size() / 4;
    if (quads == 0) return;
    if (_indices.size() < quads * 6) AppendQuadIndices(_indices, _indices.size() / 6, quads);
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    }
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       _indices.data(), static_cast<int>(quads * 6));
    ++_batches;
}

namespace {

FPixelRect Union(const FPixelRect& a, const FPixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Whether a quad with the additive colour reaches into the rectangle of pixels.
bool LightsAnyOf(const FDrawList& list, const FPixelRect& rect, float stageWidth, float stageHeight,
                 int outW, int outH) {
    const float sx = static_cast<float>(outW) / stageWidth;
    const float sy = static_cast<float>(outH) / stageHeight;
    const float halfW = stageWidth / 2, halfH = stageHeight / 2;
    const float left = rect.left / sx - halfW, right = rect.right / sx - halfW;
    const float top = halfH - rect.top / sy, bottom = halfH - rect.bottom / sy;
    return std::any_of(list.quads.begin(), list.quads.end(), [&](const FDrawQuad& q) {
        if (q.shader != FShader::AdditiveColor) return false;
        const FExtent e = ExtentOf(q.corners);
        return e.maxX > left && e.minX < right && e.maxY > bottom && e.minY < top;
    });
}

}  // namespace

void SdlRenderer::Render(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                         float stageHeight, std::optional<FPixelRect> part) {
    _batches = 0;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    const FPixelRect whole{0, 0, outW, outH};
    const bool stageOk = stageWidth > 0 && stageHeight > 0;
    if (part) {
        part = FPixelRect{std::max(part->left, 0), std::max(part->top, 0),
                          std::min(part->right, outW), std::min(part->bottom, outH)};
        if (part->Empty()) part = FPixelRect{};
    }
    const bool sameFrame = _frameKept && _frameWidth == outW && _frameHeight == outH;
    _outputHeight = outH;
    if (part && sameFrame && _windowKept && stageOk &&
        !LightsAnyOf(list, *part, stageWidth, stageHeight, outW, outH)) {
        // Without additive colours the part needs no alpha channel: drawn straight into the
        // window, which keeps the rest. The frame texture is behind there until drawn again.
        _drawn = *part;
        DrawPart(list, atlases, stageWidth, stageHeight, outW, outH, false);
        _behind = Union(_behind, _drawn);
        _copied = _drawn;
        _presentPart = true;
        return;
    }
    const bool intoFrame = outW > 0 && outH > 0 && DrawIntoFrameTexture(outW, outH);
    // The frame texture can be drawn over in part, where it is not behind.
    _drawn = whole;
    if (part && intoFrame && sameFrame) _drawn = Union(*part, _behind);
    DrawPart(list, atlases, stageWidth, stageHeight, outW, outH, intoFrame);
    _copied = whole;
    _presentPart = false;
    if (intoFrame) {
        _frameKept = true;
        _behind = {};
        SDL_SetRenderTarget(_renderer, nullptr);
        if (!_glx.Asked()) {
            SDL_RenderFlush(_renderer);  // SDL's context current
            _showParts = _glx.Available(_renderer);
        }
        // A frame that changed in part is shown in part where the window can. Whole frames are
        // swapped in step with the display; after a swap the window's buffer holds nothing to
        // be relied on, and the first part shown copies the whole frame.
        _presentPart = _showParts && _drawn != whole;
        if (_presentPart && _windowKept) _copied = _drawn;
        const SDL_Rect copied{_copied.left, _copied.top, _copied.Width(), _copied.Height()};
        SDL_RenderCopy(_renderer, _frame, &copied, &copied);
    }
}

void SdlRenderer::DrawPart(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                           float stageHeight, int outW, int outH, bool withLight) {
    const bool whole = _drawn == FPixelRect{0, 0, outW, outH};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    if (whole) {
        SDL_RenderClear(_renderer);
    } else {
        const SDL_Rect clip{_drawn.left, _drawn.top, _drawn.Width(), _drawn.Height()};
        SDL_RenderSetClipRect(_renderer, &clip);
        SDL_RenderFillRect(_renderer, &clip);
    }
    if (stageWidth > 0 && stageHeight > 0 && !_drawn.Empty())
        DrawQuads(list, atlases, stageWidth, stageHeight, outW, outH, withLight);
    if (!whole) SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::Present() {
    if (_presentPart) {
        SDL_RenderFlush(_renderer);
        _windowKept = _glx.ShowPart(_copied.left, _copied.top, _copied.Width(), _copied.Height(),
                                    _outputHeight);
        if (_windowKept) return;
        // Swapped from now on.
        _showParts = false;
    }
    SDL_RenderPresent(_renderer);
    _windowKept = false;
}

void SdlRenderer::DrawQuads(const FDrawList& list, const FAtlasManager& atlases, float stageWidth,
                            float stageHeight, int outW, int outH, bool withLight) {
    if (withLight && _canLight && SDL_SetRenderDrawBlendMode(_renderer, ADD_BY_ALPHA) != 0) {
        Log::Write(std::string("The renderer cannot add colours by alpha (") + SDL_GetError() +
                   "); additive colours are left out");
        _canLight = false;
    }
    withLight = withLight && _canLight;
    const float sx = static_cast<float>(outW) / stageWidth;
    const float sy = static_cast<float>(outH) / stageHeight;
    const float halfW = stageWidth / 2, halfH = stageHeight / 2;

    auto appendQuad = [&](std::vector<SDL_Vertex>& out, const FDrawQuad& whole, SDL_Color color) {
        FDrawQuad q = whole;
        if (!ClipQuadToViewport(q, halfW, halfH)) return;
        for (int i = 0; i < 4; ++i) {
            SDL_Vertex v;
            v.position.x = (q.corners[i].x + halfW) * sx;
            v.position.y = (halfH - q.corners[i].y) * sy;
            v.color = color;
            v.tex_coord.x = q.uv[i].x;
            v.tex_coord.y = q.uv[i].y;
            out.push_back(v);
        }
    };

    // Quads nobody would see, or that miss the part drawn, are not handed to SDL at all.
    const float left = _drawn.left / sx - halfW, right = _drawn.right / sx - halfW;
    const float top = halfH - _drawn.top / sy, bottom = halfH - _drawn.bottom / sy;
    auto visible = [&](const FDrawQuad& q) {
        if (ToByte(q.color.a) == 0) return false;
        const FExtent e = ExtentOf(q.corners);
        return e.maxX > left && e.minX < right && e.maxY > bottom && e.minY < top;
    };

    const auto& quads = list.quads;
    const size_t n = quads.size();
    std::vector<Box> boxes;
    size_t i = 0;
    while (i < n) {
        const int page = quads[i].page;
        const FShader shader = quads[i].shader;
        SDL_Texture* tex = TextureFor(page, atlases);
        size_t j = i;
        _vertices.clear();
        _lightVertices.clear();
        if (shader == FShader::Normal) {
            for (; j < n && quads[j].page == page && quads[j].shader == FShader::Normal; ++j) {
                const FColor& c = quads[j].color;
                if (tex && visible(quads[j]))
                    appendQuad(_vertices, quads[j],
                               {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
            }
            if (tex) Submit(tex, _vertices, SDL_BLENDMODE_BLEND);
        } else {
            // The picture as it is, then its silhouette in the tint's colour added on top:
            // together (picture + colour) alpha-blended. The silhouette is the picture's alpha
            // stamped into the destination, and the colour added by it.
            boxes.clear();
            for (; j < n && quads[j].page == page && quads[j].shader == FShader::AdditiveColor;
                 ++j) {
                if (!tex || !visible(quads[j])) continue;
                const FColor& c = quads[j].color;
                size_t first = _vertices.size();
                appendQuad(_vertices, quads[j], {255, 255, 255, ToByte(c.a)});
                Box box = BoxOf(&_vertices[first]);
                bool overlaps = boxes.size() >= MAX_ADDITIVE_BATCH ||
                                std::any_of(boxes.begin(), boxes.end(),
                                            [&](const Box& b) { return b.Overlaps(box); });
                if (overlaps) {
                    _vertices.resize(first);
                    break;
                }
                boxes.push_back(box);
                appendQuad(_lightVertices, quads[j], {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255});
            }
            if (tex) {
                Submit(tex, _vertices, SDL_BLENDMODE_BLEND);
                if (withLight) {
                    // The alpha the picture was drawn with: the tint's times the picture's.
                    Submit(tex, _vertices, STAMP_ALPHA);
                    Submit(nullptr, _lightVertices, ADD_BY_ALPHA);
                }
            }
        }
        i = j;
    }
}

}  // namespace tavix
