/*
 * Checks how a frame's draw list is compared with the one shown before it, to tell whether
 * anything must be drawn and which pixels are affected. NeedsDrawing gives a yes or no, while
 * Compare gives nothing, a part or the whole target together with a pixel rectangle. Both remember
 * the list and size they are handed, so the order of calls matters: a second call with equal input
 * reports no change. Forget drops that memory, and the next frame is then drawn whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/FShownFrame.h"

namespace tavix {
namespace {

// Two quads at the same place that differ only in their page. Each call builds a new list, so a
// match between two calls has to come from the contents.
FDrawList TwoQuads() {
    FDrawList list;
    FDrawQuad q;
    q.corners[0] = {-10, 10};
    q.corners[1] = {10, 10};
    q.corners[2] = {10, -10};
    q.corners[3] = {-10, -10};
    q.color = {1, 1, 1, 1};
    list.quads = {q, q};
    // Without a different page the quads would be equal, and swapping them in the order case below
    // would change nothing.
    list.quads[1].page = 1;
    return list;
}

// Stage width and height, then pixel width and height.
constexpr FFrameSize SIZE{480, 600, 960, 1200};

TEST(ShownFrame, TheFirstFrameIsDrawnAndTheSameOneAgainIsNot) {
    FShownFrame shown;
    const FDrawList list = TwoQuads();
    EXPECT_TRUE(shown.NeedsDrawing(list, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(list, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(TwoQuads(), SIZE));  // equal, not the same object
    FDrawList empty;
    // Going from two quads to none is a change too, since the old picture has to disappear; after
    // that, empty matches empty.
    EXPECT_TRUE(shown.NeedsDrawing(empty, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(empty, SIZE));
}

// Each case makes one small change to the list or the size. The comparison has no tolerance: a
// corner moved by 0.0001 counts.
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
    // A fresh FShownFrame for each case keeps one case's remembered picture out of the next.
    for (const Case& c : cases) {
        FShownFrame shown;
        ASSERT_TRUE(shown.NeedsDrawing(TwoQuads(), SIZE));
        FDrawList list = TwoQuads();
        FFrameSize size = SIZE;
        c.change(list, size);
        EXPECT_TRUE(shown.NeedsDrawing(list, size)) << c.what;
        EXPECT_FALSE(shown.NeedsDrawing(list, size)) << c.what << ", the second time";
        // The comparison is with the latest picture, not the first, so going back to the original
        // is a change as well.
        EXPECT_TRUE(shown.NeedsDrawing(TwoQuads(), SIZE)) << c.what << ", changed back";
    }
}

// Copies the page 0 quad and replaces only its corners, in the same order from top left clockwise,
// so colour, shader and texture coordinates still match.
FDrawQuad Square(float x, float y, float half) {
    FDrawQuad q = TwoQuads().quads[0];
    q.corners[0] = {x - half, y + half};
    q.corners[1] = {x + half, y + half};
    q.corners[2] = {x + half, y - half};
    q.corners[3] = {x - half, y - half};
    return q;
}

// The stage's origin is the target's centre and y points up, so a point lands at pixel ((x + 240)
// × 2, (300 - y) × 2). The quad moved to x 20.25 ends at stage x 30.25, which is pixel 540.5; that
// rounds out to 541, and the extra pixel makes 542.
TEST(ShownFrame, AChangeIsTheBoundsOfTheQuadsThatDifferBeforeAndAfterInPixels) {
    using Kind = FFrameChange::Kind;
    // SIZE has two pixels a stage unit; the quads of TwoQuads() cover the pixels 460..500 and
    // 580..620, and a change is rounded out by one more pixel.
    struct Case {
        const char* what;
        std::function<void(FDrawList&)> change;
        FFrameChange want;
    };
    // Equal quads at the start and end of the lists must be matched up even when the count
    // changes. With a quad put in the middle, only its own box is reported, 270..290 by 390..410
    // before the extra pixel; comparing index by index would also pull in the old second quad. The
    // square of half size 200 covers 800 × 800 of 960 × 1200 pixels, about 56 percent, so the
    // whole target is drawn.
    const Case cases[] = {
        {"the alpha of one quad",
         [](FDrawList& l) { l.quads[0].color.a = 0.5f; },
         {Kind::Part, {459, 579, 501, 621}}},
        {"one quad moved: where it was and where it is",
         [](FDrawList& l) { l.quads[1] = Square(20.25f, 0, 10); },
         {Kind::Part, {459, 579, 542, 621}}},
        {"a quad put between the two",
         [](FDrawList& l) { l.quads.insert(l.quads.begin() + 1, Square(-100, 100, 5)); },
         {Kind::Part, {269, 389, 291, 411}}},
        {"a quad gone",
         [](FDrawList& l) { l.quads.erase(l.quads.begin()); },
         {Kind::Part, {459, 579, 501, 621}}},
        {"a turned quad, and the parallelogram of its first three corners",
         [](FDrawList& l) {
             l.quads[1].corners[2] = {5, -5};
         },
         {Kind::Part, {459, 579, 501, 621}}},
        {"held to the target",
         [](FDrawList& l) { l.quads.push_back(Square(-240, 300, 3)); },
         {Kind::Part, {0, 0, 7, 7}}},
        {"off the target only: nothing to draw",
         [](FDrawList& l) { l.quads.push_back(Square(400, 0, 10)); },
         {Kind::None, {}}},
        {"half the target and more: all of it",
         [](FDrawList& l) { l.quads.push_back(Square(0, 0, 200)); },
         {Kind::Whole, {0, 0, 960, 1200}}},
        {"a corner at infinity: all of it",
         [](FDrawList& l) { l.quads[0].corners[3].x = INFINITY; },
         {Kind::Whole, {0, 0, 960, 1200}}},
    };
    for (const Case& c : cases) {
        FShownFrame shown;
        // With nothing remembered yet, the first comparison covers the whole target.
        const FFrameChange first = shown.Compare(TwoQuads(), SIZE);
        EXPECT_EQ(first.kind, Kind::Whole);
        EXPECT_EQ(first.region, (FPixelRect{0, 0, 960, 1200}));
        FDrawList list = TwoQuads();
        c.change(list);
        const FFrameChange got = shown.Compare(list, SIZE);
        EXPECT_EQ(got.kind, c.want.kind) << c.what;
        EXPECT_EQ(got.region, c.want.region)
            << c.what << ": " << got.region.left << ", " << got.region.top << " to "
            << got.region.right << ", " << got.region.bottom;
        // The new list is remembered whatever the answer was, including when the change lay off
        // the target.
        EXPECT_EQ(shown.Compare(list, SIZE).kind, Kind::None) << c.what << ", the second time";
    }
    // A new size, or a picture forgotten, is drawn whole however little changed.
    FShownFrame shown;
    shown.Compare(TwoQuads(), SIZE);
    FDrawList list = TwoQuads();
    list.quads[0].color.a = 0.5f;
    // The stage size is the same and only the pixel size is halved, yet that is enough for a whole
    // redraw.
    EXPECT_EQ(shown.Compare(list, {480, 600, 480, 600}).kind, Kind::Whole);
    list.quads[0].color.a = 0.25f;
    shown.Forget();
    const FFrameChange forgotten = shown.Compare(list, SIZE);
    EXPECT_EQ(forgotten.kind, Kind::Whole);
    EXPECT_EQ(forgotten.region, (FPixelRect{0, 0, 960, 1200}));
}

TEST(ShownFrame, AForgottenPictureIsDrawnAgainThoughNothingChanged) {
    FShownFrame shown;
    const FDrawList list = TwoQuads();
    shown.NeedsDrawing(list, SIZE);
    shown.Forget();
    // List and size are the same as before, so only Forget can be the reason for drawing again.
    EXPECT_TRUE(shown.NeedsDrawing(list, SIZE));
    EXPECT_FALSE(shown.NeedsDrawing(list, SIZE));
}

}  // namespace
}  // namespace tavix
