#pragma once
// The small key cap beside a control that has a key: the key's name in the bitmap font on a cap
// of the controls' look. Shown only where the device has a keyboard.
#include <memory>
#include <string>

#include "platform/scene/FContainer.h"

namespace tavix {

class KeyCap {
  public:
    // The cap's side in design units.
    static constexpr float SIZE = 15;

    // Whether this device shows key caps.
    static bool Wanted();
    // A cap reading `key` centred at position in parent's units, where one design unit is
    // unitsPerDesignUnit of them; none (null) without a keyboard.
    static std::shared_ptr<FContainer> Add(FContainer& parent, const std::string& key,
                                           FVector2 position, float unitsPerDesignUnit = 1);
    // Changes what a cap made by Add reads.
    static void SetKey(FContainer& cap, const std::string& key);
};

}  // namespace tavix
