#pragma once
// A particle drawn through a container of its own that follows the particle's position.
#include <memory>

#include "effects/NewtonianParticle.h"
#include "platform/scene/FContainer.h"

namespace tavix {

class ContainerParticle : public NewtonianParticle {
  public:
    ContainerParticle() : _container(std::make_shared<FContainer>()) {}

    const std::shared_ptr<FContainer>& GetContainer() const { return _container; }

    // Adds the container to a parent (on top) or takes it off whatever holds it.
    void Show(FContainer& parent) { parent.AddChild(_container); }
    void Hide() { _container->RemoveFromContainer(); }

    void SetPosition(FVector2 position) override {
        NewtonianParticle::SetPosition(position);
        _container->SetPosition(position);
    }
    void SetPosition(float x, float y) override { SetPosition(FVector2{x, y}); }

    void Update(float seconds) override {
        NewtonianParticle::Update(seconds);
        _container->SetPosition(GetPosition());
    }

  private:
    std::shared_ptr<FContainer> _container;
};

}  // namespace tavix
