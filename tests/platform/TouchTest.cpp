#include <gtest/gtest.h>

#include <functional>

#include "platform/Platform.h"
#include "platform/input/FFingerIds.h"
#include "platform/input/FTouchTracker.h"

namespace tavix {
namespace {

// A container that follows touches while it is on the stage, and records what it got.
class Target : public FContainer, public FSingleTouchable {
  public:
    explicit Target(std::string name, std::vector<std::string>& log, bool takes = true)
        : _name(std::move(name)), _log(log), _takes(takes) {}
    void HandleAddedToStage() override {
        GetStage()->GetTouchManager().AddSingleTouchTarget(this, this);
    }
    void HandleRemovedFromStage() override {
        GetStage()->GetTouchManager().RemoveSingleTouchTarget(this);
    }
    bool HandleSingleTouchBegan(const FTouch&) override {
        _log.push_back(_name + " began");
        if (onBegan) onBegan();
        return _takes;
    }
    void HandleSingleTouchMoved(const FTouch&) override { _log.push_back(_name + " moved"); }
    void HandleSingleTouchEnded(const FTouch&) override { _log.push_back(_name + " ended"); }
    void HandleSingleTouchCanceled(const FTouch&) override { _log.push_back(_name + " canceled"); }
    std::function<void()> onBegan;

