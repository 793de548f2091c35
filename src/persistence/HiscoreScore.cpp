/*
 * Turns one highscore entry into a line of four comma-separated fields and back. SetName keeps
 * separators out of the name, so ToString needs no escaping and FromString can split at each
 * comma. Reading is strict about numbers but fills in missing trailing fields.
 */
#include "persistence/HiscoreScore.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace tavix {

namespace {
// Gives one part more than there are separators, so even an empty text yields one empty part and
// parts[0] exists for the caller.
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

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The whole text, blanks around it aside, must be the number.
template <class T>
std::errc ParseWhole(std::string_view text, T& value) {
    text = Trimmed(text);
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" reads 12 with the end
    // pointer at x; without this test it would pass as 12.
    if (result.ec == std::errc() && result.ptr != end) return std::errc::invalid_argument;
    return result.ec;
}

// The first maxChars characters of a UTF-8 name, never cutting one in two.
std::string FirstChars(const std::string& name, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Bytes of the form 10xxxxxx continue a character and are not counted. Skipping them
        // before the limit test keeps the last character whole: with a limit of 4, "ABCDE" is cut
        // at index 4 to "ABCD".
        if ((c & 0xC0) == 0x80) continue;
        if (chars == maxChars) return name.substr(0, i);
        ++chars;
    }
    return name;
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

// An entry with score 10000, name AAA and no time or date becomes "10000,AAA,-1,-1".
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

std::optional<HiscoreScore> HiscoreScore::FromString(const std::string& text, bool* nameCut) {
    std::vector<std::string> parts = Split(text, ',');
    HiscoreScore entry;
    int32_t score = 0;
    if (ParseWhole(parts[0], score) != std::errc()) return std::nullopt;
    entry.SetScore(score);
    entry.SetName(parts.size() >= 2 ? FirstChars(parts[1], MAX_NAME_CHARS) : " ");
    // Comparing byte lengths works because SetName replaces separators one for one; an empty name
    // grows to a blank and so does not count as cut.
    if (nameCut) *nameCut = parts.size() >= 2 && entry.GetName().size() < parts[1].size();
    float time = -1;
    if (parts.size() >= 3) {
        const std::errc read = ParseWhole(parts[2], time);
        // A time beyond any float is kept as not recorded: the score is what counts.
        if (read == std::errc::result_out_of_range) {
            time = -1;
        } else if (read != std::errc() || !std::isfinite(time)) {
            return std::nullopt;
        }
    }
    entry.SetTime(time);
    int64_t dateTime = -1;
    if (parts.size() >= 4 && ParseWhole(parts[3], dateTime) != std::errc()) return std::nullopt;
    entry.SetDateTime(dateTime);
    return entry;
}

}  // namespace tavix
