#pragma once
// A particle that shows one sprite of an atlas element.
#include <string>

#include "effects/ContainerParticle.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class FSpriteParticle : public ContainerParticle {
  public:
    explicit FSpriteParticle(const std::string& elementName)
        : _sprite(std::make_shared<FSprite>(elementName)) {
        GetContainer()->AddChild(_sprite);
    }

    const std::shared_ptr<FSprite>& GetSprite() const { return _sprite; }
    // Replaces the sprite shown (at the same place among the container's children).
    void SetSprite(std::shared_ptr<FSprite> sprite) {
        if (!sprite || sprite == _sprite) return;
        int index = GetContainer()->GetChildIndex(_sprite.get());
        GetContainer()->RemoveChild(_sprite.get());
        _sprite = std::move(sprite);
        GetContainer()->AddChildAtIndex(_sprite,
                                        index < 0 ? GetContainer()->GetChildCount() : index);
    }

  private:
    std::shared_ptr<FSprite> _sprite;
};

}  // namespace tavix