  private:
    std::string _name;
    std::vector<std::string>& _log;
    bool _takes;
};

class Screen : public FContainer, public FMultiTouchable {
  public:
    void HandleAddedToStage() override { GetStage()->GetTouchManager().AddMultiTouchTarget(this); }
    void HandleRemovedFromStage() override {
        GetStage()->GetTouchManager().RemoveMultiTouchTarget(this);
    }
    void HandleMultiTouch(const std::vector<FTouch>& touches) override {
        frames.push_back(touches.size());
        if (onTouches) onTouches();
    }
    std::vector<size_t> frames;
    std::function<void()> onTouches;
};

FTouch Touch(int finger, FTouchPhase phase) {
    return {finger, {0, 0}, {}, 0, 1, phase};
}

TEST(TouchManager, NewTouchGoesFrontMostFirstAndTheTakerAloneFollowsIt) {
    FStage stage;
    std::vector<std::string> log;
    auto back = std::make_shared<Target>("back", log);
    auto refuser = std::make_shared<Target>("refuser", log, false);
    auto layer = std::make_shared<FContainer>();
    auto front = std::make_shared<Target>("front", log);
    stage.AddChild(back);
    stage.AddChild(layer);
    layer->AddChild(front);
    stage.AddChild(refuser);  // drawn last: the front-most, but it refuses
    auto& tm = stage.GetTouchManager();
    tm.HandleTouches({Touch(0, FTouchPhase::Began)});
    tm.HandleTouches({Touch(0, FTouchPhase::Moved)});
    tm.HandleTouches({Touch(0, FTouchPhase::Ended)});
    EXPECT_EQ(log, (std::vector<std::string>{"refuser began", "front began", "front moved",
                                             "front ended"}));
    // Draw order, not registration order, decides: put front's layer below back.
    log.clear();
    stage.AddChildAtIndex(layer, 0);
    tm.HandleTouches({Touch(1, FTouchPhase::Began), Touch(1, FTouchPhase::Canceled)});
    EXPECT_EQ(log, (std::vector<std::string>{"refuser began", "back began", "back canceled"}));
}

TEST(TouchManager, RegistrationFollowsStageMembership) {
    FStage stage;
    std::vector<std::string> log;
    auto target = std::make_shared<Target>("t", log);
    auto parent = std::make_shared<FContainer>();
    parent->AddChild(target);
    stage.GetTouchManager().HandleTouches({Touch(0, FTouchPhase::Began)});
    EXPECT_TRUE(log.empty());
    stage.AddChild(parent);
    EXPECT_EQ(stage.GetTouchManager().SingleTouchTargetCount(), 1u);
    parent->RemoveFromContainer();
    EXPECT_EQ(stage.GetTouchManager().SingleTouchTargetCount(), 0u);
}

TEST(TouchManager, MultiTouchTargetsGetEveryTouchOfTheFrame) {
    FStage stage;
    std::vector<std::string> log;
    auto screen = std::make_shared<Screen>();
    auto button = std::make_shared<Target>("button", log);
    stage.AddChild(screen);
    stage.AddChild(button);
    stage.GetTouchManager().HandleTouches(
        {Touch(0, FTouchPhase::Began), Touch(1, FTouchPhase::Began)});
    stage.GetTouchManager().HandleTouches({});
    EXPECT_EQ(screen->frames, std::vector<size_t>{2});
    // A target follows one touch at a time: the second finger found nobody.
    EXPECT_EQ(log, std::vector<std::string>{"button began"});
}

TEST(TouchManager, HandlerMayRemoveItsOwnScreenMidDispatch) {
    Platform platform;
    std::vector<std::string> log;
    auto screen = std::make_shared<Screen>();
    auto button = std::make_shared<Target>("button", log);
    auto other = std::make_shared<Screen>();
    screen->AddChild(button);
    platform.Stage().AddChild(screen);
    platform.Stage().AddChild(other);
    std::weak_ptr<FNode> weakScreen = screen;
    Screen* raw = screen.get();
    screen.reset();
    button.reset();
    // The button takes the touch and, in doing so, removes the screen it belongs to; the
    // screen is not called again, the other one is, and nothing is freed under the walk.
    raw->onTouches = [] { ADD_FAILURE() << "removed screen was called"; };
    static_cast<Target*>(raw->GetChildAt(0).get())->onBegan = [raw] { raw->RemoveFromContainer(); };
    other->onTouches = [&] { EXPECT_FALSE(weakScreen.expired()); };
    platform.Touches().Press(0, {0, 0});
    platform.AdvanceFrame(1 / 60.0f);
    EXPECT_EQ(other->frames.size(), 1u);
    EXPECT_TRUE(weakScreen.expired());  // released once the frame was over
    EXPECT_EQ(platform.Stage().GetTouchManager().SingleTouchTargetCount(), 0u);
}

TEST(TouchTracker, PointerEventsBecomePhasesDeltasAndTapCounts) {
    FTouchTracker tracker;
    tracker.Press(0, {10, 10});
    auto t = tracker.TakeFrameTouches(0.1f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Began);
    t = tracker.TakeFrameTouches(0.1f);
    EXPECT_EQ(t[0].phase, FTouchPhase::Stationary);
    tracker.Move(0, {15, 7});
    t = tracker.TakeFrameTouches(0.1f);
    EXPECT_EQ(t[0].phase, FTouchPhase::Moved);
    EXPECT_EQ(t[0].deltaPosition, FVector2(5, -3));
    tracker.Release(0, {15, 7});
    t = tracker.TakeFrameTouches(0.1f);
    EXPECT_EQ(t[0].phase, FTouchPhase::Ended);
    EXPECT_TRUE(tracker.TakeFrameTouches(0.1f).empty());
    // Pressed again soon and close by: a double tap. Press and release in one frame (a
    // touchpad's tap) reports the press in that frame and the end in the next, one phase a
    // frame, so a reader of a frame's first touch sees both.
    tracker.Press(0, {16, 7});
    tracker.Release(0, {16, 7});
    t = tracker.TakeFrameTouches(0.1f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Began);
    EXPECT_EQ(t[0].tapCount, 2);
    t = tracker.TakeFrameTouches(0.1f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Ended);
    EXPECT_EQ(t[0].position, FVector2(16, 7));
    // Later, elsewhere: a single tap again; a cancel ends the touch as cancelled.
    tracker.TakeFrameTouches(1.0f);
    tracker.Press(0, {100, 100});
    t = tracker.TakeFrameTouches(0.1f);
    EXPECT_EQ(t[0].tapCount, 1);
    tracker.CancelAll();
    t = tracker.TakeFrameTouches(0.1f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, FTouchPhase::Canceled);
}

}  // namespace
}  // namespace tavix

namespace tavix {
namespace {

// A backend's fingers get the smallest free id above the mouse's, and a lifted finger's id is
// free for the next one.
TEST(FingerIds, NewFingersTakeTheSmallestFreeIdAndKeepIt) {
    FFingerIds<long> ids(1);
    EXPECT_EQ(ids.Find(70), -1);
    EXPECT_EQ(ids.Take(70), 1);
    EXPECT_EQ(ids.Take(71), 2);
    EXPECT_EQ(ids.Take(70), 1);
    ids.Release(70);
    EXPECT_EQ(ids.Find(70), -1);
    EXPECT_EQ(ids.Take(72), 1);
    EXPECT_EQ(ids.Find(71), 2);
    ids.Clear();
    EXPECT_EQ(ids.Take(71), 1);
}

}  // namespace
}  // namespace tavix
