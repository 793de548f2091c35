/*
 * Links a search node to its parent, orders nodes by f and clears them.
 */
#include "board/Node.h"

namespace tavix {

int32_t Node::setParent(Node* parent_) {
    parent = parent_;
    // Reads the parent's depth, so the parent must not be null and needs its own depth first.
    depth = parent_->depth + 1;
    return depth;
}

int Node::compareTo(const Node& other) const {
    float mine = f();
    float theirs = other.f();
    if (mine < theirs) return -1;
    if (mine > theirs) return 1;
    return 0;
}

void Node::reset() {
    cost = 0;
    open = false;
    closed = false;
    depth = 0;
}

}  // namespace tavix
