// Points, the point pool, integer rectangles and the vector helpers.
#include <gtest/gtest.h>

#include "board/Point.h"
#include "board/PointPool.h"
#include "board/RectI.h"
#include "board/Vector2Utils.h"
#include "persistence/BasicSerializer.h"

namespace tavix {
namespace {

// Two points built apart must count as equal and (4, 3) must not, so a comparison by address, or
// one that ignores which coordinate is which, would fail here.
TEST(PointTest, EqualsComparesCoordinatesNotIdentity) {
    Point a(3, 4);
    Point b(3, 4);
    Point c(4, 3);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    // Setting c to (3, 4) is enough to make it equal, so Equals has to read the current
    // coordinates rather than the constructed ones.
    c.set(3, 4);
    EXPECT_TRUE(a.Equals(c));
    EXPECT_TRUE(Point().Equals(Point(0, 0)));
}

TEST(PointTest, SavedAndLoadedKeepsXAndYAndNothingElse) {
    BasicSerializer serializer;
    serializer.Reset();
    auto p = std::make_shared<Point>(-7, 12);
    serializer.SaveItem("sg", "pt", p);
    const SerializedData& data = serializer.GetData();
    // The key lists are compared whole, so one more saved field would fail the test. A key is the
    // prefix, the item name and the field joined by dots, as in sg.pt.x.
    EXPECT_EQ(data.GetStringKeyList(), (std::vector<std::string>{"sg.pt.__type"}));
    EXPECT_EQ(data.GetString("sg.pt.__type"), "Point");
    EXPECT_EQ(data.GetIntKeyList(),
              (std::vector<std::string>{"sg.pt.__uid", "sg.pt.x", "sg.pt.y"}));
    EXPECT_TRUE(data.GetFloatKeyList().empty());

    // The reader is a second serializer fed through JSON text, so it can only build the point from
    // the data. That is why back is another object than p with the same coordinates.
    BasicSerializer reader;
    auto parsed = SerializedData::FromJson(data.ToJson());
    ASSERT_TRUE(parsed);
    reader.SetData(*parsed);
    auto back = reader.LoadItem<Point>("sg", "pt");
    ASSERT_TRUE(back);
    EXPECT_NE(back, p);
    EXPECT_TRUE(back->Equals(*p));
}

TEST(PointPoolTest, HandsOutNewPointsWhenEmptyAndOldestReturnedFirst) {
    // The pool is static and shared by the whole process, so it is emptied first; a point left in
    // it would come out in place of the fresh one at (0, 0).
    PointPool::Clear();
    auto fresh = PointPool::GetFromPool();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->Equals(Point(0, 0)));
    auto a = std::make_shared<Point>(1, 2);
    auto b = std::make_shared<Point>(3, 4);
    // The pool now fills as a, b, a, and the three calls below take them out in that order.
    PointPool::ReturnToPool(a);
    PointPool::ReturnToPool(b);
    PointPool::ReturnToPool(a);  // no check: spare twice
    EXPECT_EQ(PointPool::GetFromPool(), a);
    auto second = PointPool::GetFromPool();
    EXPECT_EQ(second, b);
    EXPECT_TRUE(second->Equals(Point(3, 4)));  // coordinates as returned
    EXPECT_EQ(PointPool::GetFromPool(), a);
    EXPECT_EQ(PointPool::Size(), 0u);
    // The pool is empty again, so this is a new point. The test still holds a, so the new object
    // cannot happen to reuse its address.
    EXPECT_NE(PointPool::GetFromPool(), a);
}

TEST(RectITest, EdgesSizesAndCentres) {
    RectI r(1, 2, 4, 7);
    EXPECT_EQ(r.width(), 3);
    EXPECT_EQ(r.height(), 5);
    // The sum is 1 + 4 = 5, which the integer centre halves to 2 and the exact one to 2.5;
    // vertically 2 + 7 = 9 gives 4 and 4.5.
    EXPECT_EQ(r.centerX(), 2);
    EXPECT_EQ(r.exactCenterX(), 2.5f);
    EXPECT_EQ(r.centerY(), 4);
    EXPECT_EQ(r.exactCenterY(), 4.5f);
    // Integer halves truncate towards zero.
    EXPECT_EQ(RectI(-3, -3, 0, 0).centerX(), -1);
    EXPECT_EQ(RectI(-3, -3, 0, 0).exactCenterX(), -1.5f);
    // An inverted rectangle has a negative size.
    EXPECT_EQ(RectI(5, 5, 2, 1).width(), -3);
    // Each edge becomes a float before the sum, so large edges do not overflow.
    RectI big(INT32_MAX, 0, INT32_MAX, 0);
    // INT32_MAX becomes 2147483648 as a float; two of them add up to 4294967296, and half of that
    // is the expected value again.
    EXPECT_FLOAT_EQ(big.exactCenterX(), static_cast<float>(INT32_MAX));
}

// Both ends are inclusive, so a rectangle of width 10 holds 11 integer columns, 0 to 10.
TEST(RectITest, ContainsCountsAllFourEdgesAsInside) {
    RectI r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(10, 10));
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(0, 10));
    EXPECT_FALSE(r.contains(11, 0));
    EXPECT_FALSE(r.contains(5, -1));
}

