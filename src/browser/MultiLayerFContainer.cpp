/*
 * Keeps an ordered list of named child containers and routes nodes into them by name. Each layer
 * is held twice, in the list for lookup and as a child of this container for display, and AddLayer
 * is where both are filled. Counting and membership look through the layers, not at this
 * container's own children.
 */
#include "browser/MultiLayerFContainer.h"

namespace tavix {

MultiLayerFContainer::MultiLayerFContainer(const std::vector<std::string>& layerNames) {
    for (const auto& name : layerNames)
        AddLayer(name);
}

std::shared_ptr<FContainer> MultiLayerFContainer::AddLayer(const std::string& layerName) {
    if (auto existing = GetLayer(layerName)) return existing;
    auto layer = std::make_shared<FContainer>();
    _layers.emplace_back(layerName, layer);
    FContainer::AddChild(layer);
    return layer;
}

std::shared_ptr<FContainer> MultiLayerFContainer::GetLayer(const std::string& layerName) const {
    for (const auto& [name, layer] : _layers) {
        if (name == layerName) return layer;
    }
    return nullptr;
}

void MultiLayerFContainer::AddChild(std::shared_ptr<FNode> node, const std::string& layerName) {
    // With an unknown name the node is attached nowhere, and it is destroyed on return if the
    // caller kept no other reference.
    if (auto layer = GetLayer(layerName)) layer->AddChild(std::move(node));
}

void MultiLayerFContainer::AddChildAtIndex(std::shared_ptr<FNode> node, int index,
                                           const std::string& layerName) {
    if (auto layer = GetLayer(layerName)) layer->AddChildAtIndex(std::move(node), index);
}

int MultiLayerFContainer::GetChildCount() const {
    int count = 0;
    for (const auto& entry : _layers)
        count += entry.second->GetChildCount();
    return count;
}

bool MultiLayerFContainer::Contains(const FNode* node) const {
    if (!node) return false;
    for (const auto& entry : _layers) {
        // Compares the direct parent only, so a node nested deeper inside a layer gives false, as
        // does a layer itself.
        if (node->GetContainer() == entry.second.get()) return true;
    }
    return false;
}

}  // namespace tavix
