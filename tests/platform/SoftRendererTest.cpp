// The headless software renderer on hand-made quads over a small page: exact texels at a
// picture's own size, one picture whatever the threads or the four-pixel grouping, seams
// without gaps, damaged geometry, and pictures hidden by an opaque one over everything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/FMipLevels.h"
#include "platform/render/FSoftRenderer.h"
#include "platform/util/Random.h"

namespace tavix {
namespace {

constexpr int PAGE = 32;
constexpr int W = 64, H = 48;

// Texels of the page: a 16 × 16 "pattern" of distinct opaque colours at (0, 0), a 4 × 4 opaque
// white block at (16, 0) with an opaque red block beside it at (20, 0), and a 16 × 16
// "speckle" of random colours and alphas at (0, 16).
FPixelImage MakePage() {
    FPixelImage page(PAGE, PAGE, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            page.pixels[y * PAGE + x] = 0xFF000000u | (x * 16u) << 16 | (y * 16u) << 8 | 0x40u;
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            page.pixels[y * PAGE + 16 + x] = 0xFFFFFFFFu;
            page.pixels[y * PAGE + 20 + x] = 0xFFFF0000u;
        }
    }
    Random random(5);
    for (int y = 16; y < 32; ++y) {
        for (int x = 0; x < 16; ++x)
            page.pixels[y * PAGE + x] = static_cast<uint32_t>(random.Range(0, 1 << 30)) * 4u + 3u;
    }
    return page;
}

struct TexelRect {
    int x, y, w, h;
};
constexpr TexelRect PATTERN{0, 0, 16, 16}, WHITE{16, 0, 4, 4}, SPECKLE{0, 16, 16, 16};

// A quad of the texel rectangle, its centre at a target pixel position (x right, y down from
// the top-left, as the target's rows run), drawn w × h pixels, turned clockwise.
FDrawQuad Quad(TexelRect r, float cx, float cy, float w, float h, float degrees = 0) {
    FDrawQuad q;
    const float c = std::cos(degrees * 3.14159265f / 180),
                s = std::sin(degrees * 3.14159265f / 180);
    const float local[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i < 4; ++i) {
        const float x = cx + local[i][0] * c - local[i][1] * s;
        const float y = cy + local[i][0] * s + local[i][1] * c;
        q.corners[i] = {x - W / 2.0f, H / 2.0f - y};  // stage: origin at the centre, y up
    }
    const float u0 = static_cast<float>(r.x) / PAGE, v0 = static_cast<float>(r.y) / PAGE;
    const float u1 = static_cast<float>(r.x + r.w) / PAGE,
                v1 = static_cast<float>(r.y + r.h) / PAGE;
    q.uv[0] = {u0, v0};
    q.uv[1] = {u1, v0};
    q.uv[2] = {u1, v1};
    q.uv[3] = {u0, v1};
    return q;
}

class SoftRendererTest : public ::testing::Test {
  protected:
    explicit SoftRendererTest(int workers = 0) : renderer(workers), pixels(W * H) {
        renderer.SetPage(0, MakePage());
    }
    const std::vector<uint32_t>& Draw(const std::vector<FDrawQuad>& quads) {
        FDrawList list;
        list.quads = quads;
        renderer.Render(list, {pixels.data(), W, H, W}, W, H);
        return pixels;
    }
    uint32_t At(int x, int y) const { return pixels[y * W + x] & 0xFFFFFFu; }

    FSoftRenderer renderer;
    std::vector<uint32_t> pixels;
};

TEST_F(SoftRendererTest, AtItsOwnSizeEveryTexelLandsOnItsPixelAtEveryRightAngle) {
    struct Case {
        float degrees;
        // Which texel (tx, ty) the pixel at (16 + i, 8 + j) shows, for i, j in 0..15.
        int (*tx)(int i, int j);
        int (*ty)(int i, int j);
    };
    const Case cases[] = {
        {0, [](int i, int) { return i; }, [](int, int j) { return j; }},
        {90, [](int, int j) { return j; }, [](int i, int) { return 15 - i; }},
        {180, [](int i, int) { return 15 - i; }, [](int, int j) { return 15 - j; }},
        {270, [](int, int j) { return 15 - j; }, [](int i, int) { return i; }},
    };
    for (const Case& c : cases) {
        Draw({Quad(PATTERN, 24, 16, 16, 16, c.degrees)});
        int wrong = 0;
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 16; ++i) {
                const uint32_t want = static_cast<uint32_t>(c.tx(i, j) * 16) << 16 |
                                      static_cast<uint32_t>(c.ty(i, j) * 16) << 8 | 0x40u;
                wrong += At(16 + i, 8 + j) != want;
            }
        }
        EXPECT_EQ(wrong, 0) << "turned " << c.degrees;
        EXPECT_EQ(At(15, 16), 0u) << "left of the picture, turned " << c.degrees;
        EXPECT_EQ(At(32, 16), 0u) << "right of the picture, turned " << c.degrees;
    }
}

