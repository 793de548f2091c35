#pragma once
// A container of named layers (the first is the bottom one) that nodes are added into by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FContainer.h"

namespace tavix {

class MultiLayerFContainer : public FContainer {
  public:
    MultiLayerFContainer() = default;
    explicit MultiLayerFContainer(const std::vector<std::string>& layerNames);

    // A new top layer; a name already in use gives the existing layer.
    std::shared_ptr<FContainer> AddLayer(const std::string& layerName);
    std::shared_ptr<FContainer> GetLayer(const std::string& layerName) const;

    using FContainer::AddChild;
    using FContainer::AddChildAtIndex;
    // Nothing happens for a name that is not a layer.
    void AddChild(std::shared_ptr<FNode> node, const std::string& layerName);
    void AddChildAtIndex(std::shared_ptr<FNode> node, int index, const std::string& layerName);

    // All children of all layers.
    int GetChildCount() const;
    // Whether the node's parent is one of the layers.
    bool Contains(const FNode* node) const;

  private:
    std::vector<std::pair<std::string, std::shared_ptr<FContainer>>> _layers;
};

}  // namespace tavix
