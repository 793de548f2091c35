#pragma once
// What the main behaviour needs of a dialog: its size, its scale and place, showing and hiding.
namespace tavix {

class Dialog {
  public:
    virtual ~Dialog() = default;
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetAspectRatio() const = 0;
    virtual void SetScale(float scalingFactor) = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace tavix
