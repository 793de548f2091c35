#pragma once
// The pool of floating words: short texts that rise and fade, such as a tower's power bonus.
#include <memory>
#include <string>

#include "effects/ContainerParticleManager.h"
#include "effects/FLabelParticle.h"

namespace tavix {

class WordParticleManager : public ContainerParticleManager {
  public:
    static constexpr FVector2 DEFAULT_VELOCITY{0, 50};
    static constexpr int MAX_WORDS = 10;

    explicit WordParticleManager(const Style& style);

    std::shared_ptr<ContainerParticle> CreateNewParticle() override;

    // At the style's label scale, rising at the default velocity for 2 s.
    virtual void AddWord(float x, float y, const std::string& text);
    virtual void AddWord(float x, float y, const std::string& text, float scale);
    virtual void AddWord(float x, float y, const std::string& text, float scale, FVector2 velocity,
                         float maxAge);

  private:
    // The style's bold font, or the default style's when the style names none.
    std::string FontName() const;
};

}  // namespace tavix
