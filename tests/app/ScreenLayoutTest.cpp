#include "app/ScreenLayout.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

using Kind = ScreenLayout::Kind;

TEST(ScreenLayout, KindAndScaleFollowTheScreensShape) {
    struct Case {
        float width, height;
        Kind kind;
        float scale;
    };
    const Case cases[] = {
        {480, 600, Kind::STANDARD, 1},
        {960, 1200, Kind::STANDARD, 2},             // exactly 4 : 5
        {1280, 800, Kind::STANDARD, 800.0f / 600},  // a desktop
        {1920, 1080, Kind::STANDARD, 1.8f},         // 16 : 9 keeps the framed design area
        {390, 844, Kind::TALL, 390.0f / 480},
        {360, 740, Kind::TALL, 360.0f / 480},
        {1024, 1366, Kind::TALL, 1024.0f / 480},
        {480, 601, Kind::TALL, 1},
        {844, 390, Kind::SIDE, 390.0f / 480},
        {740, 360, Kind::SIDE, 360.0f / 480},
        {800, 400, Kind::SIDE, 400.0f / 480},  // exactly 2 : 1
    };
    for (const Case& c : cases) {
        const ScreenLayout layout = ScreenLayout::For(c.width, c.height, {}, true);
        EXPECT_EQ(layout.kind, c.kind) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.width << " x " << c.height;
        // The visible area is the whole screen in design units.
        if (c.kind != Kind::STANDARD) {
            EXPECT_FLOAT_EQ(layout.visible.width * layout.scale, c.width);
            EXPECT_FLOAT_EQ(layout.visible.height * layout.scale, c.height);
        }
    }
    // Without the zoom view every kind keeps its margin.
    EXPECT_FLOAT_EQ(ScreenLayout::For(390, 844, {}, false).scale, 390.0f / 480 * 0.95f);
}

TEST(ScreenLayout, StandardMovesNothing) {
    const ScreenLayout layout = ScreenLayout::For(1280, 800, {}, true);
    for (FVector2 p : {FVector2(0, 276), FVector2(-100, 12), FVector2(0, -264)})
        EXPECT_EQ(layout.Place(p), p);
}

TEST(ScreenLayout, TallPinsTheBarsToTheEdgesInsideTheInsetsAndCentresTheBoard) {
    // 390 × 700 with a 47-point notch and a 34-point home bar: too short for bar rows.
    const ScreenLayout layout = ScreenLayout::For(390, 700, {47, 0, 34, 0}, true);
    ASSERT_FALSE(layout.rows.on);
    const float s = 390.0f / 480;
    const float top = (700.0f / 2 - 47) / s, bottom = -(700.0f / 2 - 34) / s;
    // The score bar's top edge (design y 300) and the control bar's bottom edge (-300).
    EXPECT_NEAR(layout.Place({0, 300}).y, top, 1e-3);
    EXPECT_NEAR(layout.Place({0, -300}).y, bottom, 1e-3);
    // The board (y -228 … 252) has as much room above as below.
    EXPECT_NEAR(layout.Place({0, 12}).y, ((top - 48) + (bottom + 72)) / 2, 1e-3);
    EXPECT_FLOAT_EQ(layout.Place({-240, 0}).x, -240);  // the full width
}

TEST(ScreenLayout, ATallPhoneStacksEachBarInTwoLargerRowsAroundTheBoard) {
    using Row = ScreenLayout::BarRow;
    using Align = Row::Align;
    const ScreenLayout layout = ScreenLayout::For(390, 844, {47, 0, 34, 0}, true);
    ASSERT_TRUE(layout.rows.on);
    const float s = 390.0f / 480;
    const float top = (844.0f / 2 - 47) / s, bottom = -(844.0f / 2 - 34) / s;
    const Row scoreFirst{-240, 66, Align::LEFT}, scoreSecond{62, 240, Align::RIGHT};
    const Row left{-240, 0}, right{0, 240};
    auto score = [&](int row, FVector2 p) {
        return layout.RowPlacement(true, row, scoreFirst, scoreSecond).Transform(p);
    };
    auto control = [&](int row, FVector2 p) {
        return layout.RowPlacement(false, row, left, right).Transform(p);
    };
    // The score bar's first row spans the width at the top edge, the second right under it,
    // against the right edge.
    EXPECT_NEAR(score(0, {0, 300}).y, top, 1e-3);
    EXPECT_NEAR(score(0, {-240, 0}).x, -240, 1e-3);
    EXPECT_NEAR(score(0, {66, 0}).x, 240, 1e-3);
    EXPECT_NEAR(score(1, {0, 300}).y, score(0, {0, 252}).y, 1e-3);
    EXPECT_NEAR(score(1, {240, 0}).x, 240, 1e-3);
    // The control bar's rows: the second at the bottom edge, the first over it, both larger
    // than the usual bar and centred.
    EXPECT_NEAR(control(1, {0, -300}).y, bottom, 1e-3);
    EXPECT_NEAR(control(0, {0, -300}).y, control(1, {0, -228}).y, 1e-3);
    const float grown = control(0, {0, -228}).y - control(0, {0, -300}).y;
    EXPECT_GE(grown, 72 * 1.3f);
    EXPECT_NEAR(control(0, {-240, 0}).x + control(0, {0, 0}).x, 0, 1e-3);
    // The board centred between the two bars' rows.
    const float boardTop = score(1, {0, 252}).y, boardBottom = control(0, {0, -228}).y;
    const float boardTopEdge = layout.Place({0, 251.99f}).y + 0.01f;
    const float boardBottomEdge = layout.Place({0, -228}).y;
    EXPECT_NEAR(boardTop - boardTopEdge, boardBottomEdge - boardBottom, 1e-3);
    EXPECT_GT(boardTop, boardTopEdge);
    // A row too wide for the scale is shrunk to the width, and both rows with it.
    const Row wide{-240, 240};
    EXPECT_NEAR(layout.RowPlacement(false, 0, wide, right).a, 1, 1e-5);
    EXPECT_NEAR(layout.RowPlacement(false, 1, wide, right).a, 1, 1e-5);
}

TEST(ScreenLayout, SidePutsTheBoardAtFullHeightOnTheRightAndTheBarsOnItsLeft) {
    const ScreenLayout layout = ScreenLayout::For(844, 390, {0, 0, 0, 30}, true);
    const float s = 390.0f / 480;
    const float right = 844.0f / 2 / s, left = -844.0f / 2 / s + 30 / s;
    EXPECT_NEAR(layout.Place({240, 0}).x, right, 1e-3);          // board's right edge
    EXPECT_NEAR(layout.Place({0, 251.9f}).y, 240 - 0.1f, 1e-3);  // board's top at the top
    EXPECT_NEAR(layout.Place({0, -228}).y, -240, 1e-3);
    // Both bars centred in the room left of the board, the score bar at the top.
    const float barsCentre = (left + right - 480) / 2;
    EXPECT_NEAR(layout.Place({0, 276}).x, barsCentre, 1e-3);
    EXPECT_NEAR(layout.Place({0, -264}).x, barsCentre, 1e-3);
    EXPECT_NEAR(layout.Place({0, 300}).y, 240, 1e-3);
    EXPECT_NEAR(layout.Place({0, -300}).y, -240, 1e-3);
    EXPECT_GE(layout.Place({-240, 0}).x, layout.Place({240, 276}).x - 1e-3);  // no overlap
}

}  // namespace
}  // namespace tavix
