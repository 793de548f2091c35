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
    while (it != _scoreList.end() && it->GetScore() > entry.GetScore())
        ++it;
    _scoreList.insert(it, entry);
    while (!_scoreList.empty() && static_cast<int64_t>(_scoreList.size()) > _maxLength) {
        _scoreList.pop_back();
    }
}

int32_t HiscoreTable::GetRank(int32_t score) const {
    for (size_t i = 0; i < _scoreList.size(); ++i) {
        if (_scoreList[i].GetScore() <= score) return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

int32_t HiscoreTable::GetLowestScore() const {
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
    size_t from = 0;
    while (true) {
        size_t at = text.find(';', from);
        std::string piece =
            text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        std::optional<HiscoreScore> entry = HiscoreScore::FromString(piece);
        if (!entry) {
            Log::Write("Unable to read highscore table entry \"" + piece + "\"");
            return std::nullopt;
        }
        entries.push_back(*entry);
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // Added last to first: the adding rule puts a later equal score first, so this keeps the
    // stored order among equal scores (read in order, ties would swap at every save).
    HiscoreTable table;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        table.AddScore(*it);
    return table;
}

HiscoreTable HiscoreTable::GetEmptyHiscoreTable() {
    HiscoreTable table;
    for (int32_t score = 10000; score >= 1000; score -= 1000)
        table.AddScore(score, "AAA", -1, -1);
    return table;
}

}  // namespace tavix
