/*
 * Holds highscore entries in descending order within a maximum length, and reads and writes them
 * as one text with ";" between entries. The single-entry AddScore does the ordering and trimming,
 * and both FromString and the starting table build through it. GetRank and GetLowestScore depend
 * on that order.
 */
#include "persistence/HiscoreTable.h"

#include <climits>
#include <vector>

#include "platform/util/Log.h"

namespace tavix {

void HiscoreTable::AddScore(int32_t score, const std::string& name, float time, int64_t dateTime) {
    AddScore(HiscoreScore(score, name, time, dateTime));
}

void HiscoreTable::AddScore(const HiscoreScore& entry) {
    auto it = _scoreList.begin();
    // The strict comparison puts a new entry ahead of equal scores: adding 500 to 900, 500 places
    // it second. In a full table the older of two tied lowest entries therefore drops out.
    while (it != _scoreList.end() && it->GetScore() > entry.GetScore())
        ++it;
    _scoreList.insert(it, entry);
    // The emptiness test keeps a limit of zero from popping an empty list.
    while (!_scoreList.empty() && static_cast<int64_t>(_scoreList.size()) > _maxLength) {
        _scoreList.pop_back();
    }
}

// Gives the place the score would take if added: with 900 and 500 in the table, 600 and 500 both
// rank 2. A score below every entry gives -1, even if the table still has room, and so does an
// empty table.
int32_t HiscoreTable::GetRank(int32_t score) const {
    for (size_t i = 0; i < _scoreList.size(); ++i) {
        if (_scoreList[i].GetScore() <= score) return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

int32_t HiscoreTable::GetLowestScore() const {
    // With no entries, any score above INT32_MIN beats the result.
    return _scoreList.empty() ? INT32_MIN : _scoreList.back().GetScore();
}

std::string HiscoreTable::ToString() const {
    std::string text;
    for (size_t i = 0; i < _scoreList.size(); ++i) {
        if (i > 0) text += ';';
        text += _scoreList[i].ToString();
    }
    return text;
}

std::optional<HiscoreTable> HiscoreTable::FromString(const std::string& text) {
    std::vector<HiscoreScore> entries;
    std::vector<std::string> unread;
    int namesCut = 0;
    size_t from = 0;
    while (true) {
        size_t at = text.find(';', from);
        std::string piece =
            text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        bool nameCut = false;
        std::optional<HiscoreScore> entry = HiscoreScore::FromString(piece, &nameCut);
        if (entry) {
            entries.push_back(*entry);
            namesCut += nameCut ? 1 : 0;
        } else if (piece.find_first_not_of(" \t\r\n") != std::string::npos) {
            // Nothing between two separators (a trailing ";") is no entry at all.
            unread.push_back(piece.size() > 40 ? piece.substr(0, 40) + "..." : piece);
        }
        if (at == std::string::npos) break;
        from = at + 1;
    }
    if (!unread.empty()) {
        // Every other entry is kept: one that does not read costs only itself.
        std::string shown;
        for (const std::string& piece : unread)
            shown += (shown.empty() ? "\"" : ", \"") + piece + "\"";
        // Up to three unread pieces are all quoted; with five, the message shows the first and "4
        // more".
        if (unread.size() > 3)
            shown = "\"" + unread.front() + "\" and " + std::to_string(unread.size() - 1) + " more";
        Log::Write("Unable to read highscore table entry " + shown + "; it is left out");
    }
    if (namesCut > 0) {
        Log::Write(std::to_string(namesCut) + " highscore name(s) cut to " +
                   std::to_string(HiscoreScore::MAX_NAME_CHARS) + " letters");
    }
    if (entries.empty()) return std::nullopt;
    // Added last to first: the adding rule puts a later equal score first, so this keeps the
    // stored order among equal scores (read in order, ties would swap at every save).
    HiscoreTable table;
    // For stored entries A and B, both 500, B goes in first and A is then placed ahead of it,
    // giving A, B again.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        table.AddScore(*it);
    return table;
}

HiscoreTable HiscoreTable::GetEmptyHiscoreTable() {
    HiscoreTable table;
    // Ten entries, 10000 down to 1000, as far as the maximum length allows; each is lower than the
    // last and so lands at the end.
    for (int32_t score = 10000; score >= 1000; score -= 1000)
        table.AddScore(score, "AAA", -1, -1);
    return table;
}

}  // namespace tavix