// Every shader and filter over a busy scene of scaled, turned, tinted and half-transparent
// quads of the speckled picture.
std::vector<FDrawQuad> BusyScene() {
    Random random(11);
    std::vector<FDrawQuad> quads;
    for (int i = 0; i < 150; ++i) {
        const float size = random.Range(3.0f, 40.0f);
        FDrawQuad q =
            Quad(SPECKLE, random.Range(-10.0f, 74.0f), random.Range(-10.0f, 58.0f), size,
                 size * random.Range(0.5f, 2.0f), i % 3 == 0 ? random.Range(0.0f, 360.0f) : 0.0f);
        q.color = {random.Value(), random.Value(), i % 4 == 0 ? 1.0f : random.Value(),
                   i % 5 == 0 ? 1.0f : random.Range(0.1f, 1.0f)};
        if (i % 7 == 0) q.color = {1, 1, 1, 1};
        q.shader = i % 6 == 0 ? FShader::AdditiveColor : FShader::Normal;
        quads.push_back(q);
    }
    return quads;
}

TEST_F(SoftRendererTest, ThePictureIsTheSameWhateverTheNumberOfThreads) {
    const std::vector<uint32_t> alone = Draw(BusyScene());
    for (int workers : {1, 3, 6}) {
        FSoftRenderer threaded(workers);
        threaded.SetPage(0, MakePage());
        std::vector<uint32_t> out(W * H);
        FDrawList list;
        list.quads = BusyScene();
        threaded.Render(list, {out.data(), W, H, W}, W, H);
        EXPECT_EQ(out, alone) << workers << " worker threads";
    }
}

TEST_F(SoftRendererTest, APartDrawnOverAnotherPictureHasTheWholeFramesPixelsAndNoMore) {
    // The busy scene and a quad whose texture coordinates run far off the page.
    std::vector<FDrawQuad> scene = BusyScene();
    FDrawQuad far = Quad(SPECKLE, 30, 20, 30, 14, 17);
    far.uv[1].x = far.uv[2].x = 2.5f;
    far.color = {1, 1, 1, 0.6f};
    scene.push_back(far);
    const std::vector<uint32_t> whole = Draw(scene);
    const std::vector<uint32_t> before = Draw({Quad(PATTERN, 32, 24, 64, 48)});
    const FPixelRect parts[] = {
        {1, 1, 2, 2}, {13, 5, 38, 29}, {0, 21, W, 30}, {37, 0, 42, H}, {-5, -5, W + 6, H + 7}};
    FDrawList list;
    list.quads = scene;
    for (const FPixelRect& part : parts) {
        pixels = before;
        renderer.RenderPart(list, {pixels.data(), W, H, W}, W, H, part);
        int wrongInside = 0, changedOutside = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const size_t i = static_cast<size_t>(y * W + x);
                if (x >= part.left && x < part.right && y >= part.top && y < part.bottom) {
                    wrongInside += pixels[i] != whole[i];
                } else {
                    changedOutside += pixels[i] != before[i];
                }
            }
        }
        EXPECT_EQ(wrongInside, 0) << part.left << ", " << part.top << " to " << part.right << ", "
                                  << part.bottom;
        EXPECT_EQ(changedOutside, 0)
            << part.left << ", " << part.top << " to " << part.right << ", " << part.bottom;
    }
}

TEST_F(SoftRendererTest, APictureMovedByWholePixelsLooksTheSameWhereverItsRowsStart) {
    // Rows are shaded four pixels at a time with the rest one by one; moving the picture by
    // one to three pixels changes which pixels fall in which group, never their colours.
    for (float scale : {1.0f, 1.37f, 0.61f}) {
        for (FShader shader : {FShader::Normal, FShader::AdditiveColor}) {
            auto placed = [&](int dx) {
                FDrawQuad q = Quad(SPECKLE, 20.0f + dx, 20, 16 * scale, 16 * scale);
                q.color = {0.8f, 0.5f, 0.3f, 0.7f};
                q.shader = shader;
                return q;
            };
            const std::vector<uint32_t> base = Draw({placed(0)});
            for (int dx = 1; dx <= 3; ++dx) {
                const std::vector<uint32_t>& moved = Draw({placed(dx)});
                int differ = 0;
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x + dx < W; ++x)
                        differ += base[y * W + x] != moved[y * W + x + dx];
                }
                EXPECT_EQ(differ, 0) << "scale " << scale << ", moved " << dx;
            }
        }
    }
}

