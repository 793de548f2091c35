// The board map's flags and its step rule: no diagonal step past a blocked tile.
#include <gtest/gtest.h>

#include "board/BoardMap.h"
#include "board/PathFindingContext.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

class StepFrom : public PathFindingContext {
  public:
    StepFrom(int sx, int sy) : _sx(sx), _sy(sy) {}
    Mover* getMover() const override { return nullptr; }
    int getSourceX() const override { return _sx; }
    int getSourceY() const override { return _sy; }
    int getSearchDistance() const override { return 0; }

  private:
    int _sx;
    int _sy;
};

TEST(BoardMapTest, AFreshMapIsOpenEverywhereAndEveryStepCostsOne) {
    BoardMap map(20, 20);
    EXPECT_EQ(map.getWidthInTiles(), 20);
    EXPECT_EQ(map.getHeightInTiles(), 20);
    StepFrom context(0, 0);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            EXPECT_FALSE(map.isBlocked(x, y));
            EXPECT_TRUE(map.isBuildable(x, y));
            EXPECT_EQ(map.getCost(&context, x, y), 1.0f);
        }
    }
}

TEST(BoardMapTest, DiagonalStepsNeverCutABlockedCorner) {
    BoardMap map(20, 20);
    map.setBlocked(5, 4, true);
    struct Case {
        int sx, sy, tx, ty;
        bool blocked;
    };
    const Case cases[] = {
        {4, 4, 5, 5, true},                        // shares (5, 4) with the target
        {5, 5, 4, 4, true},                        // the same corner the other way
        {4, 5, 5, 5, false},                       // a straight step beside it
        {6, 5, 5, 5, false}, {4, 3, 5, 4, true},   // into the blocked tile itself
        {6, 3, 5, 2, false},                       // a diagonal away from it
        {6, 5, 5, 4, true},  {5, 5, 5, 5, false},  // source equal to target: the target's own flag
        {5, 4, 5, 4, true},  {3, 3, 5, 5, false},  // not a neighbour: the target's own flag
    };
    for (const auto& c : cases) {
        StepFrom context(c.sx, c.sy);
        EXPECT_EQ(map.blocked(&context, c.tx, c.ty), c.blocked)
            << "(" << c.sx << "," << c.sy << ") -> (" << c.tx << "," << c.ty << ")";
    }
    // Without a context only the tile itself counts.
    EXPECT_FALSE(map.blocked(nullptr, 5, 5));
    EXPECT_TRUE(map.blocked(nullptr, 5, 4));
}

TEST(BoardMapTest, BuildableAndBlockedAreIndependent) {
    BoardMap map(20, 20);
    map.setBuildable(3, 3, false);
    EXPECT_FALSE(map.isBlocked(3, 3));
    EXPECT_FALSE(map.blocked(nullptr, 3, 3));
    map.setBlocked(4, 4, true);
    EXPECT_TRUE(map.isBuildable(4, 4));
    map.setBlocked(4, 4, false);
    EXPECT_FALSE(map.isBlocked(4, 4));
}

TEST(BoardMapTest, TilesOffTheMapAreWallsAndCannotBeChanged) {
    BoardMap map(20, 20);
    EXPECT_TRUE(map.isBlocked(-1, 0));
    EXPECT_TRUE(map.isBlocked(0, 20));
    EXPECT_FALSE(map.isBuildable(20, 0));
    LogCapture log;
    map.setBlocked(25, 3, false);
    map.setBuildable(-3, 3, true);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(map.isBlocked(25, 3));
}

}  // namespace
}  // namespace tavix
