/*
 * Fails the load pass when a loaded item has the wrong class, naming its key and its stored
 * "__type".
 */
#include "persistence/Serializer.h"

namespace tavix {

void Serializer::ReportTypeError(const std::string& p, const std::string& n) {
    std::string key = p + SerializedData::KEY_SEPARATOR + n;
    std::string className = GetData().GetString(key + SerializedData::KEY_SEPARATOR + "__type");
    Fail("the item " + key + " of class " + className + " does not fit its field");
}

}  // namespace tavix
