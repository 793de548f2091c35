#include <gtest/gtest.h>

#include <functional>

#include "platform/render/FShownFrame.h"

namespace tavix {
namespace {

FDrawList TwoQuads() {
    FDrawList list;
    FDrawQuad q;
    q.corners[0] = {-10, 10};
    q.corners[1] = {10, 10};
    q.corners[2] = {10, -10};
    q.corners[3] = {-10, -10};
    q.color = {1, 1, 1, 1};
    list.quads = {q, q};
    list.quads[1].page = 1;
    return list;
}

constexpr FFrameSize SIZE{480, 600, 960, 1200};

TEST(ShownFrame, TheFirstFrameIsDrawnAndTheSameOneAgainIsNot) {
    FShownFrame shown;
    const FDrawList list = TwoQuads();
    EXPECT_TRUE(shown.NeedsDrawing(list, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(list, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(TwoQuads(), SIZE));  // equal, not the same object
    FDrawList empty;
    EXPECT_TRUE(shown.NeedsDrawing(empty, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(empty, SIZE));
}

TEST(ShownFrame, AnyChangeOfAQuadOrOfTheSizeIsDrawnAtOnceAndThenKept) {
    struct Case {
        const char* what;
        std::function<void(FDrawList&, FFrameSize&)> change;
    };
    const Case cases[] = {
        {"a corner moved a little",
         [](FDrawList& l, FFrameSize&) { l.quads[1].corners[2].x += 1e-4f; }},
        {"a texture coordinate", [](FDrawList& l, FFrameSize&) { l.quads[0].uv[3].y = 0.5f; }},
        {"the alpha", [](FDrawList& l, FFrameSize&) { l.quads[0].color.a = 0.99f; }},
        {"the shader",
         [](FDrawList& l, FFrameSize&) { l.quads[1].shader = FShader::AdditiveColor; }},
        {"the page", [](FDrawList& l, FFrameSize&) { l.quads[0].page = 2; }},
        {"the order", [](FDrawList& l, FFrameSize&) { std::swap(l.quads[0], l.quads[1]); }},
        {"one quad less", [](FDrawList& l, FFrameSize&) { l.quads.pop_back(); }},
        {"the stage's size", [](FDrawList&, FFrameSize& s) { s.stageWidth = 481; }},
        {"the pixels' size only", [](FDrawList&, FFrameSize& s) { s.pixelHeight = 600; }},
    };
    for (const Case& c : cases) {
        FShownFrame shown;
        ASSERT_TRUE(shown.NeedsDrawing(TwoQuads(), SIZE));
        FDrawList list = TwoQuads();
        FFrameSize size = SIZE;
        c.change(list, size);
        EXPECT_TRUE(shown.NeedsDrawing(list, size)) << c.what;
        EXPECT_FALSE(shown.NeedsDrawing(list, size)) << c.what << ", the second time";
        EXPECT_TRUE(shown.NeedsDrawing(TwoQuads(), SIZE)) << c.what << ", changed back";
    }
}

TEST(ShownFrame, AForgottenPictureIsDrawnAgainThoughNothingChanged) {
    FShownFrame shown;
    const FDrawList list = TwoQuads();
    shown.NeedsDrawing(list, SIZE);
    shown.Forget();
    EXPECT_TRUE(shown.NeedsDrawing(list, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(list, SIZE));
}

}  // namespace
}  // namespace tavix
