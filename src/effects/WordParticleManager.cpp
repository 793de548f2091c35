/*
 * Keeps a pool of at most ten label particles in the style's bold font. The shorter AddWord
 * overloads fill in defaults and end in the full one, which sets up a particle and shows it.
 */
#include "effects/WordParticleManager.h"

#include "platform/util/Log.h"

namespace tavix {

WordParticleManager::WordParticleManager(const Style& style) : ContainerParticleManager(style) {
    SetMaxParticleCount(MAX_WORDS);
}

std::string WordParticleManager::FontName() const {
    if (!GetStyle().fontNameBold.empty()) return GetStyle().fontNameBold;
    return Style::DEFAULT().fontNameBold;
}

std::shared_ptr<ContainerParticle> WordParticleManager::CreateNewParticle() {
    // The label starts empty because AddWord sets the text each time it takes a particle.
    return std::make_shared<FLabelParticle>(FontName(), "");
}

void WordParticleManager::AddWord(float x, float y, const std::string& text) {
    AddWord(x, y, text, GetStyle().defaultLabelScale, DEFAULT_VELOCITY, 2);
}

void WordParticleManager::AddWord(float x, float y, const std::string& text, float scale) {
    AddWord(x, y, text, scale, DEFAULT_VELOCITY, 2);
}

void WordParticleManager::AddWord(float x, float y, const std::string& text, float scale,
                                  FVector2 velocity, float maxAge) {
    // The cast is unchecked and relies on CreateNewParticle making FLabelParticle; an override
    // must keep to that type.
    auto particle = std::static_pointer_cast<FLabelParticle>(GetParticle());
    if (!particle) return;
    particle->GetLabel()->SetText(text);
    particle->SetPosition(x, y);
    particle->SetVelocity(velocity);
    particle->SetMaxAge(maxAge);
    particle->GetContainer()->SetScale(scale);
    particle->Show(*this);
}

}  // namespace tavix
