/*
 * Binds the pool of floating words to the game's UI style and shares one instance, made on the
 * first call to INSTANCE.
 */
#include "effects/TavixWordParticleManager.h"

#include "app/UIConstants.h"

namespace tavix {

TavixWordParticleManager::TavixWordParticleManager() : WordParticleManager(UIConstants::STYLE()) {}

const std::shared_ptr<TavixWordParticleManager>& TavixWordParticleManager::INSTANCE() {
    static const std::shared_ptr<TavixWordParticleManager> instance =
        std::make_shared<TavixWordParticleManager>();
    return instance;
}

}  // namespace tavix
