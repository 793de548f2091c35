#pragma once
// A stepped bar that also fades the next step in by how far the proportion lies between two
// steps.
#include <memory>
#include <string>

#include "widgets/ProgressBarFContainer.h"

namespace tavix {

class SmoothProgressBarFContainer : public ProgressBarFContainer {
  public:
    SmoothProgressBarFContainer(const std::string& baseElementName, int max,
                                const std::string& backgroundElementName = "");

    void SetProportion(float proportion) override;
    void SetColor(const FColor& color) override;
    void SetShader(FShader shader) override;

    const std::shared_ptr<FSprite>& GetOverlaySprite() const { return _overlaySprite; }
    const std::shared_ptr<FSprite>& GetBackgroundSprite() const { return _backgroundSprite; }

  private:
    std::shared_ptr<FSprite> _backgroundSprite;
    std::shared_ptr<FSprite> _overlaySprite;
    float _blockSize;
};

}  // namespace tavix
