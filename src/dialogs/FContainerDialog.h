#pragma once
// A dialog that is a sized container with a style: shown on top of the stage, hidden by leaving
// its parent.
#include "browser/Stylable.h"
#include "dialogs/Dialog.h"
#include "widgets/SizedFContainer.h"
#include "widgets/Style.h"

namespace tavix {

class FContainerDialog : public SizedFContainer, public Dialog, public Stylable {
  public:
    explicit FContainerDialog(const Style& style) : _style(style) {}

    float GetAspectRatio() const override { return SizedFContainer::GetAspectRatio(); }
    void SetScale(float scalingFactor) override { SizedFContainer::SetScale(scalingFactor); }
    void SetStyle(const Style& style) override { _style = style; }
    using FNode::SetPosition;
    void SetPosition(float x, float y) override { FNode::SetPosition(x, y); }
    using SizedFContainer::Show;
    // Adds the dialog as the top child of the current platform's stage.
    void Show() override;
    void Hide() override { SizedFContainer::Hide(); }

    const Style& GetStyle() const { return _style; }

  protected:
    Style _style;
};

}  // namespace tavix
