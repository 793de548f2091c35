/*
 * Supplies the pooling base class with its particle type and cap, and offers one shared instance,
 * created on first use.
 */
#include "effects/PopManager.h"

namespace tavix {

PopManager::PopManager() {
    SetMaxParticleCount(MAX_POPS);
}

const std::shared_ptr<PopManager>& PopManager::INSTANCE() {
    static const std::shared_ptr<PopManager> instance = std::make_shared<PopManager>();
    return instance;
}

std::shared_ptr<ContainerParticle> PopManager::CreateNewParticle() {
    return std::make_shared<PopParticle>();
}

void PopManager::AddPop(float x, float y, float scale) {
    auto particle = GetParticle();
    if (!particle) return;
    // A pooled particle may carry values from its last use, so position, scale and age limit are
    // set before it is shown.
    particle->SetPosition(x, y);
    particle->GetContainer()->SetScale(scale);
    particle->SetMaxAge(0.5f);
    particle->Show(*this);
}

}  // namespace tavix
