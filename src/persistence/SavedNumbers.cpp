/*
 * Reads a number through the serialiser, holds it to the caller's range and logs the change under
 * the number's full key. LoadInt and LoadFloat both end in Hold, which also serves values obtained
 * elsewhere; lo must not exceed hi.
 */
#include "persistence/SavedNumbers.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "persistence/SerializedData.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {

std::string Key(const std::string& p, const std::string& n) {
    return p + SerializedData::KEY_SEPARATOR + n;
}

template <typename T>
void LogHeld(const std::string& key, T from, T to) {
    std::ostringstream line;
    line << "The saved game's " << key << " = " << from << " is out of range; using " << to;
    Log::Write(line.str());
}

}  // namespace

int32_t SavedNumbers::LoadInt(Serializer& serializer, const std::string& p, const std::string& n,
                              int32_t lo, int32_t hi) {
    return Hold(serializer.LoadInt(p, n), lo, hi, Key(p, n));
}

float SavedNumbers::LoadFloat(Serializer& serializer, const std::string& p, const std::string& n,
                              float lo, float hi, float ifNaN) {
    return Hold(serializer.LoadFloat(p, n), lo, hi, ifNaN, Key(p, n));
}

int32_t SavedNumbers::Hold(int32_t value, int32_t lo, int32_t hi, const std::string& key) {
    const int32_t held = std::clamp(value, lo, hi);
    // Seconds of 75 with a range of 0 to 59 become 59 and are logged; 42 passes silently.
    if (held != value) LogHeld(key, value, held);
    return held;
}

float SavedNumbers::Hold(float value, float lo, float hi, float ifNaN, const std::string& key) {
    const float held = std::isnan(value) ? ifNaN : std::clamp(value, lo, hi);
    // Written as a negated equality because NaN equals nothing, so a replaced NaN is logged as
    // well.
    if (!(held == value)) LogHeld(key, value, held);
    return held;
}

}  // namespace tavix
