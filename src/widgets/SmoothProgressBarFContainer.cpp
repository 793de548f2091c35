/*
 * Draws two neighbouring steps on top of each other: the base sprite shows the step reached, and
 * the overlay shows the next one with an alpha equal to the fraction of the way there.
 */
#include "widgets/SmoothProgressBarFContainer.h"

#include <algorithm>

namespace tavix {

SmoothProgressBarFContainer::SmoothProgressBarFContainer(const std::string& baseElementName,
                                                         int max,
                                                         const std::string& backgroundElementName)
    : ProgressBarFContainer(baseElementName, max),
      _blockSize(_max > 0 ? 1.0f / static_cast<float>(_max) : 1.0f) {
    // The base constructor has already added its sprite, so the background goes in at index 0 to
    // lie beneath it.
    if (!backgroundElementName.empty()) {
        _backgroundSprite = std::make_shared<FSprite>(backgroundElementName);
        AddChildAtIndex(_backgroundSprite, 0);
    }
    _overlaySprite = std::make_shared<FSprite>(_stepElements[0]);
    _overlaySprite->SetAlpha(0);
    AddChild(_overlaySprite);
}

void SmoothProgressBarFContainer::SetProportion(float proportion) {
    // Both ends, NaN and a bar with a single element have no next step to fade in, so one sprite
    // shows the whole state.
    if (!(proportion > 0) || proportion >= 1 || _max == 0) {
        _currentProportion = proportion >= 1 ? 1.0f : 0.0f;
        _sprite->SetElement(_stepElements[proportion >= 1 ? static_cast<size_t>(_max) : 0]);
        _overlaySprite->SetAlpha(0);
        return;
    }
    _currentProportion = proportion;
    // max, not max + 1: the overlay carries the part between this step and the next.
    int step = std::min(_max - 1, static_cast<int>(static_cast<float>(_max) * proportion));
    _sprite->SetElement(_stepElements[static_cast<size_t>(step)]);
    _overlaySprite->SetElement(_stepElements[static_cast<size_t>(step) + 1]);
    float fraction =
        (proportion - static_cast<float>(step) / static_cast<float>(_max)) / _blockSize;
    _overlaySprite->SetAlpha(std::clamp(fraction, 0.0f, 1.0f));
}

void SmoothProgressBarFContainer::SetColor(const FColor& color) {
    _sprite->SetColor(color);
    if (_backgroundSprite) _backgroundSprite->SetColor(color);
    _overlaySprite->SetColor(color);
}

void SmoothProgressBarFContainer::SetShader(FShader shader) {
    _sprite->SetShader(shader);
    if (_backgroundSprite) _backgroundSprite->SetShader(shader);
    _overlaySprite->SetShader(shader);
}

}  // namespace tavix
