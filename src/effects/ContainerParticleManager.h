#pragma once
// A container that pools particles: it hands out particles up to a cap, recycles its oldest
// live one when full, advances the live ones and retires those that die for later reuse.
#include <deque>
#include <memory>
#include <vector>

#include "effects/ContainerParticle.h"
#include "effects/ParticleManager.h"
#include "platform/scene/FContainer.h"
#include "widgets/Style.h"

namespace tavix {

class ContainerParticleManager : public FContainer, public ParticleManager {
  public:
    // Without a style the manager keeps an empty one.
    explicit ContainerParticleManager(const Style& style = Style()) : _style(style) {}

    virtual void SetStyle(const Style& style) { _style = style; }
    const Style& GetStyle() const { return _style; }

    // Advances every live particle in order; those no longer alive leave the display and
    // join the end of the dead list.
    virtual void Update(float seconds);
    // A dead particle restarted, else a new one while under the cap, else the oldest live
    // one restarted. It joins the end of the live list; the caller sets it up and shows it.
    virtual std::shared_ptr<ContainerParticle> GetParticle();
    virtual std::shared_ptr<ContainerParticle> CreateNewParticle() = 0;
    virtual int GetMaxParticleCount() const { return _maxParticleCount; }

    void SetMaxParticleCount(int count) { _maxParticleCount = count; }
    // Retires every live particle (a screen clearing its effects).
    void RetireAllParticles();

    int GetLiveParticleCount() const { return static_cast<int>(_live.size()); }
    int GetDeadParticleCount() const { return static_cast<int>(_dead.size()); }
    const std::vector<std::shared_ptr<ContainerParticle>>& GetLiveParticles() const {
        return _live;
    }

  private:
    Style _style;
    std::vector<std::shared_ptr<ContainerParticle>> _live;
    std::deque<std::shared_ptr<ContainerParticle>> _dead;
    int _maxParticleCount = 0;
};

}  // namespace tavix
