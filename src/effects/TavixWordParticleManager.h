#pragma once
// The game's floating words, in the game's style.
#include <memory>

#include "effects/WordParticleManager.h"

namespace tavix {

class TavixWordParticleManager : public WordParticleManager {
  public:
    TavixWordParticleManager();

    static const std::shared_ptr<TavixWordParticleManager>& INSTANCE();
};

}  // namespace tavix
