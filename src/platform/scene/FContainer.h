#pragma once
// A node with ordered children, drawn first to last (later children on top).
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

  protected:
    void DrawSelf(FDrawList& list, const FMatrix& matrix, float alpha) const override;

  private:
    friend class FNode;
    void Detach(size_t index);
    std::vector<std::shared_ptr<FNode>> _children;
};

}  // namespace tavix