TEST(RectITest, IndentOffsetSetAndCopy) {
    RectI r(0, 0, 10, 10);
    // A positive indent moves each edge inwards and a negative one moves it outwards: left goes 0,
    // 2, 1 and right goes 10, 8, 9.
    r.indent(2);
    EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(2, 2, 8, 8));
    r.indent(-1);
    EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(1, 1, 9, 9));
    // Both edges of an axis move together, so the size stays 8 by 8: left 1 + 3 = 4, right 9 + 3 =
    // 12, top 1 - 4 = -3, bottom 9 - 4 = 5.
    r.offset(3, -4);
    EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(4, -3, 12, 5));
    RectI copy(r);
    r.set(0, 0, 1, 1);
    EXPECT_EQ(copy.right, 12);
    copy.set(r);
    EXPECT_EQ(copy.right, 1);
}

TEST(RectITest, FloatRectAndTopLeftTransform) {
    RectI r(2, 3, 12, 8);
    const FRect& f = r.ToRect();
    // The float rectangle is given as corner and size, not as four edges: 12 - 2 = 10 wide and 8 -
    // 3 = 5 high.
    EXPECT_EQ(f, FRect(2, 3, 10, 5));
    r.offset(1, 1);
    EXPECT_EQ(r.ToRect(), FRect(3, 4, 10, 5));
    FMatrix m = r.getTopLeftIndentMatrix();
    // The matrix shifts by the top left corner, which is (3, 4) after the offset, so (1, 1) lands
    // on (4, 5).
    EXPECT_EQ(m.Transform({1, 1}), FVector2(4, 5));
}

TEST(Vector2UtilsTest, AngleFromUp) {
    struct Case {
        FVector2 v;
        float degrees;
    };
    // Angles grow clockwise from up and are negative on the left. Straight down is 180 rather than
    // -180, and a vector of almost no length counts as zero: 1e-20 along x gives 0, not 90.
    const Case cases[] = {
        {{0, 0}, 0},    {{0, 1}, 0},      {{1, 0}, 90},     {{-1, 0}, -90},
        {{0, -1}, 180}, {{-1, 1}, -45},   {{1, -1}, 135},   {{0, 5}, 0},
        {{3, 3}, 45},   {{-2, -2}, -135}, {{1e-20f, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector2Utils::AngleFromUp(c.v), c.degrees, 1e-4) << c.v.x << "," << c.v.y;
    }
}

TEST(Vector2UtilsTest, ConstantsAndHelpers) {
    EXPECT_EQ(Vector2Utils::PI, 3.14159265358979f);
    EXPECT_EQ(Vector2Utils::HALF_PI, static_cast<float>(3.14159265358979 / 2));
    EXPECT_EQ(Vector2Utils::TWO_PI, static_cast<float>(3.14159265358979 * 2));
    EXPECT_EQ(Vector2Utils::QUARTER_PI, static_cast<float>(3.14159265358979 / 4));
    EXPECT_FLOAT_EQ(Vector2Utils::RADIANS_TO_DEGREES * Vector2Utils::HALF_PI, 90.0f);
    EXPECT_EQ(Vector2Utils::UP, FVector2(0, 1));
    EXPECT_EQ(Vector2Utils::DOWN, FVector2(0, -1));
    EXPECT_EQ(Vector2Utils::VectorBetweenPoints({1, 2}, {4, 6}), FVector2(3, 4));
    // The difference is (3, 4), so the distance is the square root of 9 + 16, exactly 5.
    EXPECT_EQ(Vector2Utils::DistanceBetweenPoints({1, 2}, {4, 6}), 5.0f);
    EXPECT_EQ(Vector2Utils::Midpoint({1, 2}, {4, 6}), FVector2(2.5f, 4));
}

}  // namespace
}  // namespace tavix
