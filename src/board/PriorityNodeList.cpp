/*
 * Keeps raw node pointers sorted by f, using linear scans.
 */
#include "board/PriorityNodeList.h"

#include <algorithm>

namespace tavix {

void PriorityNodeList::add(Node* node) {
    // The order rests on f at this moment: a listed node whose f is about to change has to be
    // removed first and added again afterwards.
    float f = node->f();
    for (auto it = _list.begin(); it != _list.end(); ++it) {
        if ((*it)->f() > f) {
            _list.insert(it, node);
            return;
        }
    }
    if (!contains(node)) _list.push_back(node);
}

void PriorityNodeList::remove(Node* node) {
    auto it = std::find(_list.begin(), _list.end(), node);
    if (it != _list.end()) _list.erase(it);
}

bool PriorityNodeList::contains(const Node* node) const {
    return std::find(_list.begin(), _list.end(), node) != _list.end();
}

}  // namespace tavix
