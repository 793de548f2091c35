/*
 * Gives sized containers their aspect ratio and lets them join or leave a parent.
 */
#include "widgets/SizedFContainer.h"

namespace tavix {

float SizedFContainer::GetAspectRatio() const {
    float height = GetHeight();
    return height != 0 ? GetWidth() / height : 0;
}

void SizedFContainer::SetScale(float scalingFactor) {
    FContainer::SetScale(scalingFactor);
}

// shared_from_this needs a shared_ptr that already owns this container, so Show cannot be called
// from a constructor.
void SizedFContainer::Show(FContainer& parent) {
    parent.AddChild(shared_from_this());
}

void SizedFContainer::Hide() {
    RemoveFromContainer();
}

}  // namespace tavix
