#pragma once
// The sized base of screens and dialogs: a width and height, an aspect ratio, a uniform scale,
// and showing on top of a parent or hiding from it.
#include "platform/scene/FContainer.h"

namespace tavix {

class SizedFContainer : public FContainer {
  public:
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    // Width over height; 0 for a container without height.
    virtual float GetAspectRatio() const;
    void SetScale(float scalingFactor) override;
    // Adds this container as the parent's top child.
    virtual void Show(FContainer& parent);
    // Leaves whatever container holds it.
    virtual void Hide();
};

}  // namespace tavix
