// Baked pictures that carry the game's rules or its legibility: the board backgrounds show the
// layout their level plays on (every opening and wall tile marked, no other edge tile), and the
// score bar hides the wave strip everywhere but in its window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "BoardMarks.h"
#include "board/Board.h"
#include "board/BoardMap.h"
#include "board/CreepEntrance.h"
#include "board/Point.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "platform/Platform.h"
#include "platform/scene/FAtlasManager.h"
#include "platform/sdl/SdlPagePicture.h"
#include "support/TestPaths.h"

namespace tavix {
namespace {

constexpr double TILE = 512.0 / 20;

// The share of a tile's inner pixels (a margin of three kept off its edges) within a small
// distance of the colour.
double ShareOfColour(const FPixelImage& page, const FAtlasElement& e, int tx, int ty,
                     uint32_t rgb) {
    const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    int near = 0, all = 0;
    for (int y = static_cast<int>(std::ceil(ty * TILE)) + 3; y < (ty + 1) * TILE - 3; ++y) {
        for (int x = static_cast<int>(std::ceil(tx * TILE)) + 3; x < (tx + 1) * TILE - 3; ++x) {
            const uint32_t p = page.At(e.frameX + x, e.frameY + y);
            const int d = std::max({std::abs(static_cast<int>((p >> 16) & 0xff) - r),
                                    std::abs(static_cast<int>((p >> 8) & 0xff) - g),
                                    std::abs(static_cast<int>(p & 0xff) - b)});
            near += d <= 40;
            ++all;
        }
    }
    return static_cast<double>(near) / all;
}

// The baked atlases, loaded once per test; an element's pixels come from its page.
class BakedPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(test::BakedAssetsDir() / "Atlases" / "2_bg.json"))
            GTEST_SKIP() << "no baked assets in " << test::BakedAssetsDir();
        ASSERT_EQ(SDL_Init(0), 0);
        IMG_Init(IMG_INIT_PNG);
        Platform::Services services;
        services.assetRoot = test::BakedAssetsDir();
        platform = std::make_unique<Platform>(std::move(services));
        FAtlasManager& atlases = FAtlasManager::Shared();
        atlases.Clear();
        ASSERT_TRUE(atlases.LoadAtlas(platform->GetResources(), "Atlases/1_main"));
        ASSERT_TRUE(atlases.LoadAtlas(platform->GetResources(), "Atlases/2_bg"));
    }
    void TearDown() override {
        if (!platform) return;
        FAtlasManager::Shared().Clear();
        platform.reset();
        IMG_Quit();
        SDL_Quit();
    }

    // The page an element lies on; empty with a failure when it cannot be read.
    FPixelImage PageOf(const FAtlasElement& e) {
        std::string message;
        FPixelImage page = LoadPagePicture(
            FAtlasManager::Shared().Pages().at(static_cast<size_t>(e.pageIndex)), message);
        if (page.Empty()) ADD_FAILURE() << message;
        return page;
    }

    std::unique_ptr<Platform> platform;
};

TEST_F(BakedPicturesTest, EveryLevelsBackgroundMarksItsOpeningsAndWallsAndNoOtherEdgeTile) {
    for (const std::string& name : Levels::LEVEL_NAMES_LIST()) {
        SCOPED_TRACE(name);
        // The level's own board, as a new game makes it.
        std::shared_ptr<Level> level = Levels::GetLevelByName(name);
        ASSERT_TRUE(level);
        const Board& board = *level->GetBoard();
        const FAtlasElement* e = board.GetBackgroundSprite()->GetElement();
        ASSERT_NE(e, nullptr);
        ASSERT_FALSE(e->rotated || e->trimmed) << e->name << " is not stored as drawn";
        const FPixelImage page = PageOf(*e);
        ASSERT_FALSE(page.Empty());

        std::set<std::pair<int, int>> entrance;
        for (const auto& creepEntrance : board.GetCreepEntranceList())
            for (const auto& tile : creepEntrance->GetTileList())
                entrance.insert({tile->x, tile->y});
        for (int y = 0; y < board.GetHeight(); ++y) {
            for (int x = 0; x < board.GetWidth(); ++x) {
                const bool edge =
                    x == 0 || y == 0 || x == board.GetWidth() - 1 || y == board.GetHeight() - 1;
                const bool isEntrance = entrance.count({x, y}) > 0;
                const bool isWall = board.GetMap().isBlocked(x, y);
                const double gate = ShareOfColour(page, *e, x, y, baker::marks::ENTRANCE);
                const double wall = ShareOfColour(page, *e, x, y, baker::marks::WALL);
                const std::string where =
                    e->name + " tile (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                // A start tile on a wall is the gate its creeps step onto.
                if (isEntrance) {
                    EXPECT_GE(gate, 0.4) << where << " is an opening";
                } else if (isWall) {
                    EXPECT_GE(wall, 0.4) << where << " is a wall";
                } else if (edge) {
                    EXPECT_LT(gate, 0.05) << where << " is no opening";
                    EXPECT_LT(wall, 0.05) << where << " is no wall";
                }
            }
        }
    }
}

// Strip slots scrolled out of the window would otherwise ghost through behind SCORE, LIVES and
// POWER.
TEST_F(BakedPicturesTest, TheScoreBarIsOpaqueOutsideItsWindow) {
    const FAtlasElement* e = FAtlasManager::Shared().GetElementWithName("score_bar");
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(e->rotated || e->trimmed);
    const FPixelImage page = PageOf(*e);
    ASSERT_FALSE(page.Empty());
    int seeThrough = 0;
    for (int y = 4; y < 44; ++y) {
        for (int x = 8; x < 472; ++x) {
            // The window (x 178 … 302) and the panel's rounded corners may let the strip show.
            if (x >= 176 && x < 304) continue;
            seeThrough += (page.At(e->frameX + x, e->frameY + y) >> 24) != 0xff;
        }
    }
    EXPECT_EQ(seeThrough, 0);
}

}  // namespace
}  // namespace tavix
