#include "platform/scene/FStage.h"

namespace tavix {

FStage::FStage() : _touchManager(*this) {
    SetStage(this);
}

FStage::~FStage() {
    // Children leave the stage before it goes, so their removal hooks see a live stage.
    RemoveAllChildren();
    FReleasePool::Drain();
}

void FStage::SetSize(float width, float height) {
    bool wasLandscape = IsLandscape();
    _width = width;
    _height = height;
    SignalResize.Emit(wasLandscape != IsLandscape());
}

void FStage::SetSafeInsets(const Insets& insets) {
    if (insets == _safeInsets) return;
    _safeInsets = insets;
    SignalResize.Emit(false);
}

void FStage::BuildDrawList(FDrawList& list) const {
    list.Clear();
    Draw(list, FMatrix{}, 1);
}

}  // namespace tavix
