#pragma once
// A part of a dialog that reads keys itself (typing initials) before the keyboard focus does.
#include "platform/input/FKey.h"
#include "platform/scene/FContainer.h"

namespace tavix {

class KeyTaker {
  public:
    virtual ~KeyTaker() = default;
    // True when the key was used.
    virtual bool TakeKey(FKey key) = 0;

    // The first taker at or below node, depth first in drawing order.
    static KeyTaker* FindIn(FNode& node) {
        if (auto* taker = dynamic_cast<KeyTaker*>(&node)) return taker;
        if (auto* container = dynamic_cast<FContainer*>(&node)) {
            for (const auto& child : container->Children()) {
                if (KeyTaker* taker = FindIn(*child)) return taker;
            }
        }
        return nullptr;
    }
};

}  // namespace tavix
