#include <gtest/gtest.h>

#include "platform/sdl/SdlRenderer.h"

namespace tavix {
namespace {

FDrawQuad Quad(FVector2 tl, FVector2 tr, FVector2 br, FVector2 bl) {
    FDrawQuad q;
    q.corners[0] = tl;
    q.corners[1] = tr;
    q.corners[2] = br;
    q.corners[3] = bl;
    q.uv[0] = {0.25f, 0.5f};
    q.uv[1] = {0.75f, 0.5f};
    q.uv[2] = {0.75f, 1.0f};
    q.uv[3] = {0.25f, 1.0f};
    return q;
}

TEST(ViewportClip, HugeQuadIsCutToTheScreenWithItsTextureCoordinates) {
    // 400 wide, 200 high, centred on the origin, in a 100 × 100 viewport.
    FDrawQuad q = Quad({-200, 100}, {200, 100}, {200, -100}, {-200, -100});
    ASSERT_TRUE(ClipQuadToViewport(q, 50, 50));
    EXPECT_EQ(q.corners[0], FVector2(-50, 50));
    EXPECT_EQ(q.corners[2], FVector2(50, -50));
    // The middle quarter across and the middle half down of the picture's texture.
    EXPECT_FLOAT_EQ(q.uv[0].x, 0.25f + 0.5f * 0.375f);
    EXPECT_FLOAT_EQ(q.uv[0].y, 0.5f + 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(q.uv[2].x, 0.25f + 0.5f * 0.625f);
    EXPECT_FLOAT_EQ(q.uv[2].y, 0.5f + 0.5f * 0.75f);
}

TEST(ViewportClip, QuarterTurnedAndMirroredQuadsClipAlike) {
    // Top edge running downwards (a quarter turn clockwise): x follows the left edge.
    FDrawQuad q = Quad({100, 60}, {100, -60}, {-100, -60}, {-100, 60});
    ASSERT_TRUE(ClipQuadToViewport(q, 50, 50));
    for (const FVector2& c : q.corners) {
        EXPECT_LE(std::abs(c.x), 50.0f);
        EXPECT_LE(std::abs(c.y), 50.0f);
    }
    EXPECT_EQ(q.corners[0], FVector2(50, 50));
    EXPECT_FLOAT_EQ(q.uv[0].x, 0.25f + 0.5f * (10.0f / 120));
    EXPECT_FLOAT_EQ(q.uv[0].y, 0.5f + 0.5f * 0.25f);
}

TEST(ViewportClip, InsideOffScreenAndTurnedQuads) {
    FDrawQuad inside = Quad({-10, 10}, {10, 10}, {10, -10}, {-10, -10});
    FDrawQuad before = inside;
    ASSERT_TRUE(ClipQuadToViewport(inside, 50, 50));
    EXPECT_EQ(inside.uv[1], before.uv[1]);
    FDrawQuad off = Quad({60, 10}, {80, 10}, {80, -10}, {60, -10});
    EXPECT_FALSE(ClipQuadToViewport(off, 50, 50));
    FDrawQuad turned = Quad({0, 100}, {100, 0}, {0, -100}, {-100, 0});
    ASSERT_TRUE(ClipQuadToViewport(turned, 50, 50));
    EXPECT_EQ(turned.corners[0], FVector2(0, 100));  // left whole for the rasteriser
}

}  // namespace
}  // namespace tavix
