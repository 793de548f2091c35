#pragma once
// A pagelet with one button that flips a tick and a cross, and a label beside them.
#include <memory>
#include <string>

#include "browser/FContainerPagelet.h"

namespace tavix {

class Button;
class FLabel;
class FSprite;

class CheckboxPagelet : public FContainerPagelet {
  public:
    explicit CheckboxPagelet(const Style& style = Style::DEFAULT());

    // "label" (with "_" shown as spaces) and "ticked" ("true" ticks it) are read.
    void SetConfigParameter(const std::string& name, const std::string& value) override;
    float GetWidth() override { return _naturalWidth; }
    float GetHeight() override { return _naturalHeight * 1.05f; }
    void Start() override { CreateAndAddChildren(); }
    void SetMaximized(bool maximized) override;

    virtual bool IsTicked() const { return _isTicked; }
    virtual void SetTicked(bool isTicked);
    virtual void CreateAndAddChildren();
    virtual void HandleButtonSignalRelease(Button& button);

    const std::string& GetLabelText() const { return _labelText; }
    const std::shared_ptr<Button>& GetButton() const { return _button; }
    const std::shared_ptr<FSprite>& GetTickSprite() const { return _tickSprite; }
    const std::shared_ptr<FLabel>& GetLabel() const { return _label; }

  protected:
    // Replaces the button (a game look may use another kind); the natural size becomes its
    // face element's size. Call before Start.
    void SetButton(std::shared_ptr<Button> button);

    float _naturalWidth = 0;
    float _naturalHeight = 0;
    bool _isTicked = false;
    std::string _labelText;
    std::shared_ptr<Button> _button;
    std::shared_ptr<FSprite> _tickSprite;
    std::shared_ptr<FLabel> _label;
};

}  // namespace tavix