TEST_F(SoftRendererTest, NeighbouringQuadsMeetWithoutGapOrOverlap) {
    // Two half-transparent white quads sharing an edge off the pixel grid, side by side and
    // one above the other: every pixel is blended exactly once.
    const float edges[] = {20.3f, 20.5f, 20.75f};
    for (float e : edges) {
        FDrawQuad left = Quad(WHITE, (4 + e) / 2, 20, e - 4, 20);
        FDrawQuad right = Quad(WHITE, (e + 40) / 2, 20, 40 - e, 20);
        FDrawQuad top = Quad(WHITE, 50, (4 + e) / 2, 10, e - 4);
        FDrawQuad bottom = Quad(WHITE, 50, (e + 40) / 2, 10, 40 - e);
        for (FDrawQuad* q : {&left, &right, &top, &bottom})
            q->color = {1, 1, 1, 0.5f};
        Draw({left, right, top, bottom});
        int wrong = 0;
        for (int k = 12; k < 28; ++k) {
            wrong += At(k + 8, 20) != 0x808080u;  // across the upright seam
            wrong += At(50, k + 8) != 0x808080u;  // across the level seam
        }
        EXPECT_EQ(wrong, 0) << "seam at " << e;
    }
}

TEST_F(SoftRendererTest, BlendingAtAPicturesEdgeNeverReachesItsNeighbourOnThePage) {
    // The white block is scaled up eightfold; the red block lies right beside it on the page.
    Draw({Quad(WHITE, 32, 24, 32, 32)});
    for (int y = 9; y < 39; ++y) {
        ASSERT_EQ(At(47, y), 0xFFFFFFu) << "right edge, row " << y;
        ASSERT_EQ(At(16, y), 0xFFFFFFu) << "left edge, row " << y;
    }
}

TEST_F(SoftRendererTest, DamagedGeometryDrawsNothingAndTheRestStillDraws) {
    const float nan = std::nanf(""), inf = INFINITY;
    std::vector<FDrawQuad> quads;
    for (float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
        FDrawQuad q = Quad(SPECKLE, 30, 20, 20, 20);
        q.corners[1].x = bad;
        quads.push_back(q);
        q = Quad(SPECKLE, 30, 20, 20, 20);
        q.corners[3].y = bad;
        quads.push_back(q);
        q = Quad(SPECKLE, 30, 20, 20, 20);
        q.corners[2] = {bad, bad};
        quads.push_back(q);
        q = Quad(SPECKLE, 30, 20, 20, 20);
        for (FVector2& c : q.corners)
            c = c * (std::isfinite(bad) ? bad : 1.0f);
        quads.push_back(q);
        q = Quad(SPECKLE, 30, 20, 20, 20, 45);
        for (FVector2& c : q.corners)
            c = c + FVector2{bad, bad / 3};
        quads.push_back(q);
        q = Quad(SPECKLE, 30, 20, 20, 20, 33);
        q.uv[1] = {bad, bad};  // texture coordinates nowhere near the page
        quads.push_back(q);
        q.color = {bad, bad, bad, bad};
        quads.push_back(q);
    }
    FDrawQuad flat = Quad(SPECKLE, 30, 20, 20, 0);
    quads.push_back(flat);
    FDrawQuad elsewhere = Quad(SPECKLE, 30, 20, 20, 20);
    elsewhere.page = 7;  // a page with no picture
    quads.push_back(elsewhere);
    FDrawQuad offPage = Quad(SPECKLE, 30, 20, 20, 20, 10);
    for (FVector2& uv : offPage.uv)
        uv = uv * 40.0f - FVector2{20, 20};
    quads.push_back(offPage);
    quads.push_back(Quad(PATTERN, 8, 8, 16, 16));  // the last one is sound
    Draw(quads);
    EXPECT_EQ(At(0, 0), 0x000040u) << "the sound quad's first texel";
    EXPECT_EQ(At(15, 15), 0xF0F040u) << "the sound quad's last texel";
}

