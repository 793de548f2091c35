/*
 * Keeps a node's ordered children and the two links that go with them: the shared pointer here and
 * the child's raw pointer back. Adding sets both before the child is told of the stage; removal
 * goes through Detach, which clears both before the child is told it leaves.
 */
#include "platform/scene/FContainer.h"

#include <algorithm>

namespace tavix {

FContainer::~FContainer() {
    // A child may outlive its container through another shared pointer, so its back pointer must
    // not dangle.
    for (auto& child : _children)
        child->_container = nullptr;
}

int FContainer::GetChildIndex(const FNode* child) const {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void FContainer::AddChild(std::shared_ptr<FNode> child) {
    AddChildAtIndex(std::move(child), GetChildCount());
}

void FContainer::AddChildAtIndex(std::shared_ptr<FNode> child, int index) {
    if (!child || child.get() == this) return;
    if (child->_container == this) {
        // Only the order changes; stage membership stays as it is.
        int current = GetChildIndex(child.get());
        _children.erase(_children.begin() + current);
        // The index counts the list without the child: moving A to 2 in A, B, C gives B, C, A.
        index = std::clamp(index, 0, GetChildCount());
        _children.insert(_children.begin() + index, std::move(child));
        return;
    }
    if (child->_container) child->_container->RemoveChild(child.get());
    // Clamped after the removal above, whose stage hooks may have changed this list.
    index = std::clamp(index, 0, GetChildCount());
    child->_container = this;
    FNode* raw = child.get();
    _children.insert(_children.begin() + index, std::move(child));
    if (IsOnStage()) raw->SetStage(GetStage());
}

void FContainer::Detach(size_t index) {
    // This copy keeps the node alive once erase drops the list's own pointer.
    std::shared_ptr<FNode> child = _children[index];
    _children.erase(_children.begin() + static_cast<long>(index));
    child->_container = nullptr;
    if (child->IsOnStage()) child->SetStage(nullptr);
    FReleasePool::Hold(std::move(child));
}

void FContainer::RemoveChild(const FNode* child) {
    int index = GetChildIndex(child);
    if (index >= 0) Detach(static_cast<size_t>(index));
}

void FContainer::RemoveAllChildren() {
    while (!_children.empty())
        Detach(_children.size() - 1);
}

void FContainer::DrawSelf(FDrawList& list, const FMatrix& matrix, float alpha) const {
    for (const auto& child : _children) {
        const FMatrix* placement = ChildPlacement(*child);
        child->Draw(list, placement ? matrix.Concat(*placement) : matrix, alpha);
    }
}

}  // namespace tavix
