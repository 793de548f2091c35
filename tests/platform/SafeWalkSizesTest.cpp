// Signals and stage walks copy what they walk: on the stack for a few handlers or children, on
// the heap for more. Both kinds of copy must keep the same guarantees, so each case runs with
// a count on either side of the switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FContainer.h"
#include "platform/scene/FStage.h"
#include "platform/util/Signal.h"

namespace tavix {
namespace {

const int COUNTS[] = {1, 2, 8, 9, 20};

TEST(SafeWalkSizes, SignalSkipsHandlersRemovedAndDefersHandlersAddedDuringEmit) {
    for (int count : COUNTS) {
        SCOPED_TRACE("handlers: " + std::to_string(count));
        Signal<int> signal;
        std::vector<int> calls;
        std::vector<ConnectionId> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(signal.Connect([&, i](int v) {
                calls.push_back(i * 100 + v);
                if (i == 0 && v == 1) {
                    signal.Disconnect(ids.back());  // the last one, before its turn
                    signal.Connect([&](int w) { calls.push_back(-w); });
                }
            }));
        }
        signal.Emit(1);
        std::vector<int> expected;
        for (int i = 0; i < count - 1; ++i)
            expected.push_back(i * 100 + 1);
        if (count == 1) expected = {1};  // it removed itself after its own call
        EXPECT_EQ(calls, expected);

        calls.clear();
        signal.Emit(2);
        expected.clear();
        for (int i = 0; i < count - 1; ++i)
            expected.push_back(i * 100 + 2);
        expected.push_back(-2);
        EXPECT_EQ(calls, expected);
    }
}

// Counts its arrivals and departures; the first child of its parent may take the last one off
// when it arrives.
class CountingNode : public FContainer {
  public:
    int added = 0;
    int removed = 0;
    FContainer* parentToPrune = nullptr;
    void HandleAddedToStage() override {
        ++added;
        if (parentToPrune && parentToPrune->GetChildCount() > 1) {
            parentToPrune->RemoveChild(
                parentToPrune->GetChildAt(parentToPrune->GetChildCount() - 1).get());
        }
    }
    void HandleRemovedFromStage() override { ++removed; }
};

TEST(SafeWalkSizes, StageWalkTellsEachChildOnceAndSkipsOnesTakenOffMeanwhile) {
    for (int count : COUNTS) {
        SCOPED_TRACE("children: " + std::to_string(count));
        FStage stage;
        auto parent = std::make_shared<FContainer>();
        std::vector<std::shared_ptr<CountingNode>> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(std::make_shared<CountingNode>());
            parent->AddChild(children.back());
        }
        children[0]->parentToPrune = parent.get();
        stage.AddChild(parent);
        for (int i = 0; i < count; ++i) {
            const bool pruned = count > 1 && i == count - 1;
            EXPECT_EQ(children[static_cast<size_t>(i)]->added, pruned ? 0 : 1) << i;
            EXPECT_EQ(children[static_cast<size_t>(i)]->IsOnStage(), !pruned) << i;
        }
        parent->RemoveFromContainer();
        const int kept = count > 1 ? count - 1 : 1;
        for (int i = 0; i < kept; ++i) {
            EXPECT_EQ(children[static_cast<size_t>(i)]->removed, 1) << i;
            EXPECT_FALSE(children[static_cast<size_t>(i)]->IsOnStage()) << i;
        }
        FReleasePool::Drain();
    }
}

// Takes another node off its container when it goes, as an owner of nodes may.
class ReleasingNode : public FContainer {
  public:
    std::shared_ptr<FNode> other;
    ~ReleasingNode() override {
        if (other) other->RemoveFromContainer();
    }
};

TEST(SafeWalkSizes, ReleasePoolEmptiesInOneDrainFrameAfterFrame) {
    FStage stage;
    for (int frame = 0; frame < 3; ++frame) {
        std::vector<std::weak_ptr<FNode>> released;
        for (int count : COUNTS) {
            for (int i = 0; i < count; ++i) {
                auto releaser = std::make_shared<ReleasingNode>();
                auto other = std::make_shared<FContainer>();
                stage.AddChild(releaser);
                stage.AddChild(other);
                releaser->other = other;
                released.push_back(releaser);
                released.push_back(other);
                releaser->RemoveFromContainer();  // held by the pool; other only by releaser
            }
        }
        EXPECT_EQ(stage.GetChildCount(), static_cast<int>(released.size() / 2));
        FReleasePool::Drain();
        EXPECT_EQ(FReleasePool::Size(), 0u);
        EXPECT_EQ(stage.GetChildCount(), 0);
        for (const auto& node : released)
            EXPECT_TRUE(node.expired());
    }
}

}  // namespace
}  // namespace tavix