TEST_F(SoftRendererTest, AnOpaquePictureOverTheWholeTargetHidesEverythingBeforeIt) {
    FDrawQuad cover = Quad(PATTERN, W / 2.0f, H / 2.0f, W + 10.0f, H + 10.0f);
    FDrawQuad onTop = Quad(SPECKLE, 30, 20, 12, 12, 20);
    std::vector<FDrawQuad> scene = BusyScene();
    scene.push_back(cover);
    scene.push_back(onTop);
    const std::vector<uint32_t> hidden = Draw(scene);
    EXPECT_EQ(renderer.LastDrawnQuads(), 2);
    EXPECT_EQ(Draw({cover, onTop}), hidden);

    // Half-transparent, or a picture with clear texels, hides nothing.
    cover.color.a = 0.99f;
    scene[scene.size() - 2] = cover;
    Draw(scene);
    EXPECT_GT(renderer.LastDrawnQuads(), 100);
    FDrawQuad speckled = Quad(SPECKLE, W / 2.0f, H / 2.0f, W + 10.0f, H + 10.0f);
    scene[scene.size() - 2] = speckled;
    Draw(scene);
    EXPECT_GT(renderer.LastDrawnQuads(), 100);
}

TEST(MipLevelsTest, EachLevelHalvesAndAveragesByAlpha) {
    FPixelImage picture(40, 20, 0);
    picture.pixels[0] = 0xFFFF0000u;  // one opaque red texel among three clear ones
    picture.pixels[2] = 0xFF0000FFu;  // opaque blue beside opaque green
    picture.pixels[3] = 0xFF00FF00u;
    picture.pixels[42] = 0xFF0000FFu;
    picture.pixels[43] = 0xFF00FF00u;
    const std::vector<FPixelImage> levels = MakeMipLevels(picture);
    ASSERT_EQ(levels.size(), 1u) << "20 × 10, then 10 × 5 is below the smallest side of 8";
    EXPECT_EQ(levels[0].width, 20);
    EXPECT_EQ(levels[0].height, 10);
    EXPECT_EQ(levels[0].At(0, 0), 0x40FF0000u) << "clear texels darken nothing";
    EXPECT_EQ(levels[0].At(1, 0), 0xFF008080u) << "half blue, half green";
    EXPECT_EQ(levels[0].At(2, 0), 0u);
}

TEST(MipLevelsTest, TheCountOfLevelsIsTheChainsLength) {
    // The browser's device makes the levels itself into a texture allocated from the count.
    for (auto [w, h] :
         {std::pair{2048, 2048}, {1984, 2044}, {40, 20}, {15, 300}, {16, 16}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_EQ(MipLevelCount(w, h), static_cast<int>(MakeMipLevels(FPixelImage(w, h)).size()));
    }
}

TEST(MipLevelsTest, APictureShrunkFarDownKeepsEveryStroke) {
    // White lines one texel wide every four texels, shrunk eightfold: each pixel shows about a
    // quarter of white, wherever its samples would have fallen among the lines.
    constexpr int SIZE = 64;
    FPixelImage lines(SIZE, SIZE, 0xFF000000u);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; x += 4)
            lines.pixels[y * SIZE + x] = 0xFFFFFFFFu;
    }
    FSoftRenderer renderer(0);
    renderer.SetPage(0, lines);
    std::vector<uint32_t> out(W * H);
    for (float offset : {0.0f, 0.3f, 0.5f, 0.8f}) {
        FDrawQuad q;
        const float x0 = -20 + offset, y0 = 10;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x0 + 8, y0};
        q.corners[2] = {x0 + 8, y0 - 8};
        q.corners[3] = {x0, y0 - 8};
        q.uv[0] = {0, 0};
        q.uv[1] = {1, 0};
        q.uv[2] = {1, 1};
        q.uv[3] = {0, 1};
        FDrawList list;
        list.quads = {q};
        renderer.Render(list, {out.data(), W, H, W}, W, H);
        for (int y = H / 2 - 10 + 1; y < H / 2 - 10 + 7; ++y) {
            for (int x = W / 2 - 20 + 1; x < W / 2 - 20 + 7; ++x) {
                const int grey = static_cast<int>((out[y * W + x] >> 8) & 255);
                EXPECT_TRUE(grey > 40 && grey < 90)
                    << "offset " << offset << ", pixel " << x << ", " << y << ": " << grey;
            }
        }
    }
}

}  // namespace
}  // namespace tavix
