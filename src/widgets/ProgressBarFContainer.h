#pragma once
// A proportion from 0 to 1 shown as one of a numbered series of pre-drawn atlas elements
// ("health_bar_0" … "health_bar_20").
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class ProgressBarFContainer : public FContainer {
  public:
    // Looks up the elements baseElementName + 0 … max at once and shows element 0.
    ProgressBarFContainer(const std::string& baseElementName, int max);

    // Clamps the proportion into 0..1 and shows its step.
    virtual void SetProportion(float proportion);
    virtual void SetColor(const FColor& color);
    virtual FColor GetColor() const;
    virtual void SetShader(FShader shader);
    virtual FShader GetShader() const;

    float GetCurrentProportion() const { return _currentProportion; }
    void SetCurrentProportion(float proportion) { SetProportion(proportion); }
    int GetMax() const { return _max; }
    const std::shared_ptr<FSprite>& GetSprite() const { return _sprite; }

  protected:
    // An empty bar, for bars that make their own sprite.
    ProgressBarFContainer() = default;

    int _max = 0;
    float _currentProportion = 0;
    std::vector<const FAtlasElement*> _stepElements;
    std::shared_ptr<FSprite> _sprite;
};

}  // namespace tavix
