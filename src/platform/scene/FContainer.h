#pragma once
// A node with ordered children, drawn first to last (later children on top). A container may
// also place each child: a transform between the container and that child, drawn and hit-tested
// alike (a layout that rearranges its children without moving them).
#include <memory>
#include <vector>

#include "platform/scene/FNode.h"

namespace tavix {

class FContainer : public FNode {
  public:
    FContainer() = default;
    ~FContainer() override;

    // Appends the child (on top); a child already held here moves to the top, one held by
    // another container leaves it first.
    void AddChild(std::shared_ptr<FNode> child);
    // Inserts the child at an index (clamped into 0..count); a child already held here moves.
    void AddChildAtIndex(std::shared_ptr<FNode> child, int index);
    void RemoveChild(const FNode* child);
    void RemoveAllChildren();

    int GetChildCount() const { return static_cast<int>(_children.size()); }
    const std::shared_ptr<FNode>& GetChildAt(int index) const {
        return _children.at(static_cast<size_t>(index));
    }
    int GetChildIndex(const FNode* child) const;
    const std::vector<std::shared_ptr<FNode>>& Children() const { return _children; }

    // The transform this container puts between itself and the child, if any.
    virtual const FMatrix* ChildPlacement(const FNode& child) const {
        (void)child;
        return nullptr;
    }

  protected:
    void DrawSelf(FDrawList& list, const FMatrix& matrix, float alpha) const override;

  private:
    friend class FNode;
    void Detach(size_t index);
    std::vector<std::shared_ptr<FNode>> _children;
};

}  // namespace tavix
