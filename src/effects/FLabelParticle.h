#pragma once
// A particle that shows a text: opaque for the first half of its age, then fading out.
#include <algorithm>
#include <memory>
#include <string>

#include "effects/ContainerParticle.h"
#include "platform/scene/FLabel.h"

namespace tavix {

class FLabelParticle : public ContainerParticle {
  public:
    FLabelParticle(const std::string& fontName, const std::string& text)
        : _label(std::make_shared<FLabel>(fontName, text)) {
        GetContainer()->AddChild(_label);
    }

    const std::shared_ptr<FLabel>& GetLabel() const { return _label; }

    void Start() override {
        ContainerParticle::Start();
        _label->SetAlpha(1);
    }
    void Update(float seconds) override {
        ContainerParticle::Update(seconds);
        float f = GetAgeFraction();
        _label->SetAlpha(f <= 0.5f ? 1.0f : std::max(0.0f, 2.0f - 2.0f * f));
    }

  private:
    std::shared_ptr<FLabel> _label;
};

}  // namespace tavix
