/*
 * Looks up every step's element once in the constructor, so that SetProportion only has to pick an
 * index and swap the sprite's element.
 */
#include "widgets/ProgressBarFContainer.h"

#include <algorithm>

namespace tavix {

// A negative max becomes 0, so element 0 is always in the list for the sprite to start with.
ProgressBarFContainer::ProgressBarFContainer(const std::string& baseElementName, int max)
    : _max(std::max(0, max)) {
    auto& atlases = FAtlasManager::Shared();
    _stepElements.reserve(static_cast<size_t>(_max) + 1);
    for (int i = 0; i <= _max; ++i)
        _stepElements.push_back(atlases.GetElementWithName(baseElementName + std::to_string(i)));
    _sprite = std::make_shared<FSprite>(_stepElements[0]);
    AddChild(_sprite);
}

void ProgressBarFContainer::SetProportion(float proportion) {
    int step;
    if (!(proportion > 0)) {  // NaN counts as empty
        _currentProportion = 0;
        step = 0;
    } else if (proportion >= 1) {
        _currentProportion = 1;
        step = _max;
    } else {
        _currentProportion = proportion;
        // Splits the range into max + 1 equal bands: with max 20, a proportion of 0.5 gives 21 *
        // 0.5 = 10.5, so step 10. The minimum guards against rounding up past the last element
        // just below 1.
        step = std::min(_max, static_cast<int>(static_cast<float>(_max + 1) * proportion));
    }
    if (!_stepElements.empty()) _sprite->SetElement(_stepElements[static_cast<size_t>(step)]);
}

void ProgressBarFContainer::SetColor(const FColor& color) {
    _sprite->SetColor(color);
}

FColor ProgressBarFContainer::GetColor() const {
    return _sprite->GetColor();
}

void ProgressBarFContainer::SetShader(FShader shader) {
    _sprite->SetShader(shader);
}

FShader ProgressBarFContainer::GetShader() const {
    return _sprite->GetShader();
}

}  // namespace tavix
