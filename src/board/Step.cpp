/*
 * Stores a step as its two coordinates; Load has to read the same keys that Save writes.
 */
#include "board/Step.h"

#include "persistence/Serializer.h"

namespace tavix {

void Step::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveInt(keyPrefix, "x", x);
    serializer.SaveInt(keyPrefix, "y", y);
}

void Step::Load(Serializer& serializer, const std::string& keyPrefix) {
    x = serializer.LoadInt(keyPrefix, "x");
    y = serializer.LoadInt(keyPrefix, "y");
}

}  // namespace tavix
