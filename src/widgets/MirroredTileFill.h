#pragma once
// Covers a rectangle with copies of one picture laid edge to edge, every other column and row
// mirrored, so that neighbouring copies meet without a seam whatever the picture.
#include <string>

#include "platform/scene/FContainer.h"
#include "platform/util/FMath.h"

namespace tavix {

class MirroredTileFill : public FContainer {
  public:
    // Replaces the copies: tiles of tileSize units, one corner at origin, enough to cover area
    // (all in this container's units). Nothing is drawn for an unknown element.
    void Fill(const std::string& elementName, const FRect& area, FVector2 origin, float tileSize);
};

}  // namespace tavix
