#pragma once
// A label in the game's normal font, placed and scaled in a bar or banner of the play screen.
#include <memory>
#include <string>

#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"

namespace tavix {

std::shared_ptr<FLabel> AddLabel(FContainer& container, const std::string& text, float x, float y,
                                 float scale);

}  // namespace tavix
