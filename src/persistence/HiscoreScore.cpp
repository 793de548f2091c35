#include "persistence/HiscoreScore.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace tavix {

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// The whole text must be the number.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}
}  // namespace

HiscoreScore::HiscoreScore(int32_t score, const std::string& name, float time, int64_t dateTime)
    : _score(score), _time(time), _dateTime(dateTime) {
    SetName(name);
}

void HiscoreScore::SetName(const std::string& name) {
    _name = name.empty() ? " " : name;
    for (char& c : _name) {
        if (c == ',' || c == ';') c = ' ';
    }
}

std::string HiscoreScore::ToString() const {
    // The shortest text that reads back to the same float, "-1" for -1.
    char time[32];
    auto written = std::to_chars(time, time + sizeof time, _time);
    std::string text = std::to_string(_score);
    text += ',';
    text += _name;
    text += ',';
    text.append(time, written.ptr);
    text += ',';
    text += std::to_string(_dateTime);
    return text;
}

std::optional<HiscoreScore> HiscoreScore::FromString(const std::string& text) {
    std::vector<std::string> parts = Split(text, ',');
    HiscoreScore entry;
    int32_t score = 0;
    if (!ParseWhole(parts[0], score)) return std::nullopt;
    entry.SetScore(score);
    entry.SetName(parts.size() >= 2 ? parts[1] : " ");
    float time = -1;
    if (parts.size() >= 3 && (!ParseWhole(parts[2], time) || !std::isfinite(time))) {
        return std::nullopt;
    }
    entry.SetTime(time);
    int64_t dateTime = -1;
    if (parts.size() >= 4 && !ParseWhole(parts[3], dateTime)) return std::nullopt;
    entry.SetDateTime(dateTime);
    return entry;
}

}  // namespace tavix
