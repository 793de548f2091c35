#pragma once
// What the board asks a game object for its visual: the container it shows, made on demand
// and brought up to date every frame.
#include <memory>

#include "platform/scene/FContainer.h"

namespace tavix {

class HasFContainerVisual {
  public:
    virtual ~HasFContainerVisual() = default;
    virtual std::shared_ptr<FContainer> GetContainer() const = 0;
    virtual void SetContainer(std::shared_ptr<FContainer> container) = 0;
    virtual void CreateContainer() = 0;
    virtual void UpdateContainer(float seconds) = 0;
};

}  // namespace tavix
