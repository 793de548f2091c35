#pragma once
// The A* open list: nodes in ascending f, the earlier-added first among equals.
#include <cstddef>
#include <vector>

#include "board/Node.h"

namespace tavix {

class PriorityNodeList {
  public:
    // Goes before the first entry whose f is strictly greater; appended when there is none,
    // unless it is already in the list.
    void add(Node* node);
    // The front entry; the list must not be empty.
    Node* first() const { return _list.front(); }
    void remove(Node* node);
    size_t size() const { return _list.size(); }
    bool contains(const Node* node) const;
    void clear() { _list.clear(); }

  private:
    std::vector<Node*> _list;
};

}  // namespace tavix
