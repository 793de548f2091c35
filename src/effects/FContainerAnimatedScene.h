#pragma once
// A scene container that its owner advances each frame; the base does nothing on update.
#include "platform/scene/FContainer.h"

namespace tavix {

class FContainerAnimatedScene : public FContainer {
  public:
    virtual void Update(float) {}
};

}  // namespace tavix
