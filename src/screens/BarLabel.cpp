/*
 * Makes a label, places and scales it in the container's own coordinates, and returns it shared so
 * callers can change it.
 */
#include "screens/BarLabel.h"

#include "app/UIConstants.h"

namespace tavix {

std::shared_ptr<FLabel> AddLabel(FContainer& container, const std::string& text, float x, float y,
                                 float scale) {
    auto label = std::make_shared<FLabel>(UIConstants::STYLE().fontNameNormal, text);
    label->SetPosition(x, y);
    label->SetScale(scale);
    container.AddChild(label);
    return label;
}

}  // namespace tavix
