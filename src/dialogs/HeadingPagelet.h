#pragma once
// A heading line inside a document: one label in the game's bold font, from the left edge.
#include <memory>
#include <string>

#include "browser/FContainerPagelet.h"
#include "platform/scene/FLabel.h"

namespace tavix {

class HeadingPagelet : public FContainerPagelet {
  public:
    HeadingPagelet();

    // "label" gives the text, as written.
    void SetConfigParameter(const std::string& name, const std::string& value) override;
    float GetWidth() override { return naturalWidth; }
    float GetHeight() override { return naturalHeight; }
    // Builds the label; a heading has nothing to do per frame.
    void Start() override;
    void Stop() override {}
    void SetMaximized(bool maximized) override;

    const std::string& GetLabelText() const { return labelText; }
    const std::shared_ptr<FLabel>& GetLabel() const { return label; }

  private:
    float naturalWidth = 600;
    float naturalHeight = 30;
    std::string labelText;
    std::shared_ptr<FLabel> label;
};

}  // namespace tavix
