#include <gtest/gtest.h>

#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/scene/FStage.h"
#include "platform/util/Log.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

void ExpectNear(FVector2 a, FVector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(SceneGraph, RotationIsClockwiseOnScreenAndScaleIsPerAxis) {
    auto node = std::make_shared<FContainer>();
    node->SetRotation(90);
    // y is up: a point above the origin turns to the right when rotated clockwise.
    ExpectNear(node->LocalToGlobal({0, 1}), {1, 0});
    ExpectNear(node->LocalToGlobal({1, 0}), {0, -1});
    node->SetRotation(0);
    node->SetScaleX(2);
    node->SetScaleY(3);
    node->SetPosition(10, 20);
    ExpectNear(node->LocalToGlobal({1, 1}), {12, 23});
    EXPECT_FLOAT_EQ(node->GetScale(), 2);
}

TEST(SceneGraph, LocalToGlobalRoundTripsThroughNestedRotatedScaledParents) {
    auto outer = std::make_shared<FContainer>();
    auto middle = std::make_shared<FContainer>();
    auto inner = std::make_shared<FContainer>();
    outer->AddChild(middle);
    middle->AddChild(inner);
    outer->SetPosition(100, -40);
    outer->SetRotation(30);
    outer->SetScale(1.5f);
    middle->SetPosition(-7, 12);
    middle->SetRotation(-75);
    middle->SetScaleX(0.5f);
    middle->SetScaleY(2);
    inner->SetPosition(3, 4);
    inner->SetRotation(200);
    for (FVector2 p : {FVector2{0, 0}, FVector2{10, -3}, FVector2{-250, 99}}) {
        ExpectNear(inner->GlobalToLocal(inner->LocalToGlobal(p)), p);
    }
    // The same point seen from a sibling branch agrees with going through the stage.
    auto other = std::make_shared<FContainer>();
    outer->AddChild(other);
    other->SetPosition(5, 5);
    other->SetRotation(45);
    FVector2 p{7, -2};
    ExpectNear(inner->LocalToOther(p, *other), other->GlobalToLocal(inner->LocalToGlobal(p)));
    // A parent's translation applies after its rotation: middle's origin lies where outer puts it.
    ExpectNear(middle->LocalToGlobal({0, 0}), outer->LocalToGlobal({-7, 12}));
}

TEST(SceneGraph, ChildOrderMovesAndReparents) {
    auto a = std::make_shared<FContainer>();
    auto b = std::make_shared<FContainer>();
    auto c1 = std::make_shared<FContainer>();
    auto c2 = std::make_shared<FContainer>();
    auto c3 = std::make_shared<FContainer>();
    a->AddChild(c1);
    a->AddChild(c2);
    a->AddChild(c3);
    a->AddChild(c1);  // moves to the top
    EXPECT_EQ(a->GetChildIndex(c1.get()), 2);
    a->AddChildAtIndex(c3, 0);
    EXPECT_EQ(a->GetChildIndex(c3.get()), 0);
    EXPECT_EQ(a->GetChildIndex(c2.get()), 1);
    a->AddChildAtIndex(c2, 99);  // clamped
    EXPECT_EQ(a->GetChildIndex(c2.get()), 2);
    b->AddChild(c2);  // leaves a
    EXPECT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(c2->GetContainer(), b.get());
    c2->RemoveFromContainer();
    EXPECT_EQ(c2->GetContainer(), nullptr);
    EXPECT_EQ(b->GetChildCount(), 0);
}

class HookNode : public FContainer {
  public:
    int added = 0;
    int removed = 0;
    void HandleAddedToStage() override {
        ++added;
        EXPECT_TRUE(IsOnStage());
    }
    void HandleRemovedFromStage() override {
        ++removed;
        EXPECT_TRUE(IsOnStage());  // still knows its stage while being told
    }
};

TEST(SceneGraph, StageMembershipReachesNestedChildrenOnce) {
    FStage stage;
    auto parent = std::make_shared<HookNode>();
    auto child = std::make_shared<HookNode>();
    parent->AddChild(child);
    EXPECT_FALSE(child->IsOnStage());
    stage.AddChild(parent);
    EXPECT_EQ(parent->added, 1);
    EXPECT_EQ(child->added, 1);
    EXPECT_EQ(child->GetStage(), &stage);
    stage.AddChild(parent);  // reordering on the stage is not a new arrival
    EXPECT_EQ(child->added, 1);
    auto late = std::make_shared<HookNode>();
    child->AddChild(late);  // joins at once, since its parent is on stage
    EXPECT_EQ(late->added, 1);
    parent->RemoveFromContainer();
    EXPECT_EQ(parent->removed, 1);
    EXPECT_EQ(child->removed, 1);
    EXPECT_EQ(late->removed, 1);
    EXPECT_FALSE(late->IsOnStage());
}

TEST(SceneGraph, RemovedNodeSurvivesUntilTheReleasePoolDrains) {
    FStage stage;
    std::weak_ptr<FNode> weak;
    {
        auto node = std::make_shared<FContainer>();
        weak = node;
        stage.AddChild(node);
    }
    stage.GetChildAt(0)->RemoveFromContainer();
    EXPECT_FALSE(weak.expired());
    FReleasePool::Drain();
    EXPECT_TRUE(weak.expired());
}

class SpriteAndLabel : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetTestAtlases({{"box", 100, 50}}); }
};

