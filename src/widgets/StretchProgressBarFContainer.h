#pragma once
// A proportion shown by one bar sprite stretched rightwards from the bar's left end, with an
// optional background and a touch rectangle.
#include <memory>
#include <string>

#include "platform/input/FTouch.h"
#include "widgets/ProgressBarFContainer.h"

namespace tavix {

class StretchProgressBarFContainer : public ProgressBarFContainer {
  public:
    // The end cap names are accepted and not drawn.
    StretchProgressBarFContainer(const std::string& barElementName, float fullWidth,
                                 const std::string& backgroundElementName = "",
                                 const std::string& endCapLeftElementName = "",
                                 const std::string& endCapRightElementName = "");

    void SetProportion(float proportion) override;
    void SetColor(const FColor& color) override;
    void SetShader(FShader shader) override;
    // Puts a background at the bottom and makes its size, centred, the touch rectangle.
    virtual void SetBackground(const std::string& backgroundElementName);
    // Left and bottom edges inside, right and top edges outside.
    virtual bool Contains(const FTouch& touch) const;

    float GetFullWidth() const { return _fullWidth; }
    const FRect& GetTouchRect() const { return _touchRect; }
    const std::shared_ptr<FSprite>& GetBackgroundSprite() const { return _backgroundSprite; }

  private:
    float _fullWidth;
    std::shared_ptr<FSprite> _backgroundSprite;
    FRect _touchRect;
};

}  // namespace tavix
