// Routes as saved objects and the pieces of the search: nodes and the open list's order.
#include <gtest/gtest.h>

#include "board/Node.h"
#include "board/PathFinderPath.h"
#include "board/PriorityNodeList.h"
#include "persistence/BasicSerializer.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// Saves one route, twice by reference, under a root.
class RouteHolder : public Serializable {
  public:
    void SetSerialUID(int32_t) override {}
    int32_t GetSerialUID() const override { return 0; }
    // Both members may point to the same route, and the two items must then come back as one
    // object. The item names have to match those in Load.
    void Save(Serializer& s, const std::string& p) override {
        s.SaveItem(p, "a", a);
        s.SaveItem(p, "b", b);
    }
    void Load(Serializer& s, const std::string& p) override {
        a = s.LoadItem<PathFinderPath>(p, "a");
        b = s.LoadItem<PathFinderPath>(p, "b");
    }
    std::shared_ptr<PathFinderPath> a;
    std::shared_ptr<PathFinderPath> b;
};

TEST(PathFinderPathTest, StepsAreAddedAtEitherEnd) {
    PathFinderPath path;
    path.appendStep(2, 2);
    // The path grows at both ends: (2, 2), then (1, 1) in front of it, then (3, 4) behind, so the
    // first step added ends up at index 1.
    path.prependStep(1, 1);
    path.appendStep(3, 4);
    ASSERT_EQ(path.getLength(), 3);
    EXPECT_EQ(path.getX(0), 1);
    EXPECT_EQ(path.getY(2), 4);
    EXPECT_TRUE(path.getStep(1).Equals(Step(2, 2)));
    EXPECT_FALSE(path.getStep(1).Equals(Step(2, 3)));
}

TEST(PathFinderPathTest, SavedAndLoadedKeepsTheStepsInOrder) {
    auto path = std::make_shared<PathFinderPath>();
    // The integer division puts two steps in each row, and x differs from y throughout, so swapped
    // coordinates or steps out of order would show. Step 3 is (3, 19 - 1) = (3, 18), the one
    // checked in the saved data.
    for (int i = 0; i < 12; ++i)
        path->appendStep(i, 19 - i / 2);
    RouteHolder holder;
    holder.a = path;
    holder.b = path;
    BasicSerializer serializer;
    std::string text = serializer.SavePass(holder, "sg");
    const SerializedData& data = serializer.GetData();
    EXPECT_EQ(data.GetString("sg.a.__type"), "PathFinderPath");
    // The list is saved as a count and then its steps under indexes from 0, each with its own type
    // name.
    EXPECT_EQ(data.GetInt("sg.a.sL.count"), 12);
    EXPECT_EQ(data.GetString("sg.a.sL.3.__type"), "Step");
    EXPECT_EQ(data.GetInt("sg.a.sL.3.x"), 3);
    EXPECT_EQ(data.GetInt("sg.a.sL.3.y"), 18);

    RouteHolder loaded;
    ASSERT_TRUE(serializer.LoadPass(text, loaded, "sg"));
    ASSERT_TRUE(loaded.a);
    // A pointer comparison: the route was saved under two names and must be loaded once and
    // shared.
    EXPECT_EQ(loaded.a, loaded.b);
    ASSERT_EQ(loaded.a->getLength(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(loaded.a->getX(i), i);
        EXPECT_EQ(loaded.a->getY(i), 19 - i / 2);
    }
}

TEST(PathFinderPathTest, ARouteWithAMissingStepFailsTheLoad) {
    auto path = std::make_shared<PathFinderPath>();
    path->appendStep(0, 0);
    path->appendStep(1, 1);
    RouteHolder holder;
    holder.a = path;
    BasicSerializer serializer;
    serializer.SavePass(holder, "sg");
    // This is a copy, so the load further down, which uses the same serializer, cannot change the
    // data that is being edited here.
    SerializedData data = serializer.GetData();
    // Rename the second step's class so that it reads as none.
    SerializedData damaged;
    for (size_t i = 0; i < data.GetStringKeyList().size(); ++i) {
        const std::string& key = data.GetStringKeyList()[i];
        // No class is called Gone, so the step at index 1 cannot be built. The integers are copied
        // unchanged, so the count still says 2 and the list has a hole instead of being one step
        // shorter.
        damaged.PutString(key, key == "sg.a.sL.1.__type" ? "Gone" : data.GetStringValueList()[i]);
    }
    for (size_t i = 0; i < data.GetIntKeyList().size(); ++i) {
        damaged.PutInt(data.GetIntKeyList()[i], data.GetIntValueList()[i]);
    }
    RouteHolder loaded;
    // Capturing starts right before the load, so the single line expected below is the report of
    // this failure.
    LogCapture log;
    EXPECT_FALSE(serializer.LoadPass(damaged.ToJson(), loaded, "sg"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(PriorityNodeListTest, OrdersByEstimateAndKeepsTheFirstAddedFirstAmongEquals) {
    // The list sorts by f, the sum of cost and heuristic. Fields that are not set below are 0, so
    // c, d and e have just one part each.
    Node a(0, 0), b(1, 0), c(2, 0), d(3, 0), e(4, 0);
    a.cost = 1;
    a.heuristic = 1;  // f 2
    b.cost = 0.5f;
    b.heuristic = 0.5f;  // f 1
    c.cost = 2;          // f 2
    d.heuristic = 1;     // f 1
    e.cost = 3;          // f 3
    PriorityNodeList list;
    // Node d goes in last but has f 1, so it must overtake a, c and e and still stay behind b,
    // which had f 1 before it. That gives b, d, a, c, e.
    for (Node* n : {&a, &b, &c, &e, &d})
        list.add(n);
    std::vector<Node*> order;
    while (list.size() != 0) {
        order.push_back(list.first());
        list.remove(list.first());
    }
    EXPECT_EQ(order, (std::vector<Node*>{&b, &d, &a, &c, &e}));

    list.add(&e);
    list.add(&e);  // appended at most once
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.contains(&e));
    list.clear();
    EXPECT_FALSE(list.contains(&e));
}

TEST(NodeTest, ParentDepthCompareAndReset) {
    Node root(0, 0), child(1, 0);
    root.depth = 4;
    // The return value is the child's new depth, one more than its parent's: 4 + 1 = 5.
    EXPECT_EQ(child.setParent(&root), 5);
    EXPECT_EQ(child.parent, &root);
    child.cost = 2;
    child.heuristic = 1.5f;
    root.cost = 3;
    root.heuristic = 0;
    // The sums are compared, not the costs: 2 + 1.5 = 3.5 is more than 3 + 0, although the child
    // has the lower cost. Later both sums are 3.5 and the result is 0.
    EXPECT_EQ(child.compareTo(root), 1);
    EXPECT_EQ(root.compareTo(child), -1);
    root.heuristic = 1.5f;
    root.cost = 2;
    EXPECT_EQ(root.compareTo(child), 0);
    child.open = child.closed = true;
    // A reset clears the cost, the depth and both flags but leaves the parent and the heuristic as
    // they were. Code that uses a node again must set those two before it reads them.
    child.reset();
    EXPECT_EQ(child.cost, 0);
    EXPECT_EQ(child.depth, 0);
    EXPECT_FALSE(child.open);
    EXPECT_FALSE(child.closed);
    EXPECT_EQ(child.parent, &root);
    EXPECT_EQ(child.heuristic, 1.5f);
}

}  // namespace
}  // namespace tavix
