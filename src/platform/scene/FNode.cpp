#include "platform/scene/FNode.h"

#include <vector>

#include "platform/scene/FContainer.h"
#include "platform/util/SmallSnapshot.h"

namespace tavix {

void FNode::RemoveFromContainer() {
    if (_container) _container->RemoveChild(this);
}

FMatrix FNode::GetConcatenatedMatrix() const {
    FMatrix m = GetLocalMatrix();
    const FNode* child = this;
    for (const FContainer* p = _container; p; child = p, p = p->_container) {
        if (const FMatrix* placement = p->ChildPlacement(*child)) m = placement->Concat(m);
        m = p->GetLocalMatrix().Concat(m);
    }
    return m;
}

float FNode::GetConcatenatedAlpha() const {
    float a = _alpha;
    for (const FNode* p = _container; p; p = p->_container)
        a *= p->_alpha;
    return a;
}

FVector2 FNode::LocalToGlobal(FVector2 local) const {
    return GetConcatenatedMatrix().Transform(local);
}

FVector2 FNode::GlobalToLocal(FVector2 global) const {
    return GetConcatenatedMatrix().Inverse().Transform(global);
}

FVector2 FNode::LocalToOther(FVector2 local, const FNode& other) const {
    return other.GlobalToLocal(LocalToGlobal(local));
}

void FNode::Draw(FDrawList& list, const FMatrix& parentMatrix, float parentAlpha) const {
    if (!_visible) return;
    float a = parentAlpha * _alpha;
    if (a <= 0) return;
    DrawSelf(list, parentMatrix.Concat(GetLocalMatrix()), a);
}

void FNode::DrawSelf(FDrawList&, const FMatrix&, float) const {}

void FNode::SetStage(FStage* stage) {
    if (stage == _stage) return;
    auto* container = dynamic_cast<FContainer*>(this);
    if (stage) {
        _stage = stage;
        HandleAddedToStage();
        if (container) {
            SmallSnapshot<std::shared_ptr<FNode>, 8> snapshot(container->Children());
            for (auto& child : snapshot) {
                if (child->_container == container && _stage) child->SetStage(_stage);
            }
        }
    } else {
        // Leaving: the node still knows its stage while it and its children are told.
        HandleRemovedFromStage();
        if (container) {
            SmallSnapshot<std::shared_ptr<FNode>, 8> snapshot(container->Children());
            for (auto& child : snapshot)
                child->SetStage(nullptr);
        }
        _stage = nullptr;
    }
}

namespace {
// Never destroyed: a stage that outlives static destruction (one held by another static)
// still drains into it at exit.
std::vector<std::shared_ptr<FNode>>& Pool() {
    static auto* pool = new std::vector<std::shared_ptr<FNode>>();
    return *pool;
}
}  // namespace

void FReleasePool::Hold(std::shared_ptr<FNode> node) {
    if (node) Pool().push_back(std::move(node));
}

void FReleasePool::Drain() {
    // Releasing one node may release others into the pool; keep going until it stays empty.
    // The two buffers swap places, so both keep their capacity from frame to frame.
    static auto* batch = new std::vector<std::shared_ptr<FNode>>();
    static bool draining = false;
    if (draining) return;  // a node released by the drain below; the loop picks up the rest
    draining = true;
    while (!Pool().empty()) {
        batch->swap(Pool());
        batch->clear();
    }
    draining = false;
}

size_t FReleasePool::Size() {
    return Pool().size();
}

}  // namespace tavix
