#include "board/Point.h"

#include "persistence/Serializer.h"

namespace tavix {

void Point::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveInt(keyPrefix, "x", x);
    serializer.SaveInt(keyPrefix, "y", y);
}

void Point::Load(Serializer& serializer, const std::string& keyPrefix) {
    x = serializer.LoadInt(keyPrefix, "x");
    y = serializer.LoadInt(keyPrefix, "y");
}

std::string TileText(int32_t x, int32_t y) {
    // Appended piece by piece: GCC 12 misreads the chain of operator+ as an overlapping copy.
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

}  // namespace tavix
