/*
 * Keeps particles in two lists, live and dead, and moves them between these rather than destroying
 * them. Updating sends expired particles to the dead list, and requests draw from its front before
 * creating or recycling. New arrivals join the end of the live list and compaction preserves
 * order, so its front is the one handed out longest ago.
 */
#include "effects/ContainerParticleManager.h"

#include "platform/util/Log.h"

namespace tavix {

void ContainerParticleManager::Update(float seconds) {
    // Compact in place so that the survivors keep their order and nothing is allocated.
    size_t kept = 0;
    for (size_t i = 0; i < _live.size(); ++i) {
        auto& particle = _live[i];
        particle->Update(seconds);
        if (particle->IsAlive()) {
            // A survivor only moves into a slot already visited: if the second of three dies, the
            // third moves to slot 1 and the list shrinks to 2.
            if (kept != i) _live[kept] = std::move(particle);
            ++kept;
        } else {
            particle->Hide();
            _dead.push_back(std::move(particle));
        }
    }
    _live.resize(kept);
}

std::shared_ptr<ContainerParticle> ContainerParticleManager::GetParticle() {
    std::shared_ptr<ContainerParticle> particle;
    if (!_dead.empty()) {
        particle = std::move(_dead.front());
        _dead.pop_front();
        particle->Start();
    } else if (static_cast<int>(_live.size()) < GetMaxParticleCount()) {
        particle = CreateNewParticle();
        if (!particle) {
            Log::Write("ContainerParticleManager: no particle was created");
            return nullptr;
        }
    } else if (!_live.empty()) {
        particle = std::move(_live.front());
        _live.erase(_live.begin());
        // Taken off the display first, since the caller shows it again after setting it up.
        particle->Hide();
        particle->Start();
    } else {
        // A cap of 0 (or below) leaves nothing to hand out or recycle.
        return nullptr;
    }
    _live.push_back(particle);
    return particle;
}

void ContainerParticleManager::RetireAllParticles() {
    for (auto& particle : _live) {
        particle->Hide();
        _dead.push_back(std::move(particle));
    }
    _live.clear();
}

}  // namespace tavix
