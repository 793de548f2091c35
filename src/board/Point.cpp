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

}  // namespace tavix