TEST_F(SpriteAndLabel, SpriteTextureRectFollowsTheAnchor) {
    FSprite sprite("box");
    EXPECT_EQ(sprite.GetTextureRect(), FRect(-50, -25, 100, 50));
    sprite.SetAnchor(0, 1);
    EXPECT_EQ(sprite.GetTextureRect(), FRect(0, -50, 100, 50));
    sprite.SetScale(0.5f);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 50);
    EXPECT_EQ(sprite.GetTextureRect(), FRect(0, -50, 100, 50));  // local, before scale
}

TEST_F(SpriteAndLabel, LabelTextRectIsTheGlyphBoxAndFollowsTheAnchor) {
    // Test font: advance 22, glyph 20 wide from x 1; 28 tall below a 6 gap; line height 40.
    FLabel label("visitor2", "AB");
    label.SetAnchor(0, 0);
    EXPECT_EQ(label.GetTextRect(), FRect(1, 0, 42, 28));
    label.SetAnchor(0.5f, 0.5f);
    FRect centred = label.GetTextRect();
    EXPECT_FLOAT_EQ(centred.x, 1 - 22);
    EXPECT_FLOAT_EQ(centred.y, -14);
    // A descender makes the box taller; a bottom-anchored label stands on its lowest pixel.
    label.SetText("Ag");
    label.SetAnchor(0, 0);
    EXPECT_FLOAT_EQ(label.GetTextRect().height, 36);
    EXPECT_FLOAT_EQ(label.GetTextRect().y, 0);
    // Two lines: 40 apart, so the box spans one line height plus a glyph.
    label.SetText("AB\nC");
    EXPECT_FLOAT_EQ(label.GetTextRect().height, 40 + 28);
    EXPECT_FLOAT_EQ(label.GetTextRect().width, 42);
    label.SetText("");
    EXPECT_FLOAT_EQ(label.GetTextRect().width, 0);
}

TEST_F(SpriteAndLabel, LabelLinesAlignByTheHorizontalAnchor) {
    FLabel label("visitor2", "AAAA\nA");
    label.SetAnchor(1, 0);  // right-aligned: both lines end at x 0 (minus the glyph's gap)
    FDrawList list;
    label.Draw(list, FMatrix{}, 1);
    ASSERT_EQ(list.quads.size(), 5u);
    float lastOfFirst = list.quads[3].corners[1].x;
    float onlyOfSecond = list.quads[4].corners[1].x;
    EXPECT_FLOAT_EQ(lastOfFirst, onlyOfSecond);
    EXPECT_FLOAT_EQ(lastOfFirst, -1);
}

TEST_F(SpriteAndLabel, MissingNamesLogAndDrawNothing) {
    LogCapture log;
    FSprite sprite("no_such_picture");
    EXPECT_EQ(sprite.GetElement(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    FSprite box("box");
    EXPECT_FALSE(box.SetElementByName("still_missing"));
    EXPECT_NE(box.GetElement(), nullptr);
    FLabel label("no_font", "hello");
    EXPECT_EQ(label.GetTextRect().width, 0);
    FDrawList list;
    sprite.Draw(list, FMatrix{}, 1);
    label.Draw(list, FMatrix{}, 1);
    EXPECT_TRUE(list.quads.empty());
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace tavix
