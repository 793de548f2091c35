/*
 * Builds a grid of sprites counted from origin rather than from the area's corner, so a given
 * place keeps its mirroring when only the area changes. Every call starts over with new sprites.
 */
#include "widgets/MirroredTileFill.h"

#include <cmath>
#include <memory>

#include "platform/scene/FSprite.h"

namespace tavix {

void MirroredTileFill::Fill(const std::string& elementName, const FRect& area, FVector2 origin,
                            float tileSize) {
    // Comes before the checks, so a call with an empty area or an unknown element leaves the
    // container empty.
    RemoveAllChildren();
    if (tileSize <= 0 || area.width <= 0 || area.height <= 0) return;
    auto probe = std::make_shared<FSprite>(elementName);
    const FAtlasElement* element = probe->GetElement();
    if (!element || element->sourceWidth <= 0 || element->sourceHeight <= 0) return;
    const float scaleX = tileSize / element->sourceWidth;
    const float scaleY = tileSize / element->sourceHeight;
    // With origin 0, tiles of 100 and an area from 10 to 250, this gives columns 0 to 2, covering
    // 0 to 300. Rounding down also holds left of the origin, where -0.1 becomes column -1.
    const int firstColumn = static_cast<int>(std::floor((area.Left() - origin.x) / tileSize));
    const int lastColumn = static_cast<int>(std::ceil((area.Right() - origin.x) / tileSize));
    const int firstRow = static_cast<int>(std::floor((area.Bottom() - origin.y) / tileSize));
    const int lastRow = static_cast<int>(std::ceil((area.Top() - origin.y) / tileSize));
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            auto tile = std::make_shared<FSprite>(elementName);
            tile->SetPosition(origin.x + (static_cast<float>(column) + 0.5f) * tileSize,
                              origin.y + (static_cast<float>(row) + 0.5f) * tileSize);
            // Odd columns and rows are the mirror images of their neighbours.
            tile->SetScaleX(column % 2 != 0 ? -scaleX : scaleX);
            tile->SetScaleY(row % 2 != 0 ? -scaleY : scaleY);
            AddChild(tile);
        }
    }
}

}  // namespace tavix
