/*
 * Checks the flat list of quads that a stage builds from its tree of nodes: their order, corner
 * positions, colours and shaders. Each test hangs a small tree under the fixture's stage, changes
 * it and builds into the same list again, so the expected counts also rely on a build replacing
 * the quads of the one before.
 */
#include <gtest/gtest.h>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/scene/FStage.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

class DrawList : public ::testing::Test {
  protected:
    // Sprites hang from their centre here, so a spans -5..5 both ways and b spans -10..10 by
    // -5..5; the expected corners follow from these sizes.
    void SetUp() override { test::ResetTestAtlases({{"a", 10, 10}, {"b", 20, 10}}); }
    FStage stage;
    FDrawList list;
};

TEST_F(DrawList, QuadsComeInDrawingOrderWithTransformedCorners) {
    auto layer = std::make_shared<FContainer>();
    auto first = std::make_shared<FSprite>("a");
    auto second = std::make_shared<FSprite>("b");
    layer->AddChild(first);
    layer->AddChild(second);
    stage.AddChild(layer);
    layer->SetPosition(100, 50);
    layer->SetScale(2);
    second->SetRotation(90);
    stage.BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].corners[0], FVector2(90, 60));   // top-left of a, scaled by 2
    EXPECT_EQ(list.quads[0].corners[2], FVector2(110, 40));  // bottom-right
    // b turned a quarter clockwise: its top-left corner (-10, 5) lands at (5, 10) × 2.
    EXPECT_NEAR(list.quads[1].corners[0].x, 110, 1e-4);
    // Scaled to (10, 20) and then moved by (100, 50), which gives (110, 70).
    EXPECT_NEAR(list.quads[1].corners[0].y, 70, 1e-4);
    layer->AddChild(first);  // first now on top
    stage.BuildDrawList(list);
    EXPECT_EQ(list.quads[1].corners[0], FVector2(90, 60));
}

TEST_F(DrawList, AlphaMultipliesDownAndHiddenOrTransparentSubtreesEmitNothing) {
    auto parent = std::make_shared<FContainer>();
    auto sprite = std::make_shared<FSprite>("a");
    parent->AddChild(sprite);
    stage.AddChild(parent);
    parent->SetAlpha(0.5f);
    sprite->SetColor({1, 0, 0, 0.5f});
    sprite->SetShader(FShader::AdditiveColor);
    stage.BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    // The parent's 0.5 times the sprite's own 0.5 gives 0.25; red stays 1, so the colour is not
    // premultiplied by alpha.
    EXPECT_EQ(list.quads[0].color, FColor(1, 0, 0, 0.25f));
    EXPECT_EQ(list.quads[0].shader, FShader::AdditiveColor);
    auto label = std::make_shared<FLabel>("visitor2", "Hi");
    parent->AddChild(label);
    stage.BuildDrawList(list);
    // The sprite's quad plus one for each letter of "Hi".
    EXPECT_EQ(list.quads.size(), 3u);
    parent->SetVisible(false);
    stage.BuildDrawList(list);
    EXPECT_TRUE(list.quads.empty());
    // Shown again first, so that the zero alpha alone has to empty the list.
    parent->SetVisible(true);
    parent->SetAlpha(0);
    stage.BuildDrawList(list);
    EXPECT_TRUE(list.quads.empty());
}

}  // namespace
}  // namespace tavix
