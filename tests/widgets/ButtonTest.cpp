/*
 * Drives buttons on a Platform with simulated touches and checks the signals they raise and the
 * colour or element their background shows. The fixture resets the test atlases before and after a
 * test, and its helpers pair one touch call with one frame step, so a test can check results as
 * soon as a helper returns. Listen turns signals into words in a shared list, which tests compare
 * in order and clear between phases. Some tests skip touches and call the display methods directly
 * on buttons that are not on the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/TestAtlas.h"
#include "widgets/BrightenButton.h"
#include "widgets/ChangeColorButton.h"
#include "widgets/ChangeColorToggleButton.h"
#include "widgets/ChangeElementButton.h"
#include "widgets/ChangeElementToggleButton.h"
#include "widgets/DarkenButton.h"

namespace tavix {
namespace {

const FColor NORMAL{1, 1, 1, 1};
const FColor PRESSED{0.5f, 0.5f, 1, 1};

// A platform with a 40 × 20 face element, a font, and helpers that touch in stage coordinates.
class ButtonTest : public ::testing::Test {
  protected:
    // GoogleTest builds the fixture's members before it calls SetUp, so the platform already
    // exists when the atlases are filled. Elements must be in place before a test makes a button
    // that names them.
    void SetUp() override {
        test::ResetTestAtlases({{"face", 40, 20},
                                {"face_down", 40, 20},
                                {"off_up", 30, 30},
                                {"off_down", 30, 30},
                                {"on_up", 30, 30},
                                {"on_down", 30, 30}});
    }
    void TearDown() override { test::ResetTestAtlases(); }

    // Records every signal of a button as "press", "release", "outside".
    void Listen(Button& button) {
        // The handlers keep a raw pointer to the fixture, so a button passed here must raise no
        // signal once the fixture is gone. Calling this twice for one button would record its
        // signals twice.
        button.SignalPress.Connect([this](Button&) { events.push_back("press"); });
        button.SignalRelease.Connect([this](Button&) { events.push_back("release"); });
        button.SignalReleaseOutside.Connect([this](Button&) { events.push_back("outside"); });
    }
    void Press(FVector2 p) {
        // Touch id 0 is used throughout, so the helpers describe one finger. The frame step
        // belongs to the action: the checks that follow a helper count on both having run.
        platform.Touches().Press(0, p);
        platform.AdvanceFrame(1 / 60.0f);
    }
    void Move(FVector2 p) {
        platform.Touches().Move(0, p);
        platform.AdvanceFrame(1 / 60.0f);
    }
    void Release(FVector2 p) {
        platform.Touches().Release(0, p);
        platform.AdvanceFrame(1 / 60.0f);
    }
    // Press and release happen in two separate frames at the same point, so a button the finger
    // hits goes through its full press cycle.
    void Tap(FVector2 p) {
        Press(p);
        Release(p);
    }
    // Listening starts before the caller can send a touch, so the list misses nothing. The default
    // position puts the face's centre on the stage origin, where it covers x -20..20 and y
    // -10..10.
    std::shared_ptr<ChangeColorButton> AddColorButton(FVector2 at = {0, 0}) {
        auto b = std::make_shared<ChangeColorButton>("face", NORMAL, PRESSED);
        b->SetPosition(at);
        platform.Stage().AddChild(b);
        Listen(*b);
        return b;
    }

    Platform platform;
    std::vector<std::string> events;
    using Events = std::vector<std::string>;
};

// At (100, 50) the face covers x 80..120 and y 40..60, so (105, 52) lies inside it.
TEST_F(ButtonTest, PressInsideAndReleaseInsideShowsPressedLookThenRaisesRelease) {
    auto b = AddColorButton({100, 50});
    Press({105, 52});
    EXPECT_EQ(b->GetBackgroundSprite()->GetColor(), PRESSED);
    EXPECT_EQ(events, Events{"press"});
    Release({105, 52});
    EXPECT_EQ(b->GetBackgroundSprite()->GetColor(), NORMAL);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments. The one-word list above has no such comma and needs none.
    EXPECT_EQ(events, (Events{"press", "release"}));
}

TEST_F(ButtonTest, SlideOutAndBack) {
    auto b = AddColorButton();
    // Slid out and ended outside: only press and release-outside.
    Press({0, 0});
    // Far beyond the hit area. Sliding out changes the look at once but raises no signal, as the
    // list after the release shows.
    Move({100, 0});
    EXPECT_EQ(b->GetBackgroundSprite()->GetColor(), NORMAL);
    Release({100, 0});
    EXPECT_EQ(events, (Events{"press", "outside"}));

    // Slid out and back in: the look stays normal, yet the release counts as inside.
    events.clear();
    Press({0, 0});
    Move({100, 0});
    Move({1, 1});
    EXPECT_EQ(b->GetBackgroundSprite()->GetColor(), NORMAL);
    Release({1, 1});
    EXPECT_EQ(events, (Events{"press", "release"}));
}

TEST_F(ButtonTest, CancelledTouchRaisesReleaseOutside) {
    auto b = AddColorButton();
    Press({0, 0});
    // There is no helper for this, so the test advances the frame itself. A cancel carries no
    // position: although the finger was last over the button, the press ends as a release outside.
    platform.Touches().Cancel(0);
    platform.AdvanceFrame(1 / 60.0f);
    EXPECT_EQ(b->GetBackgroundSprite()->GetColor(), NORMAL);
    EXPECT_EQ(events, (Events{"press", "outside"}));
}

TEST_F(ButtonTest, EdgesOfTheFace) {
    // The 40 × 20 face drawn at 4, centred on the origin, spans x −80..80, y −40..40.
    struct Case {
        FVector2 point;
        bool taken;
    };
    const Case cases[] = {
        {{-80, 0}, true},    // left edge inside
        {{0, -40}, true},    // bottom edge inside
        {{-80, -40}, true},  // bottom-left corner
        {{80, 0}, false},    // right edge outside
        {{0, 40}, false},    // top edge outside
        {{79.9f, 39.9f}, true}, {{-80.1f, 0}, false},
    };
    auto b = AddColorButton();
    // At this scale the face is 160 × 80, larger than the minimum hit size both ways, so the drawn
    // edges decide and not a widened area.
    b->SetScale(4);
    for (const Case& c : cases) {
        events.clear();
        Tap(c.point);
        // A refused press must leave the list empty, without even an "outside", because a button
        // reports only presses it has taken.
        EXPECT_EQ(!events.empty(), c.taken) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(ButtonTest, AFaceDrawnSmallerThanAThumbIsHitOverAThumbsWidth) {
    // Drawn at 40 × 20 points, the face is hit over 48 × 48 about its centre; drawn at half
    // size, over the same 48 points.
    for (const float scale : {1.0f, 0.5f}) {
        auto b = AddColorButton({100, 0});
        b->SetScale(scale);
        // The hit rectangle is in the button's own units, before scaling. At scale 0.5 it must be
        // 96 wide to cover 96 × 0.5 = 48 points on the stage.
        const FRect hit = b->GetHitRect();
        EXPECT_FLOAT_EQ(hit.width * scale, Button::MINIMUM_HIT_POINTS) << scale;
        EXPECT_FLOAT_EQ(hit.height * scale, Button::MINIMUM_HIT_POINTS) << scale;
        // Around the centre (100, 0) the area covers x 76..124 and y -24..24, with the left and
        // bottom edges in and the right and top edges out. The list's type is spelled out because
        // nested braces alone give the compiler nothing to deduce it from.
        for (const auto& [point, taken] :
             std::initializer_list<std::pair<FVector2, bool>>{{{76, 0}, true},
                                                              {{123.9f, 0}, true},
                                                              {{124, 0}, false},
                                                              {{100, 23.9f}, true},
                                                              {{100, -24}, true},
                                                              {{100, 24}, false}}) {
            events.clear();
            Tap(point);
            EXPECT_EQ(!events.empty(), taken) << scale << ": " << point.x << ", " << point.y;
        }
        // Without this the first round's button would stay in the same place and add its own
        // events to those of the second round.
        b->RemoveFromContainer();
    }
}

TEST_F(ButtonTest, AnchorMovesTheHitAreaAndTheLabel) {
    auto b = AddColorButton();
    // AddLabel finds the font by this name, so it is loaded first.
    test::LoadTestFont("visitor2");
    b->AddLabel("visitor2", "GO", NORMAL);
    b->SetAnchorX(0);
    b->SetAnchorY(1);
    // The face now lies right of and below the origin.
    EXPECT_FLOAT_EQ(b->GetLabel()->GetX(), 20);
    // With anchor (0, 1) the face covers x 0..40 and y -20..0. The label sits at its centre, (20,
    // -10).
    EXPECT_FLOAT_EQ(b->GetLabel()->GetY(), -10);
    // The hit area is widened about the face's centre, not the origin, so it covers x -4..44 and y
    // -34..14. This point misses it by one unit on the left.
    Tap({-5, -5});
    EXPECT_TRUE(events.empty());
    Tap({35, -15});
    EXPECT_EQ(events, (Events{"press", "release"}));
    // A scaled button scales its hit area.
    events.clear();
    b->SetScale(2);
    // Unscaled, the hit area ends at x 44. At scale 2 the face reaches from x 0 to 80 and down to
    // y -40, so only a scaled area takes this tap.
    Tap({70, -30});
    EXPECT_EQ(events, (Events{"press", "release"}));
}

TEST_F(ButtonTest, RefusedTouchReachesTheButtonBelow) {
    // This button is not passed to Listen, so the events list speaks for the upper button alone
    // and the flag for this one.
    auto below = std::make_shared<ChangeColorButton>("face", NORMAL, PRESSED);
    platform.Stage().AddChild(below);
    bool belowPressed = false;
    below->SignalPress.Connect([&](Button&) { belowPressed = true; });
    auto above = AddColorButton({30, 0});  // spans x 10..50, over the right half of below
    Tap({0, 0});
    EXPECT_TRUE(belowPressed);
    EXPECT_TRUE(events.empty());
    belowPressed = false;
    // Here both hit areas overlap, and the button added last takes the touch without passing it
    // on.
    Tap({15, 0});
    EXPECT_FALSE(belowPressed);
    EXPECT_EQ(events, (Events{"press", "release"}));
}

TEST_F(ButtonTest, DisabledInvisibleAndOffStageButtonsTakeNoTouch) {
    auto parent = std::make_shared<FContainer>();
    platform.Stage().AddChild(parent);
    auto b = std::make_shared<ChangeColorButton>("face", NORMAL, PRESSED);
    parent->AddChild(b);
    Listen(*b);

    // One state is undone before the next is set, so a single cause blocks each tap. If two
    // overlapped, a failure of one could hide behind the other.
    b->SetEnabled(false);
    Tap({0, 0});
    b->SetEnabled(true);
    b->SetVisible(false);
    Tap({0, 0});
    b->SetVisible(true);
    parent->SetVisible(false);  // an invisible ancestor hides it too
    Tap({0, 0});
    parent->SetVisible(true);
    parent->RemoveChild(b.get());
    // Taking the button off the stage ends its registration for touches at once, without waiting
    // for a frame.
    EXPECT_FALSE(platform.Stage().GetTouchManager().HasSingleTouchTarget(b.get()));
    Tap({0, 0});
    EXPECT_TRUE(events.empty());

    // Back on the stage it works again.
    parent->AddChild(b);
    // The handlers connected at the start still work, since the test kept the button alive and its
    // signals belong to the button, not to its place on the stage.
    Tap({0, 0});
    EXPECT_EQ(events, (Events{"press", "release"}));
}

TEST_F(ButtonTest, DisablingDuringAPressShowsNormalAndStillEndsWithItsSignals) {
    auto b = AddColorButton();
    Press({0, 0});
    // Disabling resets the look straight away but does not drop the press in progress, so an owner
    // who saw "press" still gets the matching end.
    b->SetEnabled(false);
    EXPECT_EQ(b->GetBackgroundSprite()->GetColor(), NORMAL);
    Release({0, 0});
    EXPECT_EQ(events, (Events{"press", "release"}));
}

TEST_F(ButtonTest, HandlerMayRemoveTheButtonFromTheStage) {
    auto b = AddColorButton();
    // The handler works on its parameter. A copy of the shared pointer in the lambda would let the
    // button own itself through its signal, and it would never expire.
    b->SignalRelease.Connect([&](Button& button) { button.RemoveFromContainer(); });
    std::weak_ptr<Button> weak = b;
    // From here on the test holds no owning pointer, so the handler removes the button while its
    // own release signal is being raised. The button has to last until that call is over and then
    // be freed.
    b.reset();
    Tap({0, 0});
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(platform.Stage().GetTouchManager().SingleTouchTargetCount(), 0u);
}

TEST_F(ButtonTest, AddLabelTwiceLeavesOneLabel) {
    test::LoadTestFont("visitor2");
    auto b = AddColorButton();
    b->AddLabel("visitor2", "ONE", NORMAL);
    b->AddLabel("visitor2", "TWO", PRESSED);
    EXPECT_EQ(b->GetChildCount(), 2);  // background and one label
    // The background stays the first child, so it is drawn beneath the label.
    EXPECT_EQ(b->GetChildAt(0), b->GetBackgroundSprite());
    EXPECT_EQ(b->GetLabel()->GetText(), "TWO");
    EXPECT_EQ(b->GetLabel()->GetColor(), PRESSED);
}

TEST_F(ButtonTest, VariantLooks) {
    // None of these buttons joins the stage: the display methods can be called directly, without a
    // touch or a frame.
    auto brighten = std::make_shared<BrightenButton>("face", PRESSED);
    EXPECT_EQ(brighten->GetBackgroundSprite()->GetShader(), FShader::AdditiveColor);
    EXPECT_EQ(brighten->GetBackgroundSprite()->GetColor(), BrightenButton::DEFAULT_NORMAL_COLOR);
    brighten->UpdateDisplayPressed();
    EXPECT_EQ(brighten->GetBackgroundSprite()->GetColor(), PRESSED);

    auto darken = std::make_shared<DarkenButton>("face", PRESSED);
    EXPECT_EQ(darken->GetBackgroundSprite()->GetShader(), FShader::Normal);
    EXPECT_EQ(darken->GetBackgroundSprite()->GetColor(), FColor::White());
    darken->UpdateDisplayPressed();
    EXPECT_EQ(darken->GetBackgroundSprite()->GetColor(), PRESSED);
    // The pressed look is still showing here, so this also checks that disabling puts the normal
    // colour back.
    darken->SetEnabled(false);
    EXPECT_EQ(darken->GetBackgroundSprite()->GetColor(), FColor::White());

    auto element = std::make_shared<ChangeElementButton>("face", "face_down");
    EXPECT_EQ(element->GetBackgroundSprite()->GetElement()->name, "face");
    element->UpdateDisplayPressed();
    EXPECT_EQ(element->GetBackgroundSprite()->GetElement()->name, "face_down");
    // New elements show at once and in the normal state, even though the pressed element was
    // showing just before.
    element->SetElements("on_up", "on_down");
    EXPECT_EQ(element->GetBackgroundSprite()->GetElement()->name, "on_up");
}

TEST_F(ButtonTest, ToggleFlipsBeforeTheOwnersHandlerAndSurvivesOtherTouches) {
    auto t = std::make_shared<ChangeColorToggleButton>("off_up", "on_up", NORMAL, PRESSED);
    platform.Stage().AddChild(t);
    std::vector<bool> seen;
    // The handler notes the state it sees at the moment of the signal, so true in the list means
    // the flip came first. It captures the pointer by reference, which keeps the button from
    // owning itself.
    t->SignalRelease.Connect([&](Button&) { seen.push_back(t->IsOn()); });
    EXPECT_FALSE(t->IsOn());
    Tap({0, 0});
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(t->GetBackgroundSprite()->GetElement()->name, "on_up");
    // A press that ends outside does not flip it.
    Press({0, 0});
    Release({100, 0});
    EXPECT_TRUE(t->IsOn());
    Tap({0, 0});
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(t->GetBackgroundSprite()->GetElement()->name, "off_up");
}

TEST_F(ButtonTest, ElementToggleShowsTheElementsOfItsState) {
    // Mind the argument order: this constructor takes the off pair first, while SetElements and
    // the two-name constructor begin with the on state.
    auto t = std::make_shared<ChangeElementToggleButton>("off_up", "off_down", "on_up", "on_down");
    auto name = [&] { return t->GetBackgroundSprite()->GetElement()->name; };
    EXPECT_EQ(name(), "off_up");
    t->UpdateDisplayPressed();
    EXPECT_EQ(name(), "off_down");
    // Changing the state drops the pressed look: the button goes from off_down to on_up, not to
    // on_down.
    t->SetOn(true);
    EXPECT_EQ(name(), "on_up");
    t->UpdateDisplayPressed();
    EXPECT_EQ(name(), "on_down");
    t->UpdateDisplayNormal();
    EXPECT_EQ(name(), "on_up");
    // SetElements takes the on pair first.
    t->SetElements("face", "face_down", "off_up", "off_down");
    EXPECT_EQ(name(), "face");

    // The two-name form: up-on first, and each up element serves also as the down one.
    auto two = std::make_shared<ChangeElementToggleButton>("on_up", "off_up");
    EXPECT_EQ(two->GetBackgroundSprite()->GetElement()->name, "off_up");
    two->UpdateDisplayPressed();
    EXPECT_EQ(two->GetBackgroundSprite()->GetElement()->name, "off_up");
    // Now on, the button shows on_up even when pressed, since that name stands for both looks of
    // the on state.
    two->Toggle();
    two->UpdateDisplayPressed();
    EXPECT_EQ(two->GetBackgroundSprite()->GetElement()->name, "on_up");
}

}  // namespace
}  // namespace tavix
