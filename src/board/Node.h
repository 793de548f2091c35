#pragma once
// The A* search's record of one tile: best cost so far, where it came from, its estimate.
#include <cstdint>

namespace tavix {

class Node {
  public:
    Node() = default;
    Node(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    // Also sets the depth to one more than the parent's; returns the new depth.
    int32_t setParent(Node* parent_);
    // Orders by f = heuristic + cost: -1 smaller, 1 larger, 0 equal.
    int compareTo(const Node& other) const;
    float f() const { return heuristic + cost; }
    // Clears cost, depth and the list flags; parent and heuristic stay as they were.
    void reset();

    int32_t x = 0;
    int32_t y = 0;
    float cost = 0;
    Node* parent = nullptr;
    float heuristic = 0;
    int32_t depth = 0;
    bool open = false;
    bool closed = false;
};

}  // namespace tavix
