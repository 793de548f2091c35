#pragma once
// A number that is the whole of a text ("12", not "12x" nor " 12"), for command lines and
// other outside words; false leaves the value as it was.
#include <charconv>
#include <string>

namespace tavix {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

}  // namespace tavix
